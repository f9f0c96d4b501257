// A download for offline use against a local tile server: the connections it may use,
// HTTP caching, only images kept, and stopping and resuming without asking twice.
#include "CacheClock.h"
#include "EventWait.h"
#include "MbTilesStore.h"
#include "PoolManager.h"
#include "SeedRunner.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"
#include "TileTestServer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <mutex>
#include <set>

namespace {

// Makes a real 256×256 PNG of one colour, so the runner keeps it as an image, unlike an HTML
// answer.
QByteArray Png(QRgb colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each test gets a local tile server, whose answers come from `answers` or a default tile, and a
// cache in a temporary folder. It also gets a runner that it starts and then waits on.
class SeedRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OnlineMode and TileLoadingShuttingDown are process-wide, so each test starts online and
        // not shutting down.
        OnlineMode = true;
        TileLoadingShuttingDown = false;
    }
    void TearDown() override
    {
        // The runner goes before the pool singletons are ended. Then the globals a test may change
        // go back to their defaults.
        runner.reset();
        TPoolManager::TerminateSingletonInstances(true);
        OnlineMode = true;
        MaxConnectionsPerHost = 2;
        TileFetchLimits().FirstRetryMs = 30'000;
        CacheClockShiftSeconds = 0;
    }
    TileTestServer::Answer AnswerFor(const std::string &path)
    {
        // The server calls this from its own threads while the test may be filling `answers`.
        const std::lock_guard lock(answersLock);
        const auto special = answers.find(path);
        if (special != answers.end())
            return special->second;
        // By default every path gets the PNG tile with status 200, after the current delay.
        return {200, tile, "image/png", {}, delay};
    }
    TSeedLayer Layer() const
    {
        // Requests go to this fixture's server, with $Zoom, $X and $Y filled in per tile. The
        // cache is the fixture's file.
        TSeedLayer layer{QStringLiteral("Local"), QString::fromStdString(server.Url("/t/$Zoom/$X/$Y.png"))};
        layer.CachePath = cachePath;
        return layer;
    }
    TSeedJob Job(const TSeedArea &area, int from, int to)
    {
        auto job = TSeedJob::Create({{Layer()}, area, from, to}, dir.filePath(QStringLiteral("jobs")));
        EXPECT_TRUE(job);
        return std::move(*job);
    }
    void Run(TSeedJob job)
    {
        // Replaces any earlier runner, and with it its job, before starting the new one.
        runner = std::make_unique<TSeedRunner>(std::move(job), 3);
        runner->Start();
    }
    bool Ended()
    {
        // Waits until the runner has left Running and no request is still out, so no late reply
        // can change the counts. It gives up after 30,000 ms.
        return ProcessEventsUntil([this] {
            return runner->State() != TSeedRunner::TState::Running && runner->InFlight() == 0;
        }, 30000);
    }

    std::mutex answersLock;
    std::map<std::string, TileTestServer::Answer> answers;
    std::chrono::milliseconds delay{0};
    // The members the server's handler reads are declared above it, so they exist before it can
    // answer. The same goes for dir, which is declared before cachePath.
    const QByteArray tile = Png(0xFF336699);
    TileTestServer server{[this](const std::string &path) { return AnswerFor(path); }};
    QTemporaryDir dir;
    const QString cachePath = dir.filePath(QStringLiteral("local.mbtiles"));
    std::unique_ptr<TSeedRunner> runner;
};

TEST_F(SeedRunnerTest, FreshTilesAreNotFetchedStaleOnesAreRevalidatedOnlyImagesAreStored)
{
    // Zoom 1: four tiles. 1/0/0 fresh, 1/1/0 stale with an ETag, 1/0/1 new, 1/1/1 an error page.
    {
        const auto store = TMbTilesStore::OpenCache(cachePath);
        // 1/0/0 expires in an hour. 1/1/0 expired ten seconds ago and carries an ETag to
        // revalidate with.
        store->SaveTile(1, 0, 0, tile, {.ExpiresUnix = CacheNowUnix() + 3600});
        store->SaveTile(1, 1, 0, tile, {.ExpiresUnix = CacheNowUnix() - 10, .ETag = "\"v1\""});
        store->Flush();
    }
    // A 304 with max-age renews the stale tile without sending it again.
    answers["/t/1/1/0.png"] = {304, {}, "image/png", {{"Cache-Control", "max-age=600"}}};
    answers["/t/1/1/1.png"] = {200, "<html>portal</html>", "text/html"};
    Run(Job({-180, -90, 180, 90}, 1, 1));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Finished);
    // 1/0/1 is stored. 1/0/0 was fresh and 1/1/0 came back fresh after the 304, which makes 2. The
    // HTML page for 1/1/1 fails.
    EXPECT_EQ(runner->Summary(), QStringLiteral("1 tiles stored, 2 already fresh, 1 failed"));
    EXPECT_EQ(server.RequestCount("/t/1/0/0.png"), 0) << "fresh in the cache";
    EXPECT_EQ(server.RequestCount("/t/1/1/0.png"), 1);
    for (const auto &seen : server.Requests()) {
        // Only the stale tile sends If-None-Match with its stored ETag. Every request carries the
        // app's User-Agent prefix.
        EXPECT_EQ(seen.IfNoneMatch, seen.Path == "/t/1/1/0.png" ? "\"v1\"" : "") << seen.Path;
        EXPECT_EQ(seen.UserAgent.rfind("Torvix/", 0), 0u);
    }
    const auto store = TMbTilesStore::OpenCache(cachePath);
    EXPECT_TRUE(store->LoadTile(1, 0, 1));
    EXPECT_FALSE(store->LoadTile(1, 1, 1)) << "an error page is no tile";
    EXPECT_FALSE(QFileInfo::exists(runner->Job().FilePath())) << "a finished job leaves no file";
}

