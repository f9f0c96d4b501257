#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "MarkerRef.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Everything an undo must give back, of every layer on the map, in list order.
struct TLayerState {
    std::string Name;
    std::vector<std::tuple<float, float, std::string>> Markers;
    std::vector<std::tuple<float, float, bool>> Points;
    bool Modified = false;
    friend bool operator==(const TLayerState &, const TLayerState &) = default;
};

std::vector<TLayerState> StateOf(const TKxDisplayMaps &Map)
{
    std::vector<TLayerState> state;
    for (const auto &layer : Map.Layers) {
        const auto *vectors = dynamic_cast<const TMapVectorLayer *>(layer.get());
        if (vectors == nullptr)
            continue;
        TLayerState s{vectors->Name.toStdString(), {}, {}, vectors->Modified()};
        for (const auto &m : vectors->MapMarkers)
            s.Markers.emplace_back(m->LonLat.X, m->LonLat.Y, m->Name.toStdString());
        for (const auto &p : vectors->MapVectors)
            s.Points.emplace_back(p->LonLat.X, p->LonLat.Y, p->EndOfTrack);
        state.push_back(std::move(s));
    }
    return state;
}

bool AnythingSelected(const TKxDisplayMaps &Map)
{
    for (const auto &layer : Map.Layers)
        if (const auto *vectors = dynamic_cast<const TMapVectorLayer *>(layer.get())) {
            for (const auto &m : vectors->MapMarkers)
                if (m->Selected)
                    return true;
            for (const auto &p : vectors->MapVectors)
                if (p->Selected)
                    return true;
        }
    return false;
}

class EditHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.resize(300, 300);
        map.SetZoomRange(3, 18);
        map.SetCenter(19.0f, 48.5f, 12);
        tracks = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Tracks"));
        other = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Other"));
        tracks->EditableTrack = true;
        // Two tracks of three points, three named markers.
        for (int i = 0; i < 6; ++i)
            tracks->AddVector(19.0f + 0.01f * static_cast<float>(i), 48.5f, i == 2 || i == 5);
        for (int i = 0; i < 3; ++i)
            tracks->NewMarker(19.1f, 48.6f + 0.01f * static_cast<float>(i)).Name = QStringLiteral("m%1").arg(i);
        other->AddMarker(18.0f, 47.0f);
        tracks->MarkSaved();
        other->MarkSaved();
        map.DefaultVectorLayer = tracks;
    }

    TKxDisplayMaps map;
    TEditHistory &history = map.History;
    TMapVectorLayer *tracks = nullptr;
    TMapVectorLayer *other = nullptr;
};

using TEdit = std::function<void(TKxDisplayMaps &Map, TMapVectorLayer &Tracks)>;
struct TStepCase {
    const char *Name;
    const char *What;
    TEdit Edit;
    // The points of the first layer after the edit, where the edit itself is new code.
    std::vector<std::tuple<float, float, bool>> PointsAfter = {};
    TEdit Prepare = {}; // part of the saved state before
};

std::tuple<float, float, bool> P(int Index, bool End) { return {19.0f + 0.01f * static_cast<float>(Index), 48.5f, End}; }

