/*
 * Runs tile tasks on the tile pool against a loopback HTTP server and a temporary MBTiles cache.
 * The tests cover fetch and store, offline reads, refresh of old rows, tiles read from an opened
 * file, and cancellation. The fixture's routes count every request in fetches and record the
 * User-Agent. Load turns a task's done callback into a Result that the test polls with
 * ProcessEventsUntil. TearDown ends the pool before the server, store and folder are destroyed.
 */
#include "MbTilesStore.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"
#include "TileTaskFixture.h" // PngTile

#include "EventWait.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>

namespace {

// Result keeps the final state and the last non-empty bytes handed over. done turns true only once
// the task has reached success or error.
struct Result {
    bool done = false;
    TMapTileLoadedState state = TMapTileLoadedState::mtlsCacheBlank;
    QByteArray bytes;
};

class TileLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This handler runs on the server's thread, so the count is atomic and the header is
        // written under agentLock, which the test takes again before reading it.
        server.Server().Get(R"(/tiles/(\d+)/(\d+)/(\d+)\.png)", [this](const httplib::Request &req, httplib::Response &res) {
            ++fetches;
            const std::lock_guard lock(agentLock);
            agent = req.get_header_value("User-Agent");
            res.set_content(served.toStdString(), "image/png");
        });
        server.Server().Get("/empty.png", [this](const httplib::Request &, httplib::Response &res) {
            ++fetches;
            res.set_content("", "image/png");
        });
        server.Server().Get("/missing.png", [this](const httplib::Request &, httplib::Response &res) {
            ++fetches;
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
        });
        // The server starts before any task is queued, so its port is known when Url builds
        // addresses.
        server.Start();
        store = TMbTilesStore::OpenCache(dir.filePath(QStringLiteral("layer.mbtiles")));
        OnlineMode = true;
        TileLoadingShuttingDown = false;
    }
    void TearDown() override
    {
        // Ending the pool's singletons here lets pool work finish before the fixture's server and
        // store go. OnlineMode is global and is reset for the next test.
        TPoolManager::TerminateSingletonInstances(true);
        OnlineMode = true;
    }

    void Load(Result &result, const QString &url, int x, int y, int z, const std::shared_ptr<TMbTilesStore> &db,
              const void *owner = nullptr, int refreshDays = 3)
    {
        // The owner defaults to the fixture. Tests pass their own owner to cancel tasks as a group
        // or to keep two requests for one URL apart.
        auto task = std::make_unique<TTilePoolTask>(owner ? owner : this);
        task->SetPriority(2);
        task->FURL = url;
        task->X = x;
        task->Y = y;
        task->Z = z;
        task->MbTilesDatabase = db;
        task->CacheRefreshAfterDays = refreshDays;
        // A stale tile is handed over twice: shown at once, then after its refresh, which
        // brings no image when the tile on screen stays. Bytes are what is on screen.
        task->SetOnDone([&result](TPoolTask &done) {
            auto &t = static_cast<TTilePoolTask &>(done);
            result.done = done.State() == TTaskState::tsSuccess || done.State() == TTaskState::tsError;
            result.state = t.LoadedState;
            // Only non-empty bytes replace the kept ones, so a cached tile handed over first
            // survives a refresh that brings nothing.
            if (!t.ResponseData.isEmpty())
                result.bytes = t.ResponseData;
        });
        TilePool().AddTask(std::move(task));
    }
    QString Url(const char *path) const { return QString::fromStdString(server.Url(path)); }

    QTemporaryDir dir;
    LoopbackServer server;
    std::shared_ptr<TMbTilesStore> store;
    std::atomic<int> fetches{0};
    std::mutex agentLock;
    std::string agent;
    QByteArray served = PngTile(0xFF336699);
};

TEST_F(TileLoading, FetchesStoresAndServesFromTheCacheAfterwards)
{
    Result online, offline;
    Load(online, Url("/tiles/9/283/176.png"), 283, 176, 9, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return online.done; }));
    EXPECT_EQ(online.state, TMapTileLoadedState::mtlsOnline);
    EXPECT_EQ(online.bytes, served);
    ASSERT_TRUE(store->LoadTile(9, 283, 176));
    EXPECT_EQ(store->LoadTile(9, 283, 176)->Data, served);

    OnlineMode = false;
    Load(offline, Url("/tiles/9/283/176.png"), 283, 176, 9, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return offline.done; }));
    EXPECT_EQ(offline.state, TMapTileLoadedState::mtlsCache);
    EXPECT_EQ(offline.bytes, served);
    // There is one fetch in all: the offline load was answered from the store without reaching the
    // server.
    EXPECT_EQ(fetches.load(), 1);
    const std::lock_guard lock(agentLock);
    // The string literal and the TORVIX_VERSION macro join at compile time into the expected
    // User-Agent.
    EXPECT_EQ(agent, "Torvix/" TORVIX_VERSION);
}

