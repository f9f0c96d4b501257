// A network layer's tile cache: created on first use, shared by the tile workers.
#include "MbTilesStore.h"

#include "EMbTilesError.h"
#include "KxError.h"
#include "MessageCapture.h"
#include "SqliteProbe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace {

// Ages are in days; a loaded test machine may take a while between insert and look-up.
constexpr double OneMinute = 1.0 / (24 * 60);

// Deterministic bytes per tile, so that whichever worker wrote a tile last, a reader
// can tell a correct image from a torn or foreign one.
QByteArray Payload(int key)
{
    // Length 1000 + 37 × key, with byte i equal to (131 × key + i) mod 256. Key 0 gives 1000 bytes
    // 0, 1, 2, …, and key 500 gives 19,500 bytes.
    QByteArray bytes(1000 + key * 37, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((key * 131 + i) & 0xff);
    return bytes;
}

// Each test gets its own temporary folder, and CacheFile names a cache inside it the way the app
// does.
class MbTilesCache : public ::testing::Test {
protected:
    QString CacheFile(const QString &name = QStringLiteral("osm")) const
    {
        return TMbTilesStore::CachePath(dir.path(), name);
    }

    static QString ExpectedMessage(const QString &path)
    {
        // The exact text, including the \r\n and the full path, is what every open failure must
        // report.
        return QStringLiteral("Critical error. Can not open or create cache file.\r\nPath: ") + path;
    }

    QTemporaryDir dir;
};

TEST_F(MbTilesCache, NewFileHasTheFourTablesAndTheIndexAndNoRows)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    // A newly created cache opens for writing.
    EXPECT_FALSE(store->ReadOnly());

    SqliteProbe probe(path);
    // SQLite keeps each statement's text without its closing semicolon.
    const QStringList expected = {
        "table|metadata|CREATE TABLE metadata (name text, value text)",
        "table|tiles|CREATE TABLE tiles (zoom_level integer, tile_column integer, tile_row integer, tile_data blob, "
        "modified datetime, PRIMARY KEY(zoom_level, tile_column, tile_row))",
        "table|grids|CREATE TABLE grids (zoom_level integer, tile_column integer, tile_row integer, grid blob)",
        "table|grid_data|CREATE TABLE grid_data (zoom_level integer, tile_column integer, tile_row integer, "
        "key_name text, key_json text)",
        "index|idxTilesModified|CREATE INDEX idxTilesModified ON tiles(modified)",
        "table|tile_validators|CREATE TABLE tile_validators (zoom_level integer, tile_column integer, "
        "tile_row integer, expires integer, etag text, last_modified text, "
        "PRIMARY KEY(zoom_level, tile_column, tile_row))",
    };
    // Ordered by rowid to get creation order. The primary keys' automatic indexes have NULL sql,
    // so they are left out.
    EXPECT_EQ(probe.Rows("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"), expected);
    // Only the four MBTiles tables are counted. tile_validators is left out of the sum.
    EXPECT_EQ(probe.Count("SELECT (SELECT count(*) FROM metadata) + (SELECT count(*) FROM tiles)"
                          " + (SELECT count(*) FROM grids) + (SELECT count(*) FROM grid_data)"),
              0);
    // A new cache is put in WAL mode.
    EXPECT_EQ(probe.Rows("PRAGMA journal_mode"), QStringList{"wal"});
}

TEST_F(MbTilesCache, ReopeningAnExistingCacheRunsNoStatements)
{
    const QString path = CacheFile();
    // The temporary store is released at the end of this statement, before the probe opens the
    // file.
    TMbTilesStore::OpenCache(path)->SaveTile(5, 17, 9, "tile");
    QStringList schema;
    {
        SqliteProbe probe(path);
        // The marker row and the schema snapshot, which this time includes the automatic indexes,
        // show whether reopening rewrote anything.
        ASSERT_EQ(probe.Exec("INSERT INTO metadata VALUES ('marker', 'kept')"), QString());
        schema = probe.Rows("SELECT type, name, sql FROM sqlite_master ORDER BY rowid");
    }

    const auto store = TMbTilesStore::OpenCache(path);
    ASSERT_TRUE(store->LoadTile(5, 17, 9).has_value());
    EXPECT_EQ(store->LoadTile(5, 17, 9)->Data, QByteArray("tile"));
    SqliteProbe probe(path);
    EXPECT_EQ(probe.Rows("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"), schema);
    // Only the marker is in metadata, so reopening added no rows of its own.
    EXPECT_EQ(probe.Rows("SELECT name, value FROM metadata"), QStringList{"marker|kept"});
}