// Each kind of step, from a saved state: the edit changes the records, an undo gives back
// exactly what was there (records, order, names, layers, the unsaved flag) with nothing
// selected, and a redo gives back exactly what the edit made.
TEST_F(EditHistory, EveryKindOfStepUndoesAndRedoesExactly)
{
    const std::vector<TStepCase> cases = {
        {"add marker", "add marker", [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.AddMarker(t, 19.5f, 48.5f); }},
        {"drag markers and points", "move",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) {
             t.MapMarkers[1]->Selected = true;
             t.MapVectors[2]->Selected = true;
             t.MapVectors[3]->Selected = true;
             m.History.BeginMove({&t});
             for (int i = 0; i < 5; ++i)
                 t.MoveSelected(0.001, -0.002);
             m.History.EndMove();
         }},
        {"rename marker", "rename marker",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.RenameMarker(*t.MapMarkers[2], QStringLiteral("Hut")); }},
        {"delete markers", "delete markers",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) {
             t.MapMarkers[0]->Selected = t.MapMarkers[2]->Selected = true;
             m.History.DeleteSelected({&t});
         }},
        {"delete points with a track's end", "delete points",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) {
             t.MapVectors[0]->Selected = t.MapVectors[2]->Selected = t.MapVectors[4]->Selected = true;
             m.History.DeleteSelected({&t});
         },
         {P(1, true), P(3, false), P(5, true)}},
        {"delete markers and points", "delete markers and points",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) {
             t.MapMarkers[1]->Selected = t.MapVectors[5]->Selected = true;
             m.History.DeleteSelected({&t});
         }},
        {"draw a point after an open track", "draw point",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) {
             m.History.StartDrawing(t); // ends the open track
             m.History.AddTrackPoint(t, 19.2f, 48.4f);
         },
         {P(0, false), P(1, false), P(2, true), P(3, false), P(4, false), P(5, true), {19.2f, 48.4f, false}},
         [](TKxDisplayMaps &, TMapVectorLayer &t) {
             t.MapVectors.back()->EndOfTrack = false;
             t.MarkEdited();
             t.MarkSaved();
         }},
        {"split track", "split track",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.SplitTrack(*t.MapVectors[4]); },
         {P(0, false), P(1, false), P(2, true), P(3, false), P(4, true), P(4, false), P(5, true)}},
        {"clear layer", "clear layer", [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.ClearLayer(t); }},
        {"delete layer", "delete layer", [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.DeleteLayer(t); }},
        {"rename layer", "rename layer",
         [](TKxDisplayMaps &m, TMapVectorLayer &t) { m.History.RenameLayer(t, QStringLiteral("Walks")); }},
    };
    for (const TStepCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        map.History.Clear();
        map.Layers.Clear();
        SetUp();
        const std::uint64_t serial = tracks->Serial();
        if (c.Prepare)
            c.Prepare(map, *tracks);
        const std::vector<TLayerState> before = StateOf(map);
        c.Edit(map, *tracks);
        ASSERT_EQ(history.UndoCount(), 1u);
        EXPECT_EQ(history.UndoWhat().toStdString(), c.What);
        const std::vector<TLayerState> after = StateOf(map);
        if (!c.PointsAfter.empty()) {
            EXPECT_EQ(after[0].Points, c.PointsAfter);
        }
        EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const TLayerState &s) { return s.Modified; })
                    || std::string(c.What) == "rename layer" || std::string(c.What) == "delete layer");

        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(StateOf(map), before);
        EXPECT_FALSE(AnythingSelected(map));
        EXPECT_EQ(history.RedoWhat().toStdString(), c.What);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(StateOf(map), after);
        EXPECT_FALSE(AnythingSelected(map));
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(StateOf(map), before);

        // The state before is the saved one the fixture made: every layer back, in order.
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0].Name, "Tracks");
        EXPECT_EQ(before[1].Name, "Other");
        EXPECT_FALSE(before[0].Modified) << "undone back to the saved state";
        EXPECT_NE(before, after);
        EXPECT_NE(map.Layers.FindSerial(serial), nullptr);
    }
}

TEST_F(EditHistory, TheUnsavedFlagFollowsUndoAndRedoAroundASave)
{
    history.AddMarker(*tracks, 19.5f, 48.5f);
    tracks->MarkSaved(); // saved with the new marker
    history.AddMarker(*tracks, 19.6f, 48.5f);
    EXPECT_TRUE(tracks->Modified());
    history.Undo();
    EXPECT_FALSE(tracks->Modified()) << "back at the saved state";
    history.Undo();
    EXPECT_TRUE(tracks->Modified()) << "before the saved state";
    history.Redo();
    EXPECT_FALSE(tracks->Modified());
    history.Redo();
    EXPECT_TRUE(tracks->Modified());
}

// Resident memory of the process, in bytes.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// Deleting 10 of 1,000,000 points holds those 10 points, not a copy of the layer (which
// takes 48 MB and more).
TEST_F(EditHistory, AStepOnALargeLayerHoldsOnlyWhatItChanged)
{
    constexpr std::size_t count = 1'000'000;
    auto *large = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("Large"));
    large->EditableTrack = true;
    large->ReserveVectors(count);
    for (std::size_t i = 0; i < count; ++i)
        large->NewVector(17.0f + static_cast<float>(i) * 1e-6f, 48.0f, i + 1 == count);
    std::vector<const TMapVectorRecord *> records;
    for (const auto &p : large->MapVectors)
        records.push_back(p.get());
    for (std::size_t i = 0; i < 10; ++i)
        large->MapVectors[i * 99'991]->Selected = true;

    const std::size_t residentBefore = ResidentBytes();
    history.DeleteSelected({large});
    const std::size_t grown = ResidentBytes() - std::min(residentBefore, ResidentBytes());
    ASSERT_EQ(large->MapVectors.size(), count - 10);
    EXPECT_LT(history.Bytes(), std::size_t{4096});
    EXPECT_LT(grown, std::size_t{4} << 20);

    history.Undo();
    ASSERT_EQ(large->MapVectors.size(), count);
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(large->MapVectors[i].get(), records[i]) << "the same records at the same places, at " << i;
    history.Redo();
    EXPECT_EQ(large->MapVectors.size(), count - 10);
    EXPECT_EQ(large->MapVectors[0].get(), records[1]);
}