TEST_F(TileLoading, AnswersThatAreNoTileAreNeitherStoredNorShown)
{
    Result offline, empty, missing, refused;
    OnlineMode = false;
    Load(offline, Url("/tiles/1/1/1.png"), 1, 1, 1, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return offline.done; }));
    EXPECT_EQ(offline.state, TMapTileLoadedState::mtlsNotLoaded);
    // Offline with an empty cache, the task ends as not loaded without making a request.
    EXPECT_EQ(fetches.load(), 0);

    OnlineMode = true;
    Load(empty, Url("/empty.png"), 2, 2, 2, store);
    Load(missing, Url("/missing.png"), 3, 3, 3, store);
    // Nothing listens on port 1 of the loopback address, so this request fails to connect.
    Load(refused, QStringLiteral("http://127.0.0.1:1/tiles/4/4/4.png"), 4, 4, 4, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return empty.done && missing.done && refused.done; }));
    for (const Result *r : {&empty, &missing, &refused}) {
        EXPECT_EQ(r->state, TMapTileLoadedState::mtlsNotLoaded);
        EXPECT_TRUE(r->bytes.isEmpty());
    }
    EXPECT_FALSE(store->LoadTile(2, 2, 2));
    EXPECT_FALSE(store->LoadTile(3, 3, 3));
}

TEST_F(TileLoading, OldTilesAreRefreshedWhileOnlineAndServedWhenTheRefreshFails)
{
    const QByteArray old = PngTile(0xFF000000);
    store->SaveTile(5, 17, 11, old);
    store->SaveTile(6, 1, 1, old);
    // no server answers on this port: the refresh fails
    const QString deadUrl = QStringLiteral("http://127.0.0.1:1/tiles/6/1/1.png");

    Result fresh, stale, fallback;
    Load(fresh, Url("/tiles/5/17/11.png"), 17, 11, 5, store, nullptr, 3);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fresh.done; }));
    // The row was written moments ago, so with a 3-day period it is served from the cache with no
    // request.
    EXPECT_EQ(fresh.state, TMapTileLoadedState::mtlsCache); // younger than 3 days
    EXPECT_EQ(fetches.load(), 0);

    Load(stale, Url("/tiles/5/17/11.png"), 17, 11, 5, store, nullptr, -1); // every row is older than -1 days
    // The refresh to port 1 fails, so the task falls back to the old cached bytes as mtlsCache.
    Load(fallback, deadUrl, 1, 1, 6, store, nullptr, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return stale.done && fallback.done; }));
    EXPECT_EQ(stale.state, TMapTileLoadedState::mtlsOnline);
    EXPECT_EQ(stale.bytes, served);
    EXPECT_EQ(store->LoadTile(5, 17, 11)->Data, served); // the row was replaced
    EXPECT_EQ(fallback.state, TMapTileLoadedState::mtlsCache);
    EXPECT_EQ(fallback.bytes, old);

    OnlineMode = false; // offline, old tiles are always served
    Result offline;
    Load(offline, deadUrl, 1, 1, 6, store, nullptr, -1);
    ASSERT_TRUE(ProcessEventsUntil([&] { return offline.done; }));
    EXPECT_EQ(offline.state, TMapTileLoadedState::mtlsCache);
}

TEST_F(TileLoading, OpenedFilesAreNeverFetched)
{
    store->SaveTile(3, 5, 1, served);
    Result hit, miss;
    // The mbtiles: URL names z/x/y, here zoom 3, x 5, y 1, matching the row saved above. The
    // task's own x, y and z are 0, and the server is never asked.
    Load(hit, QStringLiteral("mbtiles:map:3/5/1"), 0, 0, 0, store);
    Load(miss, QStringLiteral("mbtiles:map:3/5/2"), 0, 0, 0, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return hit.done && miss.done; }));
    EXPECT_EQ(hit.state, TMapTileLoadedState::mtlsCache);
    EXPECT_EQ(hit.bytes, served);
    EXPECT_EQ(miss.state, TMapTileLoadedState::mtlsNotLoaded);
    EXPECT_EQ(fetches.load(), 0);
}

TEST_F(TileLoading, TwoStoresAskingForTheSameTileEachGetTheirOwn)
{
    const auto other = TMbTilesStore::OpenCache(dir.filePath(QStringLiteral("other.mbtiles")));
    const QByteArray mine = PngTile(0xFF112233), theirs = PngTile(0xFF445566);
    store->SaveTile(7, 70, 40, mine);
    other->SaveTile(7, 70, 40, theirs);
    // With no workers, both tasks wait in the queue together before dispatch. This covers two
    // queued tasks with one URL but different owners and stores.
    TilePool().SetConcurrentWorkersCount(0); // hold dispatch until both are queued
    Result a, b;
    int ownerA = 0, ownerB = 0;
    Load(a, QStringLiteral("mbtiles:map:7/70/40"), 0, 0, 0, store, &ownerA);
    Load(b, QStringLiteral("mbtiles:map:7/70/40"), 0, 0, 0, other, &ownerB);
    TilePool().SetConcurrentWorkersCount(8);
    ASSERT_TRUE(ProcessEventsUntil([&] { return a.done && b.done; }));
    EXPECT_EQ(a.bytes, mine);
    EXPECT_EQ(b.bytes, theirs);
}

TEST_F(TileLoading, CancelledTasksFireNothing)
{
    TilePool().SetConcurrentWorkersCount(0);
    Result queued;
    int owner = 0;
    Load(queued, Url("/tiles/8/1/1.png"), 1, 1, 8, store, &owner);
    // The task is removed while still queued, so it never fetches and never calls its done
    // callback.
    TilePool().CancelTasksByOwner(&owner);
    TilePool().SetConcurrentWorkersCount(8);
    Result after;
    Load(after, Url("/tiles/8/2/2.png"), 2, 2, 8, store);
    ASSERT_TRUE(ProcessEventsUntil([&] { return after.done; }));
    EXPECT_FALSE(queued.done);
    // The single fetch is the one for the task queued after the cancel.
    EXPECT_EQ(fetches.load(), 1);
}

} // namespace
