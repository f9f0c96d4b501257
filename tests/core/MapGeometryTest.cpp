/*
 * Checks the Web Mercator tile arithmetic: longitude and latitude to tile column and row at a
 * zoom, tile edges back to degrees, a tile's bounding box, great-circle distance in km, and the
 * test for unset extents. The cases pin the edge behaviour: results are truncated toward zero, not
 * floored, never wrapped into the grid or clamped to it, and saturate instead of overflowing.
 */
#include "MapGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TileCase {
    int zoom;
    double lon;
    double lat;
    int x;
    int y;
};

class LonLatToTile : public ::testing::TestWithParam<TileCase> {};

TEST_P(LonLatToTile, GivesColumnAndRow)
{
    const TileCase &c = GetParam();
    EXPECT_EQ(LonToTileX(c.zoom, c.lon), c.x);
    EXPECT_EQ(LatToTileY(c.zoom, c.lat), c.y);
}

// Worked column: zoom 9 has 512 columns, and (19.35242 + 180) / 360 * 512 ≈ 283.5, giving 283. At
// zoom 3, -180.5 gives about -0.011, which truncates to 0, while -250 gives about -1.56, which
// becomes -1.
INSTANTIATE_TEST_SUITE_P(
    KnownPlaces, LonLatToTile,
    ::testing::Values(TileCase{9, 19.35242, 48.54934, 283, 176},  // centre of Slovakia
                      TileCase{12, 19.35242, 48.54934, 2268, 1414},
                      TileCase{0, -180.0, 0.0, 0, 0},
                      TileCase{0, 179.999, 0.0, 0, 0},
                      TileCase{1, 0.0, 0.0, 1, 1},
                      TileCase{3, 180.0, -85.0, 8, 7},              // longitude 180 is one past the last column
                      TileCase{3, -180.5, 0.0, 0, 4},               // truncation towards zero, not -1
                      TileCase{3, -250.0, 0.0, -1, 4}));            // never wrapped

TEST(TileGeometry, RowsNorthOfTheMercatorLimitAreNotClamped)
{
    // 85.1 lies just past the 85.0511 edge; the row is a small negative value that truncates to 0.
    EXPECT_EQ(LatToTileY(1, 85.1), 0);  // a small negative value truncates to 0
    EXPECT_LT(LatToTileY(10, 89.0), 0); // far north gives negative rows
    EXPECT_GT(LatToTileY(10, -89.0), 1023);
}

TEST(TileGeometry, EdgesOfTheTileSquare)
{
    for (int z : {0, 1, 9, 18}) {
        // n = 2^z rows; row n is the bottom edge of the last row.
        const int n = 1 << z;
        EXPECT_NEAR(TileYToLat(0, z), 85.0511, 1e-4) << "zoom " << z;
        EXPECT_NEAR(TileYToLat(n, z), -85.0511, 1e-4) << "zoom " << z;
        EXPECT_DOUBLE_EQ(TileXToLon(n, z), 180.0) << "zoom " << z;
        EXPECT_DOUBLE_EQ(TileXToLon(0, z), -180.0) << "zoom " << z;
    }
}

TEST(TileGeometry, BoundingBoxOfTheWorldTile)
{
    const TRectF box = GetTileBBoxLonLat(0, 0, 0);
    EXPECT_FLOAT_EQ(box.Left, -180.0f);
    EXPECT_NEAR(box.Top, 85.0511, 1e-4);
    EXPECT_FLOAT_EQ(box.Right, 180.0f);
    EXPECT_NEAR(box.Bottom, -85.0511, 1e-4);
}

TEST(TileGeometry, TileEdgesRoundTripThroughTheTileFunctions)
{
    // The north-west corner of a tile, nudged inside, lies in that tile.
    const int z = 12, x = 2268, y = 1414;
    // Each corner is nudged east and south, into the tile it starts.
    EXPECT_EQ(LonToTileX(z, TileXToLon(x, z) + 1e-9), x);
    EXPECT_EQ(LatToTileY(z, TileYToLat(y, z) - 1e-9), y);
}

TEST(TileGeometry, ExtremeInputSaturatesInsteadOfOverflowing)
{
    // 2^40 columns is far beyond int, so the result stops at the largest int.
    EXPECT_EQ(LonToTileX(40, 179.0), std::numeric_limits<int>::max());
    EXPECT_EQ(LatToTileY(3, 100.0), 0); // the formula gives NaN beyond the pole
    // Truncation toward zero: -2.7 becomes -2, not -3.
    EXPECT_EQ(TruncToInt(-2.7), -2);
}

TEST(GeoDistance, HaversineInKilometres)
{
    EXPECT_EQ(GeoDistanceKm(19.1f, 48.7f, 19.1f, 48.7f), 0.0f);
    // One degree along the equator, or along a meridian, is about 111.19 km for a 6371 km earth
    // radius.
    EXPECT_NEAR(GeoDistanceKm(0, 0, 1, 0), 111.19f, 0.005f);
    EXPECT_NEAR(GeoDistanceKm(0, 0, 0, 1), 111.19f, 0.005f);
    // Bratislava to Košice, about 313 km
    EXPECT_NEAR(GeoDistanceKm(17.1077f, 48.1486f, 21.2611f, 48.7164f), 313.0f, 2.0f);
}

TEST(Extents, AnyUnsetSideMeansNoExtents)
{
    // 61440 in just the left side, or just the bottom side, is enough; four ordinary coordinates
    // are not.
    EXPECT_TRUE(IsNoExtents(NoExtents));
    EXPECT_TRUE(IsNoExtents(TRectF{61440.0f, 48.0f, 20.0f, 47.0f}));
    EXPECT_TRUE(IsNoExtents(TRectF{17.0f, 48.0f, 20.0f, 61440.0f}));
    EXPECT_FALSE(IsNoExtents(TRectF{17.0f, 48.0f, 20.0f, 47.0f}));
}

} // namespace