TEST(MbTilesRows, RowsCountedFromTheNorthFlipToRowsFromTheSouth)
{
    struct Case {
        int z, y;
        std::optional<std::int64_t> row;
    };
    // Row flips as 2^z − 1 − y. For zoom 3, row 1 gives 7 − 1 = 6, and for zoom 12, row 1387 gives
    // 4095 − 1387 = 2708. Zoom 2, row 4 gives 3 − 4 = −1. A negative zoom, zoom 63 and zoom 1000
    // give no row.
    const Case cases[] = {
        {0, 0, 0}, {3, 1, 6}, {12, 1387, 2708}, {30, 0, (std::int64_t{1} << 30) - 1},
        {2, 4, -1},          // a row below the map keeps its arithmetic, like the tile URL does
        {-1, 0, std::nullopt}, {63, 0, std::nullopt}, {1000, 0, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMbTilesStore::TileRow(c.z, c.y), c.row) << "zoom " << c.z << " row " << c.y;
}

TEST_F(MbTilesCache, TilesAreStoredAtTheirFlippedRow)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    store->SaveTile(0, 0, 0, "world");
    // At zoom 3, row 1 is stored as 7 − 1 = 6.
    store->SaveTile(3, 5, 1, "three");
    store->Flush();
    EXPECT_EQ(SqliteProbe(path).Rows("SELECT zoom_level, tile_column, tile_row, CAST(tile_data AS TEXT) FROM tiles"
                                     " ORDER BY zoom_level"),
              (QStringList{"0|0|0|world", "3|5|6|three"}));
    // LoadTile takes the row counted from the north and flips it itself, so asking for 6 looks up
    // stored row 1, where nothing is.
    EXPECT_FALSE(store->LoadTile(3, 5, 6).has_value()) << "the stored row is not the address's row";
    // A zoom with no flipped row makes SaveTile throw.
    EXPECT_THROW(store->SaveTile(-1, 0, 0, "bad zoom"), EMbTilesError);
}

TEST_F(MbTilesCache, SavedTileLoadsBackFreshAndASecondSaveReplacesIt)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    EXPECT_FALSE(store->LoadTile(12, 2257, 1387).has_value());

    // Key 500 gives 19,500 bytes.
    const QByteArray first = Payload(500); // about 20 KB, like a map tile
    store->SaveTile(12, 2257, 1387, first);
    const auto hit = store->LoadTile(12, 2257, 1387);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Data, first);
    ASSERT_TRUE(hit->DaysOld.has_value());
    // The age in days comes from the row's modified time. It is within a minute of 0 right after
    // saving.
    EXPECT_NEAR(*hit->DaysOld, 0.0, OneMinute) << "written just now";

    // A save to the same address replaces the tile, before a flush and after it, and leaves one
    // row.
    store->SaveTile(12, 2257, 1387, "second");
    EXPECT_EQ(store->LoadTile(12, 2257, 1387)->Data, QByteArray("second"));
    store->Flush();
    EXPECT_EQ(store->LoadTile(12, 2257, 1387)->Data, QByteArray("second"));
    EXPECT_EQ(SqliteProbe(path).Count("SELECT count(*) FROM tiles"), 1);
}

TEST_F(MbTilesCache, AgeOfAnOldRowIsReportedAndARefreshResetsIt)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    store->SaveTile(10, 1, 2, "old");
    store->SaveTile(10, 1, 3, "timeless");
    store->Flush();
    SqliteProbe probe(path);
    // At zoom 10, rows 2 and 3 are stored as 1023 − 2 = 1021 and 1023 − 3 = 1020. Setting modified
    // back 10 days and 6 hours gives 10.25 days.
    ASSERT_EQ(probe.Exec("UPDATE tiles SET modified = datetime('now', '-10 days', '-6 hours') WHERE tile_row = 1021;"
                         "UPDATE tiles SET modified = NULL WHERE tile_row = 1020;"),
              QString());

    EXPECT_NEAR(*store->LoadTile(10, 1, 2)->DaysOld, 10.25, OneMinute);
    const auto timeless = store->LoadTile(10, 1, 3);
    ASSERT_TRUE(timeless.has_value());
    // A row with no modified time is still a hit, but it has no age.
    EXPECT_FALSE(timeless->DaysOld.has_value());

    // Saving again sets the modified time to now.
    store->SaveTile(10, 1, 2, "new");
    EXPECT_NEAR(*store->LoadTile(10, 1, 2)->DaysOld, 0.0, OneMinute);
}