TEST_F(EditHistory, KeepsAHundredStepsAndDropsTheOldestBeyondItsMemory)
{
    for (int i = 0; i < 150; ++i)
        history.AddMarker(*other, 18.0f, 47.0f + 0.001f * static_cast<float>(i));
    EXPECT_EQ(history.UndoCount(), 150u);

    history.Clear();
    history.MaxBytes = 16 * 1024;
    for (int i = 0; i < 150; ++i)
        history.AddMarker(*other, 18.0f, 47.0f + 0.001f * static_cast<float>(i));
    EXPECT_LE(history.Bytes(), history.MaxBytes);
    const std::size_t kept = history.UndoCount();
    EXPECT_GT(kept, 10u);
    EXPECT_LT(kept, 150u);
    while (history.Undo()) {
    }
    // The oldest steps are gone: their markers stay.
    EXPECT_EQ(other->MapMarkers.size(), 1u + 150u + 150u - kept);
    EXPECT_FLOAT_EQ(other->MapMarkers.back()->LonLat.Y, 47.0f + 0.001f * static_cast<float>(149 - kept));

    // One step larger than the whole bound is still kept: the last edit can always be undone.
    history.MaxBytes = 1;
    tracks->MapMarkers[0]->Selected = true;
    history.DeleteSelected({tracks});
    EXPECT_EQ(history.UndoCount(), 1u);
}

// Undo frees nothing it may need again, and whatever pointed at records or a layer that an
// undo takes away lets go: the point under the pointer, the click zones, a marker held for a
// dialog, the layer new points go to.
TEST_F(EditHistory, NothingPointsAtWhatAnUndoTookAway)
{
    history.AddMarker(*tracks, 19.0f, 48.5f);
    TMapMarkerRecord &added = *tracks->MapMarkers.back();
    map.HoverMarker = &added;
    map.AddClickZone({0, 0, 10, 10}, &added);
    const TMarkerRef held(map.Layers, added);
    history.Undo();
    EXPECT_EQ(map.HoverMarker, nullptr);
    EXPECT_EQ(map.ClickZonesCount, 0);
    EXPECT_EQ(held.Get(), nullptr);

    history.Redo();
    history.DeleteLayer(*tracks);
    EXPECT_EQ(map.DefaultVectorLayer, nullptr);
    EXPECT_EQ(map.Layers.Count(), 1);
}

// Code that changes a layer outside the history leaves indices that no longer fit: the
// history then applies none of its older steps.
TEST_F(EditHistory, AStepNeverAppliesToALayerChangedBehindIt)
{
    tracks->MapVectors[1]->Selected = true;
    history.DeleteSelected({tracks});
    tracks->AddVector(20.0f, 49.0f, false);
    const std::vector<TLayerState> changed = StateOf(map);
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(StateOf(map), changed);
    EXPECT_FALSE(history.CanUndo());
}

// Through the map's input: a drag of many moves is one step, a delete of a selection one,
// each point drawn one.
TEST_F(EditHistory, OneDragOneDeleteAndEachDrawnPointAreOneStepEach)
{
    map.show();
    (void)map.grab();
    auto send = [this](QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, map.mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&map, &event);
    };
    TPointF at;
    map.ViewTransform().PxToLonLat(150, 150, at);
    tracks->MapMarkers[0]->LonLat = at;
    tracks->MarkEdited();
    (void)map.grab();
    const std::vector<TLayerState> before = StateOf(map);

    send(QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::NoButton);
    ASSERT_NE(map.HoverMarker, nullptr);
    send(QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        send(QEvent::MouseMove, {150.0 + 3 * i, 150.0 + i}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {180, 160}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.UndoWhat(), QStringLiteral("move"));

    map.SelectAllMarkers();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&map, &del);
    EXPECT_TRUE(tracks->MapMarkers.empty());
    EXPECT_EQ(history.UndoCount(), 2u);

    map.DrawMode(true);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::MouseButtonPress, {50.0 + 20 * i, 50}, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {50.0 + 20 * i, 50}, Qt::LeftButton, Qt::NoButton);
    }
    map.DrawMode(false);
    EXPECT_EQ(history.UndoCount(), 5u);

    while (history.Undo()) {
    }
    EXPECT_EQ(StateOf(map), before);
}

} // namespace

namespace {
// Drawing goes on after its points were undone: the next point still starts a new track,
// never one joined to the track before.
TEST_F(EditHistory, DrawingAfterUndoingEveryDrawnPointStartsANewTrackAgain)
{
    tracks->MapVectors.back()->EndOfTrack = false; // an open track
    tracks->MarkSaved();
    history.StartDrawing(*tracks);
    history.AddTrackPoint(*tracks, 19.2f, 48.4f);
    history.AddTrackPoint(*tracks, 19.3f, 48.4f);
    history.Undo();
    history.Undo();
    EXPECT_FALSE(tracks->MapVectors.back()->EndOfTrack);
    EXPECT_FALSE(tracks->Modified());
    history.AddTrackPoint(*tracks, 19.4f, 48.4f);
    ASSERT_EQ(tracks->MapVectors.size(), 7u);
    EXPECT_TRUE(tracks->MapVectors[5]->EndOfTrack) << "the track before ends";
    history.AddTrackPoint(*tracks, 19.5f, 48.4f);
    EXPECT_FALSE(tracks->MapVectors[6]->EndOfTrack) << "the drawn points form one track";
    history.Undo();
    history.Undo();
    EXPECT_FALSE(tracks->MapVectors.back()->EndOfTrack);
    EXPECT_FALSE(tracks->Modified());
}
} // namespace
