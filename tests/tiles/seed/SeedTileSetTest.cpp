// Which tiles a download takes: hand-counted areas and corridors, at the zoom edges and
// across the antimeridian.
#include "SeedRules.h"
#include "SeedTileSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Tiles = std::vector<TSeedTile>;

// Formats tiles as "z/x/y " for failure messages.
std::string Show(const Tiles &tiles)
{
    std::string text;
    for (const TSeedTile &t : tiles)
        text += std::to_string(t.Z) + "/" + std::to_string(t.X) + "/" + std::to_string(t.Y) + " ";
    return text;
}

// The arguments are west, south, east, north, so a west edge greater than east crosses the
// antimeridian.
TSeedArea Box(double west, double south, double east, double north) { return {west, south, east, north}; }

// A corridor has only a track and a width in km, with no box.
TSeedArea Corridor(std::vector<TLonLat> track, double km)
{
    TSeedArea area;
    area.Track = std::move(track);
    area.CorridorKm = km;
    return area;
}

TEST(SeedTileSet, TakesTheHandCountedTilesOfAreasAndCorridors)
{
    struct Case {
        const char *name;
        TSeedArea area;
        int from, to;
        Tiles expected;
    };
    // Within a zoom, tiles are listed by rows from the north, and within each row by rising
    // column. For example, the box across the antimeridian at zoom 2 lists column 0 before column
    // 3, even though 3 lies west. An edge exactly on a tile border, such as 0° or 90° at zoom 2,
    // takes no neighbour. A {NAN, NAN} point ends one track and starts the next.
    const std::vector<Case> cases = {
        {"zoom 0 is one tile", Box(10, 10, 11, 11), 0, 0, {{0, 0, 0}}},
        {"a small box inside one tile", Box(0.1, 0.1, 0.2, 0.2), 1, 1, {{1, 1, 0}}},
        {"the whole world at zooms 0 and 1", Box(-180, -90, 180, 90), 0, 1,
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}},
        {"edges on tile borders take no neighbour", Box(0, -45, 90, 0), 2, 2, {{2, 2, 2}}},
        {"a box across the antimeridian", Box(170, -10, -170, 10), 2, 2, {{2, 0, 1}, {2, 3, 1}, {2, 0, 2}, {2, 3, 2}}},
        {"a box touching the antimeridian from the west", Box(135, 1, 180, 2), 3, 3, {{3, 7, 3}}},
        {"zooms run in order, rows from the north", Box(91, -1, 179, 1), 2, 3,
         {{2, 3, 1}, {2, 3, 2}, {3, 6, 3}, {3, 7, 3}, {3, 6, 4}, {3, 7, 4}}},
        {"a corridor along the equator covers both rows beside it", Corridor({{1, 0}, {3, 0}}, 2), 8, 8,
         {{8, 128, 127}, {8, 129, 127}, {8, 130, 127}, {8, 128, 128}, {8, 129, 128}, {8, 130, 128}}},
        {"a corridor across the antimeridian goes the short way", Corridor({{179.5, 0.5}, {-179.5, 0.5}}, 2), 3, 3,
         {{3, 0, 3}, {3, 7, 3}}},
        {"two tracks are not joined", Corridor({{1, 0}, {1.1, 0}, {NAN, NAN}, {30, 0}, {30.1, 0}}, 2), 5, 5,
         {{5, 16, 15}, {5, 18, 15}, {5, 16, 16}, {5, 18, 16}}},
        {"a narrow corridor inside one tile", Corridor({{10.2, 45.2}, {10.3, 45.3}}, 1), 5, 5, {{5, 16, 11}}},
        {"a wide corridor reaches the next column", Corridor({{1.4, 0.7}}, 100), 8, 8, {{8, 128, 127}, {8, 129, 127}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SeedRules::MaxTiles is the same limit a real download uses.
        const auto tiles = SeedTiles(c.area, c.from, c.to, SeedRules::MaxTiles);
        ASSERT_TRUE(tiles);
        EXPECT_EQ(*tiles, c.expected) << Show(*tiles);
    }
}

TEST(SeedTileSet, GivesUpAboveTheLimitWithoutListingEveryTile)
{
    // The world has 87,381 tiles at zooms 0..8 and 349,525 at 0..9.
    const auto upTo8 = SeedTiles(Box(-180, -90, 180, 90), 0, 8, SeedRules::MaxTiles);
    ASSERT_TRUE(upTo8);
    EXPECT_EQ(upTo8->size(), 87381u);
    // 1 + 4 + … + 4^9 = 349,525 is over the limit, so there is no list at all.
    EXPECT_FALSE(SeedTiles(Box(-180, -90, 180, 90), 0, 9, SeedRules::MaxTiles));
    // The whole world at zoom 30 is 4^30 tiles. The message expects an answer without walking
    // them, so the count is found before any tile is listed.
    EXPECT_FALSE(SeedTiles(Box(-180, -90, 180, 90), 30, 30, SeedRules::MaxTiles)) << "answers at once";
    // A 90° corridor at zoom 18 is over the limit too.
    EXPECT_FALSE(SeedTiles(Corridor({{0, 0}, {90, 0}}, 50), 18, 18, SeedRules::MaxTiles));
}

TEST(SeedTileSet, BadInputGivesNoTiles)
{
    // A NaN edge, a zoom range running backwards (5 to 3), or an absurd coordinate each give an
    // empty list, not the missing result that means "too many".
    EXPECT_TRUE(SeedTiles(Box(std::nan(""), 0, 1, 1), 0, 3, 100)->empty());
    EXPECT_TRUE(SeedTiles(Box(0, 0, 1, 1), 5, 3, 100)->empty());
    EXPECT_TRUE(SeedTiles(Corridor({{0, 0}, {1e300, 0}}, 2), 0, 3, 100)->empty());
}

} // namespace