TEST_F(MbTilesCache, EmptyBytesAreNoHit)
{
    const auto store = TMbTilesStore::OpenCache(CacheFile());
    // A tile saved with no bytes is not found later.
    store->SaveTile(4, 1, 1, QByteArray());
    EXPECT_FALSE(store->LoadTile(4, 1, 1).has_value());
}

TEST_F(MbTilesCache, ConnectionClosesWithTheLastHolder)
{
    const QString path = CacheFile();
    // Each copy of the store holds the connection. The "-wal" file shows whether it is still open.
    auto layerReference = TMbTilesStore::OpenCache(path);
    layerReference->SaveTile(1, 1, 1, "tile");
    auto taskReference = layerReference;
    layerReference.reset(); // the layer closes its cache while a task still runs

    ASSERT_TRUE(taskReference->LoadTile(1, 1, 1).has_value());
    taskReference->SaveTile(1, 0, 0, "late");
    taskReference->Flush();
    EXPECT_TRUE(QFile::exists(path + "-wal")) << "the connection is still open";
    taskReference.reset();
    // With the last holder gone the connection closes. Both tiles, the one saved before and the
    // one saved after the first holder let go, are in the file.
    EXPECT_FALSE(QFile::exists(path + "-wal")) << "SQLite removes the log when its last connection closes";
    EXPECT_EQ(SqliteProbe(path).Count("SELECT count(*) FROM tiles"), 2);
}

