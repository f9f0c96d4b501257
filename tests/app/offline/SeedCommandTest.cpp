// torvix-seed against a local tile server: the server rules and limits, the names it
// takes, and a download killed part way that the same call then resumes.
#include "AppTestSupport.h"
#include "LocalTileServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Each test runs the seed program as a separate process against a local tile server, sharing
// settings with it.
class SeedCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        ClearSettings();
        QSettings settings;
        settings.setValue(QStringLiteral("Hosts/ProjectTiles"), QStringLiteral("localhost:%1").arg(server.Port()));
        settings.setValue(QStringLiteral("Folders/MapCache"), caches.path());
        // sync writes the values out before the child process starts and reads them.
        settings.sync();
    }
    void SetOsmHost(const QString &host)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Hosts/OsmTiles"), host);
        settings.sync();
    }
    struct TRun {
        int Status = -1;
        QString Out;
        QString Err;
    };
    // Starts the program, waits up to two minutes, and returns its exit code, or -1 when it did
    // not exit normally.
    static TRun Run(const QStringList &arguments)
    {
        QProcess seed;
        seed.start(QStringLiteral(TORVIX_SEED), arguments);
        seed.waitForFinished(120000);
        return {seed.exitStatus() == QProcess::NormalExit ? seed.exitCode() : -1,
                QString::fromLocal8Bit(seed.readAllStandardOutput()), QString::fromLocal8Bit(seed.readAllStandardError())};
    }

    std::atomic<int> requests{0};
    // Atomic because the test sets the delay while the server's handler reads it.
    std::atomic<std::chrono::milliseconds::rep> delayMs{0};
    TLocalTileServer server{[this, rendered = RenderedTileSource()](const std::string &path, std::string &body,
                                                                     std::string &type) {
        ++requests;
        // The delay slows each tile, so a run can be killed part way through.
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        return rendered(path, body, type);
    }};
    QTemporaryDir caches;
};

TEST_F(SeedCommand, RefusesTheOpenStreetMapServersAndTooManyTilesWithStatusTwo)
{
    // The same servers spelled with and without a scheme, in mixed case, with a trailing dot, a
    // port and a subdomain must all be refused.
    for (const QString &host : {QStringLiteral("https://tile.openstreetmap.org"), QStringLiteral("tile.openstreetmap.org"),
                                QStringLiteral("HTTP://B.Tile.OpenStreetMap.Org.:80/")}) {
        SCOPED_TRACE(host.toStdString());
        SetOsmHost(host);
        const TRun run = Run({QStringLiteral("--layer"), QStringLiteral("OpenStreetMap [world]"), QStringLiteral("--bbox"),
                              QStringLiteral("17,48,17.1,48.1"), QStringLiteral("--zoom"), QStringLiteral("10-12")});
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Err.contains(QStringLiteral("do not allow bulk downloads"))) << run.Err.toStdString();
        const TRun list = Run({QStringLiteral("--list-layers")});
        // The listing omits OpenStreetMap but still shows the project layers.
        EXPECT_FALSE(list.Out.contains(QStringLiteral("OpenStreetMap"))) << list.Out.toStdString();
        EXPECT_TRUE(list.Out.contains(QStringLiteral("Karvela Hiking\n")));
    }
    // The whole world at zooms 0 to 9 goes over the tile limit, which is also status 2.
    const TRun many = Run({QStringLiteral("--layer"), QStringLiteral("Karvela Hiking"), QStringLiteral("--bbox"),
                           QStringLiteral("-180,-85,180,85"), QStringLiteral("--zoom"), QStringLiteral("0-9")});
    EXPECT_EQ(many.Status, 2);
    EXPECT_TRUE(many.Err.contains(QStringLiteral("more than"))) << many.Err.toStdString();
    // None of the refused runs made a single request.
    EXPECT_EQ(requests.load(), 0);
    // An unknown layer name is a different error, status 1.
    EXPECT_EQ(Run({QStringLiteral("--layer"), QStringLiteral("No such layer"), QStringLiteral("--bbox"),
                   QStringLiteral("17,48,17.1,48.1"), QStringLiteral("--zoom"), QStringLiteral("10-12")})
                  .Status,
              1);
}

TEST_F(SeedCommand, AKilledDownloadIsResumedByTheSameCall)
{
    // 2 + 6 + 16 + 64 tiles at zooms 10..13 of a small area, for each of two layers.
    const QStringList arguments{QStringLiteral("--layer"), QStringLiteral("Karvela Hiking"),
                                QStringLiteral("--layer"), QStringLiteral("Transport"),
                                QStringLiteral("--bbox"),  QStringLiteral("17,48,17.3,48.2"),
                                QStringLiteral("--zoom"),  QStringLiteral("10-13")};
    // 60 ms a tile keeps the run slow enough to kill before it is done.
    delayMs = 60;
    QProcess seed;
    seed.start(QStringLiteral(TORVIX_SEED), arguments);
    ASSERT_TRUE(seed.waitForStarted());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits, up to a minute, for the first 20 requests.
    while (requests.load() < 20 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(2200)); // past a save of the job
    seed.kill();
    seed.waitForFinished();
    const int beforeKill = requests.load();
    // The kill must land part way: at least 40 requests made, but fewer than the 2 × 88 = 176
    // tiles the full run needs.
    ASSERT_GE(beforeKill, 40);
    ASSERT_LT(beforeKill, 2 * 88);
    // The killed run leaves exactly one job file, which the next call resumes.
    ASSERT_EQ(QDir(caches.filePath(QStringLiteral("offline-jobs"))).entryList(QDir::Files).size(), 1);

    delayMs = 0;
    const TRun resumed = Run(arguments);
    EXPECT_EQ(resumed.Status, 0) << resumed.Err.toStdString();
    EXPECT_TRUE(resumed.Err.contains(QStringLiteral("Resuming"))) << resumed.Err.toStdString();
    // Every tile is in the caches, and the second run asked only for what the first had not stored.
    const QRegularExpression summary(QStringLiteral("^(\\d+) tiles stored, (\\d+) already fresh\\n$"));
    const auto match = summary.match(resumed.Out);
    ASSERT_TRUE(match.hasMatch()) << resumed.Out.toStdString();
    // Stored and already fresh tiles together must cover all 176 tiles of both layers.
    const int total = match.captured(1).toInt() + match.captured(2).toInt();
    EXPECT_EQ(total, 2 * 88);
    // Allows 8 tiles over 176, for tiles that were under way when the kill came and are asked for
    // again.
    EXPECT_LE(requests.load(), 2 * 88 + 8) << "nothing asked twice but the tiles under way at the kill";
    // The finished run removes its job file.
    EXPECT_TRUE(QDir(caches.filePath(QStringLiteral("offline-jobs"))).entryList(QDir::Files).isEmpty());
}

} // namespace
