/*
 * Tests for reading and writing vector layer files, and for the layer's flag of unsaved work. One
 * test loads a GPX hike into a map, checks that the view moved inside the layer's extents and
 * zoomed in, then saves it, loads the copy and compares them. Another writes broken files and
 * checks that a load which throws leaves the layer's points, flags and distance, and the map's
 * centre, as they were. The last checks which operations set Modified and that saving, or loading
 * into an untouched layer, leaves it clear.
 */
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"

#include "KxError.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>
#include <QTemporaryDir>

namespace {

TEST(VectorLayerFiles, LoadingShowsTheLayerAndSavingKeepsIt)
{
    REQUIRE_TESTDATA(path, QStringLiteral("gpx/gpxpy_korita-zbevnica.gpx"));
    TKxDisplayMaps map;
    map.resize(400, 300);
    map.SetZoomRange(3, 18);
    // This view is far from the hike and zoomed out, so the checks below show that loading moved
    // and zoomed the map.
    map.SetCenter(0.1f, 0.1f, 5);
    auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("hike"));
    layer->LoadFromFile(path);
    ASSERT_FALSE(layer->MapVectors.empty());
    // TRectF is {Left, Top, Right, Bottom}, so Top is the larger latitude.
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
    // Both the last point's position and the total distance must survive a save and a load.
    EXPECT_EQ(copy->MapVectors.back()->LonLat, layer->MapVectors.back()->LonLat);
    EXPECT_FLOAT_EQ(copy->DistanceKm, layer->DistanceKm);
}

TEST(VectorLayerFiles, AFailedLoadLeavesTheLayerAndTheMapAsTheyWere)
{
    const struct {
        const char *name;
        QByteArray content;
    } files[] = {
        {"cut.osm.pbf", QByteArray("\0\0\0\x40" "abc", 7)}, // a block header longer than the file
        {"twice.osm", "<osm><node id='1' lat='1' lon='1'/><way id='5'><nd ref='1'/></way>"
                      "<node id='1' lat='2' lon='2'/></osm>"},
    };
    QTemporaryDir dir;
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        TKxDisplayMaps map;
        map.resize(400, 300);
        map.SetZoomRange(3, 18);
        // This view is what the checks at the end expect to find unchanged.
        map.SetCenter(17, 48, 12);
        auto *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("mine"));
        // One marker, a two-point track closed by an end point, and a distance are set up, so each
        // can be compared after the failed load.
        layer->AddMarker(17.1f, 48.1f);
        layer->AddVector(17.2f, 48.2f, false);
        layer->AddVector(17.3f, 48.3f, true);
        layer->DistanceKm = 3;
        // Kept to check that the very same record object is still first, not a rebuilt copy.
        const TMapVectorRecord *firstPoint = layer->MapVectors.front().get();

        const QString path = dir.filePath(QString::fromUtf8(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        EXPECT_THROW(layer->LoadFromFile(path), EKxError);

        ASSERT_EQ(layer->MapMarkers.size(), 1u);
        ASSERT_EQ(layer->MapVectors.size(), 2u);
        EXPECT_EQ(layer->MapVectors.front().get(), firstPoint);
        EXPECT_EQ(layer->MapVectors.back()->LonLat, (TPointF{17.3f, 48.3f}));
        // The load of an OSM file must not change the layer's style flags either.
        EXPECT_FALSE(layer->OSMStyle);
        EXPECT_TRUE(layer->ElevationProfile);
        EXPECT_EQ(layer->DistanceKm, 3.0f);
        EXPECT_FLOAT_EQ(map.CurrLon, 17);
        EXPECT_FLOAT_EQ(map.CurrLat, 48);
    }
}

} // namespace

namespace {
// A layer tells whether the user's work in it changed since it was loaded or saved, so
// closing the program can ask before that work is lost.
TEST(VectorLayerWork, EditsCountSelectingLoadingAndSavingDoNot)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("work.gpx"));
    // Each case gets a fresh editable layer with one marker and a three-point track, saved to the
    // shared file so it starts unmodified.
    auto prepared = [&] {
        auto layer = std::make_unique<TMapVectorLayer>(nullptr, QStringLiteral("work"));
        layer->AddMarker(17, 48);
        layer->AddVector(17, 48, false);
        layer->AddVector(17.1f, 48.1f, false);
        layer->AddVector(17.2f, 48.2f, true);
        layer->EditableTrack = true;
        layer->SaveToFile(file);
        return layer;
    };
    {
        auto layer = prepared();
        EXPECT_FALSE(layer->Modified()) << "saved";
        layer->SelectAllMarkers();
        layer->ClearSelection();
        // The area 16 to 18 by 47 to 49 covers every point, so the move below changes data.
        layer->SelectInArea(TRectF{16, 49, 18, 47}, true);
        layer->MoveSelected(0, 0.5); // something selected moves
        EXPECT_TRUE(layer->Modified());
        layer->SaveToFile(file);
        EXPECT_FALSE(layer->Modified());
    }
    const struct {
        const char *What;
        std::function<void(TMapVectorLayer &)> Edit;
        bool Counts;
    } cases[] = {
        {"select", [](TMapVectorLayer &l) { l.SelectAllMarkers(); }, false},
        {"drag with nothing selected", [](TMapVectorLayer &l) { l.MoveSelected(1, 1); }, false},
        {"add a marker", [](TMapVectorLayer &l) { l.AddMarker(17, 49); }, true},
        {"draw a point", [](TMapVectorLayer &l) { l.AddVector(17, 49, true); }, true},
        {"move a marker", [](TMapVectorLayer &l) { l.UpdateMarker(0, 17, 49); }, true},
        {"split", [](TMapVectorLayer &l) { l.TrackSplit(l.MapVectors[1].get()); }, true},
        {"delete", [](TMapVectorLayer &l) {
             l.SelectAllMarkers();
             l.DeleteSelected();
         }, true},
        {"clear", [](TMapVectorLayer &l) { l.ClearVectors(); }, true},
        {"rename a marker by hand", [](TMapVectorLayer &l) {
             // A field written directly is recorded as an edit through MarkEdited.
             l.MapMarkers[0]->Name = QStringLiteral("Hut");
             l.MarkEdited();
         }, true},
    };
    for (const auto &c : cases) {
        auto layer = prepared();
        c.Edit(*layer);
        EXPECT_EQ(layer->Modified(), c.Counts) << c.What;
    }

    // A file loaded into an untouched layer is no work of the user's; into edited work it
    // leaves the work unsaved.
    TMapVectorLayer loaded(nullptr, QStringLiteral("loaded"));
    loaded.LoadFromFile(file);
    EXPECT_FALSE(loaded.Modified());
    loaded.AddMarker(18, 48);
    loaded.LoadFromFile(file);
    EXPECT_TRUE(loaded.Modified());
    TMapVectorLayer refused(nullptr, QStringLiteral("refused"));
    // A load that throws must not mark the layer as modified.
    EXPECT_ANY_THROW(refused.LoadFromFile(folder.filePath(QStringLiteral("missing.gpx"))));
    EXPECT_FALSE(refused.Modified());
}
} // namespace
