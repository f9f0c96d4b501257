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
    TileTestServer &server = Serve([&](const std::string &path) { return answers.at(path.substr(0, path.find('/', 1))); });

    // Not cached before: nothing to show, nothing stored.
    TileOutcome portal, truncated, fetched;
    Load(portal, server.Url("/portal/1"), 1, 1, 4, store);
    Load(truncated, server.Url("/truncated/2"), 2, 2, 4, store);
    Load(fetched, server.Url("/good/3"), 3, 3, 4, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return portal.done() && truncated.done() && fetched.done(); }));
    for (const TileOutcome *o : {&portal, &truncated}) {
        EXPECT_EQ(o->state, TMapTileLoadedState::mtlsNotLoaded);
        EXPECT_TRUE(o->bytes.isEmpty());
    }
    EXPECT_FALSE(store->LoadTile(4, 1, 1));
    EXPECT_FALSE(store->LoadTile(4, 2, 2));
    EXPECT_EQ(fetched.state, TMapTileLoadedState::mtlsOnline);
    EXPECT_EQ(fetched.image.size(), QSize(256, 256)) << "decoded on the worker";
    EXPECT_EQ(store->LoadTile(4, 3, 3)->Data, good);

    // Cached and due for a refresh: the cached tile stays, on screen and in the store.
    store->SaveTile(5, 1, 1, cachedTile);
    store->SaveTile(5, 2, 2, cachedTile);
    TileOutcome portalRefresh, truncatedRefresh;
    Load(portalRefresh, server.Url("/portal/11"), 1, 1, 5, store, nullptr, -1);
    Load(truncatedRefresh, server.Url("/truncated/22"), 2, 2, 5, store, nullptr, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return portalRefresh.done() && truncatedRefresh.done(); }));
    for (const TileOutcome *o : {&portalRefresh, &truncatedRefresh}) {
        EXPECT_EQ(o->state, TMapTileLoadedState::mtlsCache);
        EXPECT_EQ(o->bytes, cachedTile);
        EXPECT_FALSE(o->image.isNull());
    }
    store->Flush();
    EXPECT_EQ(store->LoadTile(5, 1, 1)->Data, cachedTile);
    EXPECT_EQ(store->LoadTile(5, 2, 2)->Data, cachedTile);
}

} // namespace
