/*
 * Fixes the numeric values of the map enumerations, the defaults of marker and vector point
 * records, the equality and hashing of tile keys, and the behaviour of the parse option set. Each
 * ordinal is checked one by one, so reordering or inserting an enumerator fails here rather than
 * passing unnoticed.
 */
#include "MapRecords.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(MapRecords, EnumerationOrdinalsAreFixed)
{
    EXPECT_EQ(static_cast<int>(TMapLayerType::mtlNone), 0);
    EXPECT_EQ(static_cast<int>(TMapLayerType::mltVector), 1);
    EXPECT_EQ(static_cast<int>(TMapLayerType::mltTile), 2);
    EXPECT_EQ(static_cast<int>(TMapLayerType::mtlWMS), 3);
    EXPECT_EQ(static_cast<int>(TMapLayerType::mtlMbTiles), 4);
    EXPECT_EQ(static_cast<int>(TMapTileLoadedState::mtlsNotLoaded), 0);
    EXPECT_EQ(static_cast<int>(TMapTileLoadedState::mtlsCacheBlank), 1);
    EXPECT_EQ(static_cast<int>(TMapTileLoadedState::mtlsCache), 2);
    EXPECT_EQ(static_cast<int>(TMapTileLoadedState::mtlsOnline), 3);
    EXPECT_EQ(static_cast<int>(TMapPointType::mptVectorPoint), 1);
    EXPECT_EQ(static_cast<int>(TMapMoveType::mmtMap), 0);
    EXPECT_EQ(static_cast<int>(TMapMoveType::mmtMarker), 1);
    EXPECT_EQ(static_cast<int>(TMapMoveType::mmtAreaSelect), 2);
    EXPECT_EQ(static_cast<int>(TMapMoveType::mmtDrawLine), 3);
    EXPECT_EQ(static_cast<int>(TMapTrackColor::mtcAuto), 0);
    EXPECT_EQ(static_cast<int>(TMapTrackColor::mtcOSM), 1);
    EXPECT_EQ(static_cast<int>(TMapTrackColor::mtcFixed), 2);
}

TEST(MapRecords, PointsKnowTheirKind)
{
    // Both records are default-built, so these checks cover only the defaults: the kind tag,
    // EndOfTrack false, and zero elevation and time.
    const TMapMarkerRecord marker;
    const TMapVectorRecord vector;
    EXPECT_EQ(marker.Typ, TMapPointType::mptMarker);
    EXPECT_EQ(vector.Typ, TMapPointType::mptVectorPoint);
    EXPECT_FALSE(vector.EndOfTrack);
    EXPECT_EQ(marker.Ele, 0.0f);
    EXPECT_EQ(marker.Time, 0.0);
}

TEST(MapRecords, TileKeysCompareByAllThreeFields)
{
    // The duplicate collapses, while swapping x and y or changing the zoom makes a new key, so 4
    // inserts leave 3.
    std::unordered_set<TMapTileRecord, TMapTileRecordHash> keys;
    keys.insert({283, 176, 9});
    keys.insert({283, 176, 9});
    keys.insert({176, 283, 9});
    keys.insert({283, 176, 10});
    EXPECT_EQ(keys.size(), 3u);
}

TEST(MapRecords, OptionSetsHoldOrdinalZero)
{
    TMapParseOptions options;
    // An empty set must not report the option, and after one Include the set must equal one built
    // from that option alone.
    EXPECT_FALSE(options.Contains(TMapParseOption::mpoDontLocate));
    options.Include(TMapParseOption::mpoDontLocate);
    EXPECT_TRUE(options.Contains(TMapParseOption::mpoDontLocate));
    EXPECT_EQ(options, TMapParseOptions{TMapParseOption::mpoDontLocate});
}

} // namespace
