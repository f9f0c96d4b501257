/*
 * Drives tile tasks against a local test server whose answers carry a success status but no usable
 * image, or fail, stall or overflow, and checks what reaches the tile and the cache. Each test
 * sets up a server through Serve and queues tasks with the fixture's Load. It then pumps events
 * until every outcome is done before reading states and rows back. The fixture's TearDown restores
 * the limits changed through TileFetchLimits and the online flag.
 */
#include "TileTaskFixture.h"

#include "EventWait.h"

#include <map>

namespace {

using TileAnswers = TileTaskTest;

// Answers that carry a success status but no image: none of them may reach the cache or
// push a good cached tile out of it.
TEST_F(TileAnswers, OnlyImagesAreStoredAndShown)
{
    const QByteArray good = PngTile(0xFF336699);
    const QByteArray cachedTile = PngTile(0xFF000000);
    const std::map<std::string, TileTestServer::Answer> answers = {
        {"/portal", {200, "<html><body>Please log in to the hotel network</body></html>", "text/html"}},
        {"/truncated", {200, good.left(good.size() / 2)}},
        {"/good", {200, good}},
    };
    // Answers are chosen by the first path segment. For "/portal/1", find('/', 1) is 7 and
    // substr(0, 7) is "/portal", so every tile number under a prefix gets the same answer.
    TileTestServer &server = Serve([&](const std::string &path) { return answers.at(path.substr(0, path.find('/', 1))); });

    // Not cached before: nothing to show, nothing stored.
    TileOutcome portal, truncated, fetched;
    Load(portal, server.Url("/portal/1"), 1, 1, 4, store);
    Load(truncated, server.Url("/truncated/2"), 2, 2, 4, store);
    Load(fetched, server.Url("/good/3"), 3, 3, 4, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return portal.done() && truncated.done() && fetched.done(); }));
    // Neither the portal page nor the half PNG may be handed to the tile: the state stays
    // mtlsNotLoaded and no bytes arrive.
    for (const TileOutcome *o : {&portal, &truncated}) {
        EXPECT_EQ(o->state, TMapTileLoadedState::mtlsNotLoaded);
        EXPECT_TRUE(o->bytes.isEmpty());
    }
    EXPECT_FALSE(store->LoadTile(4, 1, 1));
    EXPECT_FALSE(store->LoadTile(4, 2, 2));
    EXPECT_EQ(fetched.state, TMapTileLoadedState::mtlsOnline);
    EXPECT_EQ(fetched.image.size(), QSize(256, 256)) << "decoded on the worker";
    EXPECT_EQ(store->LoadTile(4, 3, 3)->Data, good);

    // Cached and due for a refresh: the cached tile is shown at once and stays, on screen
    // (the end of the task brings no other image) and in the store.
    store->SaveTile(5, 1, 1, cachedTile);
    store->SaveTile(5, 2, 2, cachedTile);
    TileOutcome portalRefresh, truncatedRefresh;
    // A refresh period of -1 days makes every cached row count as old, so both tiles are shown
    // from the cache first and then asked for again.
    Load(portalRefresh, server.Url("/portal/11"), 1, 1, 5, store, nullptr, -1);
    Load(truncatedRefresh, server.Url("/truncated/22"), 2, 2, 5, store, nullptr, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return portalRefresh.done() && truncatedRefresh.done(); }));
    for (const TileOutcome *o : {&portalRefresh, &truncatedRefresh}) {
        EXPECT_EQ(o->firstState, TMapTileLoadedState::mtlsCache);
        EXPECT_EQ(o->firstBytes, cachedTile);
        EXPECT_EQ(o->state, TMapTileLoadedState::mtlsCache);
        EXPECT_TRUE(o->bytes.isEmpty());
    }
    // Rows are read only after Flush, so a replacement the store had not yet written would also
    // show up here.
    store->Flush();
    EXPECT_EQ(store->LoadTile(5, 1, 1)->Data, cachedTile);
    EXPECT_EQ(store->LoadTile(5, 2, 2)->Data, cachedTile);
}

} // namespace

