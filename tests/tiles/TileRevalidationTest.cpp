// Cached tiles live as long as their server allows, and are then shown at once and asked
// about again in the background.
#include "TileTaskFixture.h"

#include "EventWait.h"

#include <map>
#include <mutex>

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Serves one answer per exact path, changeable between loads, and loads tiles at zoom 8, row 0
// with the cache clock moved forward.
class TileRevalidation : public TileTaskTest {
protected:
    void SetUp() override
    {
        TileTaskTest::SetUp();
        // The chooser runs on the server's thread while the test changes answers, so both sides
        // take answersLock. at() needs the path to be registered through Answer first.
        server = &Serve([this](const std::string &path) {
            const std::lock_guard lock(answersLock);
            return answers.at(path);
        });
    }
    void Answer(const std::string &path, TileTestServer::Answer answer)
    {
        const std::lock_guard lock(answersLock);
        answers[path] = std::move(answer);
    }
    // Loads the tile with the program's clock this many seconds ahead.
    TileOutcome LoadAt(std::int64_t shift, const std::string &path, int x, int refreshDays = 3)
    {
        // The shift stays in place after the load until the next LoadAt; the fixture's TearDown
        // resets it to 0.
        CacheClockShiftSeconds = shift;
        TileOutcome outcome;
        Load(outcome, server->Url(path), x, 0, 8, store, nullptr, refreshDays);
        EXPECT_TRUE(ProcessEventsUntil([&] { return outcome.done(); })) << path;
        return outcome;
    }
    // Requests() is read from its end, so this is the request the latest load made.
    TileTestServer::Seen LastRequest() const { return server->Requests().back(); }

    std::mutex answersLock;
    std::map<std::string, TileTestServer::Answer> answers;
    TileTestServer *server = nullptr;
    const QByteArray first = PngTile(0xFF112233);
    const QByteArray second = PngTile(0xFF445566);
};

TEST_F(TileRevalidation, ATileIsFreshForAsLongAsItsServerSaysAndThenAskedForAgain)
{
    const std::string date = "Sun, 06 Nov 1994 08:49:37 GMT";
    struct Case {
        std::string path;
        Headers headers;
        std::int64_t freshAt; // seconds after the fetch; negative: stale at once
        std::int64_t staleAt;
    };
    // Traced lifetimes: max-age 3600 gives fresh at 3500 and stale at 3700. With Age 3000 only 600
    // s remain, so 500 and 700. Expires two hours after Date gives 7200 s, so 7100 and 7300.
    // max-age 60 outranks a far Expires, so 30 and 90. An unusable Expires, no-cache and no-store
    // are stale at once. With no headers, the layer's 3-day period applies.
    const std::vector<Case> cases = {
        {"/max-age", {{"Cache-Control", "public, max-age=3600"}}, 3500, 3700},
        {"/aged", {{"Cache-Control", "max-age=3600"}, {"Age", "3000"}}, 500, 700},
        {"/expires", {{"Date", date}, {"Expires", "Sun, 06 Nov 1994 10:49:37 GMT"}}, 7100, 7300},
        {"/max-age-wins", {{"Cache-Control", "max-age=60"}, {"Expires", "Sun, 06 Nov 2094 10:49:37 GMT"}}, 30, 90},
        {"/bad-expires", {{"Expires", "0"}}, -1, 0},
        {"/no-cache", {{"Cache-Control", "no-cache"}}, -1, 0},
        {"/no-store", {{"Cache-Control", "no-store, max-age=3600"}}, -1, 0},
        {"/silent", {}, 2 * 86400, 3 * 86400 + 60}, // the layer's refresh period of 3 days
    };
    int x = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Answer(c.path, {200, first, "image/png", c.headers});
        ++x;
        const TileOutcome fetched = LoadAt(0, c.path, x);
        EXPECT_EQ(fetched.state, TMapTileLoadedState::mtlsOnline);
        ASSERT_TRUE(store->LoadTile(8, x, 0)) << "kept for offline use, whatever the server said";
        // A negative freshAt skips the fresh check for cases that are stale at once.
        if (c.freshAt >= 0) {
            const TileOutcome fresh = LoadAt(c.freshAt, c.path, x);
            EXPECT_EQ(fresh.calls, 1);
            EXPECT_EQ(fresh.state, TMapTileLoadedState::mtlsCache);
            EXPECT_EQ(fresh.bytes, first);
            EXPECT_EQ(server->RequestCount(c.path), 1) << "fresh at " << c.freshAt;
        }
        // The server now answers with different bytes, so the stale load shows whether the tile
        // was really fetched again.
        Answer(c.path, {200, second, "image/png", c.headers});
        const TileOutcome stale = LoadAt(c.staleAt, c.path, x);
        EXPECT_EQ(server->RequestCount(c.path), 2) << "stale at " << c.staleAt;
        EXPECT_EQ(stale.firstState, TMapTileLoadedState::mtlsCache) << "shown from the cache at once";
        EXPECT_EQ(stale.firstBytes, first);
        EXPECT_EQ(stale.state, TMapTileLoadedState::mtlsOnline);
        EXPECT_EQ(stale.bytes, second);
        EXPECT_EQ(LastRequest().IfNoneMatch, "") << "no validators to send";
    }
}

