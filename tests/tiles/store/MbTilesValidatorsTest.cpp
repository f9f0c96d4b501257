// What a tile server said about each cached tile, kept beside the tile in the cache.
#include "MbTilesStore.h"

#include "CacheClock.h"
#include "SqliteProbe.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class MbTilesValidators : public ::testing::Test {
protected:
    // Resets the clock shift so a test that moved the cache clock does not move it for later
    // tests.
    void TearDown() override { CacheClockShiftSeconds = 0; }
    // The cache file for layer "osm" inside this test's temporary directory.
    QString CacheFile() const { return TMbTilesStore::CachePath(dir.path(), QStringLiteral("osm")); }
    QTemporaryDir dir;
};

TEST_F(MbTilesValidators, ValidatorsAndTheWriteTimeComeBackBeforeAndAfterTheWriteAndGoWithTheirTile)
{
    // With the program's clock three days (259200 s) ahead, a stamp taken from SQLite's clock
    // would miss now by far more than the 60 s tolerance below.
    CacheClockShiftSeconds = 3 * 86400; // stamps follow the program's clock, not SQLite's
    const std::int64_t now = CacheNowUnix();
    const TTileValidators validators{now + 3600, "\"v1\"", "Sun, 06 Nov 1994 08:49:37 GMT"};
    const QString path = CacheFile();
    const auto store = TMbTilesStore::OpenCache(path);
    store->SaveTile(7, 3, 4, "tile", validators);
    // The first pass reads the tile before Flush and the second after it; both must give the same
    // validators and write time.
    for (const bool written : {false, true}) {
        if (written)
            store->Flush();
        const auto hit = store->LoadTile(7, 3, 4);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->Validators, validators) << "written " << written;
        ASSERT_TRUE(hit->ModifiedUnix.has_value());
        EXPECT_NEAR(double(*hit->ModifiedUnix), double(now), 60.0) << "written " << written;
        // A tolerance of 0.001 days is about 86 seconds.
        EXPECT_NEAR(*hit->DaysOld, 0.0, 0.001) << "written " << written;
    }

    // A new version of the tile from a server that says nothing about it drops the old word.
    store->SaveTile(7, 3, 4, "tile2");
    store->Flush();
    EXPECT_TRUE(store->LoadTile(7, 3, 4)->Validators.Empty());
    // Saving without validators deletes the tile's row instead of keeping an empty one.
    EXPECT_EQ(SqliteProbe(path).Count("SELECT count(*) FROM tile_validators"), 0);
}

TEST_F(MbTilesValidators, ACacheOfAnOlderVersionKeepsItsTilesAndGainsTheTable)
{
    const QString path = CacheFile();
    TMbTilesStore::OpenCache(path)->SaveTile(5, 1, 1, "old tile");
    // Dropping the table makes the file look like a cache written before validators were stored.
    ASSERT_EQ(SqliteProbe(path).Exec("DROP TABLE tile_validators"), QString());

    const auto store = TMbTilesStore::OpenCache(path);
    const auto old = store->LoadTile(5, 1, 1);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->Data, QByteArray("old tile"));
    EXPECT_TRUE(old->Validators.Empty());

    // Only an ETag is given; reopening the cache recreated the table, so the row lands there.
    store->SaveTile(5, 2, 2, "new tile", {std::nullopt, "\"e\"", {}});
    store->Flush();
    EXPECT_EQ(store->LoadTile(5, 2, 2)->Validators.ETag, QByteArray("\"e\""));
    EXPECT_EQ(SqliteProbe(path).Count("SELECT count(*) FROM tile_validators"), 1);
}

} // namespace
