#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"

#include "TestData.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(VectorLayerFiles, LoadingShowsTheLayerAndSavingKeepsIt)
{
    REQUIRE_TESTDATA(path, QStringLiteral("gpx/gpxpy_korita-zbevnica.gpx"));
    TKxDisplayMaps map;
    map.resize(400, 300);
    map.SetZoomRange(3, 18);
    map.SetCenter(0.1f, 0.1f, 5);
    auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("hike"));
    layer->LoadFromFile(path);
    ASSERT_FALSE(layer->MapVectors.empty());
    const TRectF extents = layer->GetExtents();
    EXPECT_GT(map.CurrLon, extents.Left);
    EXPECT_LT(map.CurrLon, extents.Right);
    EXPECT_GT(map.CurrLat, extents.Bottom);
    EXPECT_LT(map.CurrLat, extents.Top);
    EXPECT_GE(map.CurrZoomInt(), 10); // a 15 km hike fills the view, not a country

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("copy.gpx"));
    layer->SaveToFile(saved);
    auto *copy = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("copy"));
    copy->LoadFromFile(saved);
    ASSERT_EQ(copy->MapVectors.size(), layer->MapVectors.size());
    ASSERT_EQ(copy->MapMarkers.size(), layer->MapMarkers.size());
    EXPECT_EQ(copy->MapVectors.back()->LonLat, layer->MapVectors.back()->LonLat);
    EXPECT_FLOAT_EQ(copy->DistanceKm, layer->DistanceKm);
}

} // namespace
