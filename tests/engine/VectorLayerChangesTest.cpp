// What follows a vector layer's edits: the map passes each layer's changes on once per
// event, a marker held across a dialog is found again only while it surely lives, and the
// length of the tracks.
#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapVectorLayer.h"
#include "MarkerRef.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

class LayerChanges : public ::testing::Test {
protected:
    LayerChanges()
    {
        QObject::connect(&map, &TKxDisplayMaps::VectorLayerContentChanged,
                         [this](TMapVectorLayer *Layer) { Passed.push_back(Layer->Name); });
    }
    // The changes passed on once the events waiting now are handled.
    std::vector<QString> Deliver()
    {
        Passed.clear();
        QCoreApplication::processEvents();
        return Passed;
    }

    TKxDisplayMaps map;
    TMapVectorLayer *a = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("a"));
    TMapVectorLayer *b = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("b"));
    std::vector<QString> Passed;
};

TEST_F(LayerChanges, EachChangedLayerIsPassedOnOnceAfterTheEventThatChangedIt)
{
    for (int i = 0; i < 10000; ++i) // a reader's points
        a->AddVector(17.0f + static_cast<float>(i) * 1e-4f, 48.0f, false);
    a->AddMarker(17, 48);
    EXPECT_TRUE(Passed.empty()) << "nothing is passed on in the middle of a change";
    EXPECT_EQ(Deliver(), std::vector<QString>{QStringLiteral("a")});
    EXPECT_TRUE(Deliver().empty()) << "an unchanged layer is not passed on again";

    // Whatever a view of the layer shows: selection, clearing, the saved state.
    const std::function<void()> changes[] = {
        [&] { a->SelectAllMarkers(); },
        [&] { a->ClearVectors(); },
        [&] { a->MarkSaved(); },
        [&] { b->AddMarker(18, 49); },
    };
    for (const auto &change : changes) {
        change();
        EXPECT_EQ(Deliver().size(), 1u);
    }

    // A layer removed before its change is passed on is not passed on at all.
    a->AddMarker(17, 48);
    b->AddMarker(17, 48);
    map.Layers.Remove(a);
    EXPECT_EQ(Deliver(), std::vector<QString>{QStringLiteral("b")});
}

TEST_F(LayerChanges, AMarkerHeldAcrossADialogIsFoundOnlyWhileItSurelyLives)
{
    auto markerOf = [](TMapVectorLayer &Layer) {
        return Layer.MapMarkers[static_cast<std::size_t>(Layer.AddMarker(17, 48))].get();
    };
    TMapMarkerRecord *kept = markerOf(*a);
    const TMarkerRef ref(map.Layers, *kept);
    EXPECT_EQ(ref.Get(), kept);
    // Changes that free no marker of its layer keep it.
    a->AddMarker(18, 49);
    a->AddVector(17, 48, true);
    b->ClearMarkers();
    a->SelectAllMarkers();
    a->MoveSelected(0.1, 0.1);
    EXPECT_EQ(ref.Get(), kept);

    const std::function<void(TMapVectorLayer &)> frees[] = {
        [](TMapVectorLayer &Layer) { Layer.ClearMarkers(); },
        [](TMapVectorLayer &Layer) {
            Layer.SelectAllMarkers();
            Layer.DeleteSelected();
        },
        [](TMapVectorLayer &Layer) { Layer.RestoreContent(Layer.TakeContent()); },
        [&](TMapVectorLayer &Layer) { map.Layers.Remove(&Layer); },
    };
    for (const auto &free : frees) {
        TMapVectorLayer *layer = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("c"));
        const TMarkerRef held(map.Layers, *markerOf(*layer));
        free(*layer);
        if (map.Layers.IndexOf(layer) >= 0)
            markerOf(*layer); // a new marker, perhaps where the old one was
        EXPECT_EQ(held.Get(), nullptr);
    }
    EXPECT_EQ(TMarkerRef().Get(), nullptr);
}

TEST(TrackLength, CountsAlongEachTrackNeverAcrossItsEndNorFromNoPoint)
{
    TMapVectorLayer layer(nullptr, QStringLiteral("t"));
    EXPECT_EQ(layer.TrackDistanceKm(), 0.0);
    layer.AddVector(17, 48, false);
    layer.AddVector(17, 49, true); // about 111 km
    layer.AddVector(30, 10, false); // a new track: no leg from the end before
    layer.AddVector(30, 10.5f, false);
    layer.AddVector(0, 0, false); // a point standing for none
    layer.AddVector(30, 11, true);
    const double oneDegree = GeoDistanceKm(17, 48, 17, 49);
    const double halfDegree = GeoDistanceKm(30, 10, 30, 10.5f);
    EXPECT_NEAR(layer.TrackDistanceKm(), oneDegree + halfDegree + GeoDistanceKm(30, 10.5f, 0, 0), 1e-3);
}

} // namespace
