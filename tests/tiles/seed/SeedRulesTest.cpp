// The rules a download keeps before it asks any server: no bulk downloads from the
// OpenStreetMap Foundation's tile servers, limits on the number of tiles, and the size
// estimate.
#include "CacheStats.h"
#include "MbTilesStore.h"
#include "SeedJob.h"
#include "SeedRules.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(SeedRules, TheOpenStreetMapTileServersAreKnownInEverySpelling)
{
    // A URL matches the OpenStreetMap servers whatever its scheme, letter case or leading spaces,
    // and with or without a port, user info or a trailing dot on the host. The osm.org alias also
    // counts. A host that only starts with the name, a name in the path, or a different top-level
    // domain does not match.
    const std::vector<std::pair<QString, bool>> cases = {
        {QStringLiteral("https://tile.openstreetmap.org/$Zoom/$X/$Y.png"), true},
        {QStringLiteral("http://$Switch.tile.openstreetmap.org/$Zoom/$X/$Y.png"), true},
        {QStringLiteral("HTTPS://A.Tile.OpenStreetMap.ORG./1/2/3.png"), true},
        {QStringLiteral("tile.openstreetmap.org"), true},
        {QStringLiteral("  c.tile.openstreetmap.org/$Zoom/$X/$Y.png"), true},
        {QStringLiteral("//tile.openstreetmap.org/1/2/3.png"), true},
        {QStringLiteral("http://tile.openstreetmap.org:8080/1/2/3.png"), true},
        {QStringLiteral("http://user@b.tile.openstreetmap.org/1/2/3.png"), true},
        {QStringLiteral("gopher://tile.openstreetmap.org/"), true},
        {QStringLiteral("https://a.tile.osm.org/1/2/3.png"), true},
        {QStringLiteral("https://tile.osm.org.example.com/1/2/3.png"), false},
        {QStringLiteral("https://tile.openstreetmap.org.example.com/1/2/3.png"), false},
        {QStringLiteral("https://tile.openstreetmap.fr/osmfr/1/2/3.png"), false},
        {QStringLiteral("https://mytile.openstreetmap.org.invalid/1/2/3.png"), false},
        {QStringLiteral("http://localhost:8080/$Zoom/$X/$Y.png"), false},
        {QStringLiteral("http://$Switch.localhost:8080/tile.openstreetmap.org/$Zoom.png"), false},
    };
    for (const auto &[url, osm] : cases)
        EXPECT_EQ(SeedRules::IsOsmFoundationTileUrl(url), osm) << url.toStdString();
}

TEST(SeedRules, AJobRefusesOpenStreetMapLayersAndTooManyTiles)
{
    QTemporaryDir dir;
    TSeedLayer osm{QStringLiteral("OpenStreetMap [world]"), QStringLiteral("http://$Switch.tile.openstreetmap.org/$Zoom/$X/$Y.png")};
    TSeedLayer local{QStringLiteral("Local"), QStringLiteral("http://127.0.0.1:9/$Zoom/$X/$Y.png")};
    QString why;
    // One OpenStreetMap layer among others refuses the whole job, and the reason names that layer.
    EXPECT_FALSE(TSeedJob::Create({{local, osm}, {0, 0, 1, 1}, 0, 3}, dir.path(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("OpenStreetMap [world]"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("do not allow bulk downloads"))) << why.toStdString();

    // 87,381 tiles of the world at zooms 0..8, for each of three layers.
    why.clear();
    // 1 + 4 + … + 4^8 = (4^9 - 1) / 3 = 87,381 tiles a layer. Three layers make 262,143, which is
    // refused, while two make 174,762, which is accepted.
    const TSeedRequest three{{local, local, local}, {-180, -90, 180, 90}, 0, 8};
    EXPECT_FALSE(TSeedJob::Create(three, dir.path(), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("too many for one download"))) << why.toStdString();
    const auto two = TSeedJob::Create({{local, local}, {-180, -90, 180, 90}, 0, 8}, dir.path());
    ASSERT_TRUE(two);
    EXPECT_EQ(two->Total(), 2 * 87381);

    // A layer's deepest zoom bounds its share.
    TSeedLayer shallow = local;
    // Over zooms 0 to 2, the full layer has 1 + 4 + 16 = 21 tiles, but the shallow one stops at
    // zoom 1 with 1 + 4 = 5.
    shallow.MaxZoom = 1;
    const auto mixed = TSeedJob::Create({{local, shallow}, {-180, -90, 180, 90}, 0, 2}, dir.path());
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->Total(), 21 + 5);

    // The warning starts just above 10,000 tiles.
    EXPECT_TRUE(SeedRules::ManyTilesWarning(10'000).isEmpty());
    EXPECT_FALSE(SeedRules::ManyTilesWarning(10'001).isEmpty());
    // 250,000 tiles is still allowed, so the limit lies between 250,000 and the refused 262,143.
    EXPECT_TRUE(SeedRules::TooManyTilesText(250'000).isEmpty());
}

TEST(SeedRules, TheSizeIsEstimatedFromTheCachesAverageTile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layer.mbtiles"));
    {
        const auto store = TMbTilesStore::OpenCache(path);
        // Two tiles of 1000 and 3000 bytes give an average of 2000 bytes, so 100 tiles are
        // estimated at 200,000 bytes.
        store->SaveTile(3, 1, 1, QByteArray(1000, 'a'));
        store->SaveTile(3, 1, 2, QByteArray(3000, 'b'));
        store->Flush();
    }
    const auto stats = ReadCacheStats(path);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->Tiles, 2);
    EXPECT_EQ(stats->TileBytes, 4000);
    // The file holds database pages beyond the raw tile bytes.
    EXPECT_GT(stats->FileBytes, 4000);
    EXPECT_EQ(SeedRules::EstimateBytes(100, stats->Tiles, stats->TileBytes), 100 * 2000);
    // With no tiles to average, the estimate falls back to 20 KB a tile.
    EXPECT_EQ(SeedRules::EstimateBytes(100, 0, 0), 100 * 20 * 1024) << "an empty cache: 20 KB a tile";
    // A cache file that does not exist gives no statistics, where an empty cache gives zeros.
    EXPECT_FALSE(ReadCacheStats(dir.filePath(QStringLiteral("none.mbtiles"))));

    // Emptying leaves a readable cache with no tiles in place of the file.
    ASSERT_TRUE(EmptyCache(path));
    EXPECT_EQ(ReadCacheStats(path)->Tiles, 0);
}

} // namespace