namespace {

using TileFailures = TileTaskTest;

TEST_F(TileFailures, FailedTilesWaitBeforeTheyAreAskedAgainAndMissingOnesAreNotAskedAgain)
{
    // A failed tile waits 400 ms before its first retry, and the wait doubles up to the 800 ms
    // cap.
    TileFetchLimits().FirstRetryMs = 400;
    TileFetchLimits().LongestRetryMs = 800;
    const QByteArray png = PngTile(0xFF336699);
    TileTestServer &server = Serve([&](const std::string &path) {
        if (path == "/flaky")
            return TileTestServer::Answer{503, "busy", "text/plain"};
        if (path == "/missing")
            return TileTestServer::Answer{404, "<html>no</html>", "text/html"};
        return TileTestServer::Answer{200, png};
    });
    // Loads one tile at zoom 3, row 0 and waits for it to finish. x tells the tiles apart, so
    // /flaky is always tile 1.
    const auto loadOnce = [&](const std::string &path, int x) {
        TileOutcome outcome;
        Load(outcome, server.Url(path), x, 0, 3, store);
        EXPECT_TRUE(ProcessEventsUntil([&] { return outcome.done(); })) << path;
        return outcome.state;
    };

    EXPECT_EQ(loadOnce("/flaky", 1), TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_EQ(loadOnce("/missing", 2), TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_EQ(loadOnce("/flaky", 1), TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_EQ(server.RequestCount("/flaky"), 1) << "asked again during the wait";

    ProcessEventsFor(std::chrono::milliseconds(450));
    loadOnce("/flaky", 1);
    loadOnce("/missing", 2);
    EXPECT_EQ(server.RequestCount("/flaky"), 2) << "the wait is over";
    EXPECT_EQ(server.RequestCount("/missing"), 1) << "no tile there for the session";

    // The second failure set a wait of 800 ms (400 doubled, at the cap), so 450 ms later the tile
    // is still waiting.
    ProcessEventsFor(std::chrono::milliseconds(450));
    loadOnce("/flaky", 1);
    EXPECT_EQ(server.RequestCount("/flaky"), 2) << "the second wait is twice as long";

    // Offline and back online: the wait is lifted at once.
    OnlineMode = false;
    // A load made while offline is expected to lift the pending wait, so the next online load of
    // /flaky reaches the server at once.
    loadOnce("/other", 5);
    OnlineMode = true;
    loadOnce("/flaky", 1);
    EXPECT_EQ(server.RequestCount("/flaky"), 3);
    EXPECT_EQ(server.RequestCount("/missing"), 1);
}

TEST_F(TileFailures, OversizedAndTricklingAnswersEndAsFailures)
{
    // The 8192 filler bytes alone exceed 4096, so /huge is over the limit whatever the PNG's size.
    // The 600 ms limit bounds the trickling transfer.
    TileFetchLimits().MaxBodyBytes = 4096;
    TileFetchLimits().TotalTimeMs = 600;
    const QByteArray png = PngTile(0xFF336699);
    TileTestServer &server = Serve([&](const std::string &path) {
        if (path == "/huge")
            return TileTestServer::Answer{200, png + QByteArray(8192, 'x')};
        return TileTestServer::Answer{200, png, "image/png", {}, {}, std::chrono::milliseconds(40)};
    });
    TileOutcome huge, trickle;
    const auto started = std::chrono::steady_clock::now();
    Load(huge, server.Url("/huge"), 1, 1, 6, store);
    Load(trickle, server.Url("/trickle"), 2, 2, 6, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return huge.done() && trickle.done(); }));
    // The 3 s bound shows both tasks ended through these limits, not after the 90 s total time
    // that TearDown restores.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(huge.state, TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_EQ(trickle.state, TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_FALSE(store->LoadTile(6, 1, 1));
    EXPECT_FALSE(store->LoadTile(6, 2, 2));
}

} // namespace