TEST_F(TileRevalidation, AStaleTileIsShownAndAskedAboutWithItsValidators)
{
    // max-age=60 makes the tile stale by 120 s, the moment every case below asks again.
    const Headers validators = {{"ETag", "\"a1\""},
                                {"Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT"},
                                {"Cache-Control", "max-age=60"}};
    struct Case {
        std::string path;
        TileTestServer::Answer answer; // to the question whether the tile changed
        TMapTileLoadedState finalState;
        bool replaced;
        std::int64_t freshFor; // after the answer; 0: not renewed
        QByteArray etag;       // kept afterwards
    };
    // A 304 with max-age=600 renews the tile for 600 s, and a bare 304 keeps the earlier 60 s. A
    // changed tile takes the new ETag and bytes, and a 503 leaves the cached tile and its ETag as
    // they were.
    const std::vector<Case> cases = {
        {"/unchanged", {304, {}, "", {{"Cache-Control", "max-age=600"}}}, TMapTileLoadedState::mtlsCache, false,
         600, "\"a1\""},
        {"/unchanged-quietly", {304, {}, ""}, TMapTileLoadedState::mtlsCache, false, 60, "\"a1\""},
        {"/changed", {200, second, "image/png", {{"ETag", "\"b2\""}}}, TMapTileLoadedState::mtlsOnline, true, 0,
         "\"b2\""},
        {"/failing", {503, "busy", "text/plain"}, TMapTileLoadedState::mtlsCache, false, 0, "\"a1\""},
    };
    const std::int64_t asked = 120;
    int x = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Answer(c.path, {200, first, "image/png", validators});
        ++x;
        LoadAt(0, c.path, x);
        Answer(c.path, c.answer);

        const TileOutcome stale = LoadAt(asked, c.path, x);
        EXPECT_EQ(server->RequestCount(c.path), 2);
        EXPECT_EQ(LastRequest().IfNoneMatch, "\"a1\"");
        EXPECT_EQ(LastRequest().IfModifiedSince, "Sat, 01 Jan 2000 00:00:00 GMT");
        EXPECT_EQ(stale.firstState, TMapTileLoadedState::mtlsCache);
        EXPECT_EQ(stale.firstBytes, first);
        EXPECT_EQ(stale.state, c.finalState);
        EXPECT_EQ(stale.bytes, c.replaced ? second : QByteArray()) << "nothing new to paint";

        // The row is read back only after Flush, so a write from the answer that is still pending
        // is part of the check.
        store->Flush();
        const auto kept = store->LoadTile(8, x, 0);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Data, c.replaced ? second : first);
        EXPECT_EQ(kept->Validators.ETag, c.etag);
        if (c.freshFor > 0) {
            // For /unchanged, the tile is renewed at 120 for 600 s, so it is still fresh at 710
            // and asked for again at 730. The bare {304} answers that third request.
            LoadAt(asked + c.freshFor - 10, c.path, x);
            EXPECT_EQ(server->RequestCount(c.path), 2) << "renewed for " << c.freshFor;
            Answer(c.path, {304});
            LoadAt(asked + c.freshFor + 10, c.path, x);
            EXPECT_EQ(server->RequestCount(c.path), 3) << "asked again after " << c.freshFor;
        }
    }
}

TEST_F(TileRevalidation, OfflineAStaleTileIsShownWithoutAsking)
{
    Answer("/tile", {200, first, "image/png", {{"Cache-Control", "max-age=60"}, {"ETag", "\"a\""}}});
    LoadAt(0, "/tile", 1);
    OnlineMode = false;
    // An hour on, max-age 60 has long run out, yet offline the cached tile is shown once with no
    // request.
    const TileOutcome offline = LoadAt(3600, "/tile", 1);
    EXPECT_EQ(offline.calls, 1);
    EXPECT_EQ(offline.state, TMapTileLoadedState::mtlsCache);
    EXPECT_EQ(offline.bytes, first);
    EXPECT_EQ(server->RequestCount("/tile"), 1);
}

} // namespace