TEST_F(SeedRunnerTest, UsesNoMoreConnectionsThanConfigured)
{
    // The 15 ms delay makes requests overlap, so concurrency reaches the cap rather than staying
    // under it by chance.
    delay = std::chrono::milliseconds(15);
    for (const int connections : {2, 3}) {
        SCOPED_TRACE(connections);
        MaxConnectionsPerHost = connections;
        // A new server each round starts its counters at zero. Zooms 0 to 2 make 21 tiles.
        TileTestServer own{[this](const std::string &path) { return AnswerFor(path); }};
        TSeedLayer layer = Layer();
        layer.UrlTemplate = QString::fromStdString(own.Url("/t/$Zoom/$X/$Y.png"));
        layer.CachePath = dir.filePath(QStringLiteral("c%1.mbtiles").arg(connections));
        auto job = TSeedJob::Create({{layer}, {-180, -90, 180, 90}, 0, 2}, dir.filePath(QStringLiteral("jobs")));
        ASSERT_TRUE(job);
        Run(std::move(*job));
        ASSERT_TRUE(Ended());
        EXPECT_EQ(runner->Summary(), QStringLiteral("21 tiles stored, 0 already fresh"));
        // Equality shows the runner both reaches the cap and never goes past it.
        EXPECT_EQ(own.MostAtOnce(), connections);
        EXPECT_LE(own.Connections(), connections);
        runner.reset();
        TPoolManager::TerminateSingletonInstances(true); // the sessions go before their server
    }
}

TEST_F(SeedRunnerTest, CancelledThenResumedAsksForNoTileTwice)
{
    delay = std::chrono::milliseconds(5);
    Run(Job({-180, -90, 180, 90}, 0, 3)); // 85 tiles
    // The 5 ms delay per tile leaves the job unfinished when the test cancels, after at least 20
    // of 1 + 4 + 16 + 64 = 85 tiles are done.
    ASSERT_TRUE(ProcessEventsUntil([this] { return runner->Job().DoneCount() >= 20; }));
    runner->Cancel();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Cancelled);
    const QString file = runner->Job().FilePath();
    const std::int64_t doneBefore = runner->Job().DoneCount();
    EXPECT_LT(doneBefore, 85);
    runner.reset();
    ASSERT_TRUE(QFileInfo::exists(file)) << "kept for a resumption";

    // The loaded job carries the done count from its file, so the resumed run asks only for what
    // is left.
    auto kept = TSeedJob::Load(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->DoneCount(), doneBefore);
    Run(std::move(*kept));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Finished);
    EXPECT_EQ(runner->Summary(), QStringLiteral("85 tiles stored, 0 already fresh"));
    std::map<std::string, int> asked;
    for (const auto &seen : server.Requests())
        ++asked[seen.Path];
    // Across both runs, all 85 paths are asked for, and each exactly once.
    EXPECT_EQ(asked.size(), 85u);
    for (const auto &[path, count] : asked)
        EXPECT_EQ(count, 1) << path;
}

TEST_F(SeedRunnerTest, PausedAsksNothingMoreUntilResumed)
{
    delay = std::chrono::milliseconds(5);
    Run(Job({-180, -90, 180, 90}, 0, 3));
    ASSERT_TRUE(ProcessEventsUntil([this] { return runner->Job().DoneCount() >= 10; }));
    runner->Pause();
    // Ended returns once Paused is reached and the requests that were out have come back.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Paused);
    const auto asked = server.Requests().size();
    // 200 ms of event processing while paused must add no request.
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_EQ(server.Requests().size(), asked);
    runner->Resume();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Finished);
    // 85 requests in all across the pause, so none was repeated.
    EXPECT_EQ(server.Requests().size(), 85u);
}

TEST_F(SeedRunnerTest, PausesWhenTheServerCannotBeReachedAndWhenOffline)
{
    TSeedLayer layer = Layer();
    layer.UrlTemplate = QStringLiteral("http://127.0.0.1:1/t/$Zoom/$X/$Y.png"); // nothing listens there
    auto job = TSeedJob::Create({{layer}, {-180, -90, 180, 90}, 0, 3}, dir.filePath(QStringLiteral("jobs")));
    ASSERT_TRUE(job);
    Run(std::move(*job));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Paused);
    EXPECT_TRUE(runner->Reason().contains(QStringLiteral("cannot be reached")));
    // The runner pauses after failures instead of trying every one of the 85 tiles.
    EXPECT_LT(runner->Failed(), 85) << "stops asking";
    EXPECT_TRUE(QFileInfo::exists(runner->Job().FilePath()));
    runner.reset();

    // Offline, the runner pauses before asking the server anything.
    OnlineMode = false;
    Run(Job({0, 0, 1, 1}, 0, 3));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(runner->State(), TSeedRunner::TState::Paused);
    EXPECT_TRUE(runner->Reason().contains(QStringLiteral("offline")));
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