TEST_F(MbTilesCache, UnwritableFolderFailsWithTheFullPathEveryTime)
{
    // A regular file in place of a folder stops everyone, root included.
    QFile blocker(dir.filePath(QStringLiteral("afile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("afile/sub/cache.mbtiles"));

    // Two attempts check that the second failure reports the same text as the first, and that
    // OpenFailedMessage builds that text too.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            TMbTilesStore::OpenCache(path);
            ADD_FAILURE() << "opened";
        } catch (const EKxError &error) {
            EXPECT_EQ(error.Message(), ExpectedMessage(path));
            EXPECT_EQ(TMbTilesStore::OpenFailedMessage(path), ExpectedMessage(path));
        }
    }
}

TEST_F(MbTilesCache, FailedSchemaLeavesNoHalfMadeCacheBehind)
{
    const QString path = CacheFile();
    // A folder where SQLite wants its journal makes the first CREATE TABLE fail.
    ASSERT_TRUE(QDir().mkdir(path + "-journal"));
    try {
        TMbTilesStore::OpenCache(path);
        ADD_FAILURE() << "opened";
    } catch (const EKxError &error) {
        EXPECT_EQ(error.Message(), ExpectedMessage(path));
    }
    // After the failure there is no half-made cache file, and once the folder is removed the same
    // path opens and works.
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(QDir().rmdir(path + "-journal"));
    const auto store = TMbTilesStore::OpenCache(path);
    store->SaveTile(1, 0, 0, "tile");
    EXPECT_TRUE(store->LoadTile(1, 0, 0).has_value());
}

TEST_F(MbTilesCache, ExistingFileThatIsNoDatabaseFailsAndIsLeftAlone)
{
    const QString path = CacheFile();
    // 4096 bytes of 'x' are not an SQLite file. Opening must throw and leave the bytes as they
    // were.
    const QByteArray text(4096, 'x');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    EXPECT_THROW(TMbTilesStore::OpenCache(path), EKxError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

TEST(MbTilesCachePath, NameJoinsTheFolderWithASlashAndCannotLeaveIt)
{
    struct Case {
        const char *folder, *name, *path;
    };
    const Case cases[] = {
        {"/home/u/.cache/torvix", "osm", "/home/u/.cache/torvix/osm.mbtiles"},
        {"C:\\Maps\\cache", "my_server", "C:\\Maps\\cache/my_server.mbtiles"},
        {"/c", "", "/c/.mbtiles"},
        {"/c", "../../etc/cron.d/x", "/c/.._.._etc_cron.d_x.mbtiles"},
        {"/c", "..\\up", "/c/.._up.mbtiles"},
        {"/c", "line\nbreak", "/c/line_break.mbtiles"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMbTilesStore::CachePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.path));
}

TEST_F(MbTilesCache, EightWorkersLookUpAndInsertOnOneStore)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    // 8 threads × 300 operations over 64 keys. Key k is tile 8/k/(k/8), so each key has its own
    // address.
    constexpr int Keys = 64;
    constexpr int Workers = 8;
    constexpr int Operations = 300;
    std::atomic<int> wrongHits = 0;
    std::array<std::atomic<bool>, Keys> saved{};
    std::mutex failureMutex;
    QStringList failures;

    std::vector<std::thread> workers;
    for (int w = 0; w < Workers; ++w)
        workers.emplace_back([&, w] {
            // Seeding each thread's generator with its number makes each run pick the same keys.
            std::mt19937 random(w);
            for (int i = 0; i < Operations; ++i) {
                const int key = static_cast<int>(random() % Keys);
                try {
                    // Every writer stores the same bytes for a key, so any hit that differs from
                    // Payload(key) is torn or belongs to another tile.
                    if (const auto hit = store->LoadTile(8, key, key / 8); hit && hit->Data != Payload(key))
                        ++wrongHits;
                    // About one operation in three is also a save.
                    if (random() % 3 == 0) {
                        store->SaveTile(8, key, key / 8, Payload(key));
                        // The flag is set only after SaveTile returns, so after the joins it marks
                        // exactly the keys saved at least once.
                        saved[key] = true;
                    }
                } catch (const std::exception &error) {
                    const std::lock_guard guard(failureMutex);
                    failures << QString::fromUtf8(error.what());
                }
            }
        });
    for (std::thread &worker : workers)
        worker.join();
    store->Flush(); // rows reach the file shortly after they are saved, not at once

    EXPECT_EQ(failures, QStringList());
    EXPECT_EQ(wrongHits, 0);
    const auto savedKeys = std::count_if(saved.begin(), saved.end(), [](const auto &flag) { return flag.load(); });
    // One row per key saved, however many times it was saved.
    EXPECT_EQ(SqliteProbe(path).Count("SELECT count(*) FROM tiles"), savedKeys);
    for (int key = 0; key < Keys; ++key) {
        const auto hit = store->LoadTile(8, key, key / 8);
        // After the flush, a load finds a tile exactly for the keys that were saved.
        ASSERT_EQ(hit.has_value(), saved[key].load()) << key;
        if (hit) {
            EXPECT_EQ(hit->Data, Payload(key)) << key;
        }
    }
}

} // namespace

namespace {

TEST_F(MbTilesCache, AFailingWriteIsReportedOncePerFailureSpell)
{
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    SqliteProbe probe(path);
    // The trigger aborts every insert into tiles with an error, which stands for a failed disk
    // write.
    const char *refuse = "CREATE TRIGGER refuse BEFORE INSERT ON tiles BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    MessageCapture messages;

    ASSERT_EQ(probe.Exec(refuse), QString());
    // Two saves, each flushed and each refused, belong to one failure spell and give one message.
    store->SaveTile(3, 1, 1, Payload(1));
    store->Flush();
    store->SaveTile(3, 1, 2, Payload(2));
    store->Flush();
    EXPECT_EQ(messages.Messages, QStringList{TMbTilesStore::WriteFailedMessage(path)}) << "one report for the spell";

    ASSERT_EQ(probe.Exec("DROP TRIGGER refuse"), QString());
    store->SaveTile(3, 1, 3, Payload(3));
    store->Flush();
    // Once the trigger is dropped only 3/1/3 is stored, so the two refused tiles are gone.
    // Recovering posts no message.
    EXPECT_EQ(probe.Rows("SELECT count(*) FROM tiles"), QStringList{"1"});
    EXPECT_EQ(messages.Messages.size(), 1);

    // The trigger comes back, so the next refused save starts a new spell and is reported again.
    ASSERT_EQ(probe.Exec(refuse), QString());
    store->SaveTile(3, 1, 4, Payload(4));
    store->Flush();
    EXPECT_EQ(messages.Messages.size(), 2) << "a new spell is reported again";
}

} // namespace
