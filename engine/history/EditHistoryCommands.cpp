// The edits of the user's work that become steps: each makes its change and records it.
#include "EditHistory.h"

#include "KxDisplayMaps.h"
#include "LayerSteps.h"
#include "MapLayers.h"
#include "MapVectorLayer.h"
#include "MoveCapture.h"
#include "RecordsStep.h"

#include <QCoreApplication>

namespace {
// Looks `What` up in the "EditHistory` translation context; the QT_TRANSLATE_NOOP marks at the
// call sites only let the string extractor find the texts.
QString Text(const char *What) { return QCoreApplication::translate("EditHistory", What); }

// The part of a deletion in one layer: the selected markers and, when the track is
// editable, the selected track points; a deleted end point hands its end mark to the last
// point kept of its track, or that track would run on into the next one.
TRecordsPart SelectedPart(const TMapVectorLayer &Layer)
{
    TRecordsPart part;
    part.Serial = Layer.Serial();
    // Records are left null here; ToFewer's extraction fills them in, so until then the part names
    // only indices.
    for (std::size_t i = 0; i < Layer.MapMarkers.size(); ++i)
        if (Layer.MapMarkers[i]->Selected)
            part.Markers.emplace_back(i, nullptr);
    if (!Layer.EditableTrack)
        return part;
    // lastKept is the newest unselected point of the track being walked, reset at each end mark so
    // it never reaches into another track. Example: in a track 0, 1, 2 ending at 2, selecting 1
    // and 2 gives an end mark at index 0 with Full false, which ToFewer turns on; selecting the
    // whole track gives no mark.
    const TMapVectorRecord *lastKept = nullptr;
    std::size_t lastKeptIndex = 0;
    for (std::size_t i = 0; i < Layer.MapVectors.size(); ++i) {
        const TMapVectorRecord &p = *Layer.MapVectors[i];
        if (!p.Selected) {
            lastKept = &p;
            lastKeptIndex = i;
        } else {
            part.Vectors.emplace_back(i, nullptr);
            if (p.EndOfTrack && lastKept != nullptr && !lastKept->EndOfTrack)
                part.EndMarks.push_back({lastKeptIndex, false});
        }
        if (p.EndOfTrack)
            lastKept = nullptr;
    }
    return part;
}

QString DeletionText(bool Markers, bool Points)
{
    if (Markers && Points)
        return Text(QT_TRANSLATE_NOOP("EditHistory", "delete markers and points"));
    return Markers ? Text(QT_TRANSLATE_NOOP("EditHistory", "delete markers"))
                   : Text(QT_TRANSLATE_NOOP("EditHistory", "delete points"));
}
} // namespace

void TEditHistory::DeleteSelected(const std::vector<TMapVectorLayer *> &Layers)
{
    // An open drag is recorded first, while its indices still name the points it captured; every
    // command here except StartDrawing and BeginMove starts this way.
    EndMove();
    auto step = std::make_unique<TRecordsStep>(QString(), false);
    bool markers = false;
    bool points = false;
    for (TMapVectorLayer *layer : Layers) {
        if (!Tracked(*layer)) {
            layer->DeleteSelected();
            continue;
        }
        TRecordsPart part = SelectedPart(*layer);
        if (part.Markers.empty() && part.Vectors.empty())
            continue;
        markers |= !part.Markers.empty();
        points |= !part.Vectors.empty();
        // The work state is read on both sides of the removal so undo and redo can each set theirs
        // back.
        part.WorkBefore = layer->WorkState();
        part.ToFewer(*layer);
        part.WorkAfter = layer->WorkState();
        step->Parts.push_back(std::move(part));
    }
    if (step->Parts.empty())
        return;
    // The label depends on what the loop found, so the parts move into a second step built with
    // that text; DoneIsFull false makes undo the side that puts the records back.
    auto named = std::make_unique<TRecordsStep>(DeletionText(markers, points), false);
    named->Parts = std::move(step->Parts);
    Record(std::move(named));
}

void TEditHistory::AddMarker(TMapVectorLayer &Layer, float Lon, float Lat)
{
    EndMove();
    // Read before the marker exists; the marker is added even to an untracked layer, only the step
    // is skipped.
    const std::uint64_t before = Layer.WorkState();
    const int index = Layer.AddMarker(Lon, Lat);
    if (!Tracked(Layer))
        return;
    // DoneIsFull true: the side after the step holds the marker, so undo extracts it at the index
    // AddMarker returned.
    auto step = std::make_unique<TRecordsStep>(Text(QT_TRANSLATE_NOOP("EditHistory", "add marker")), true);
    TRecordsPart part;
    part.Serial = Layer.Serial();
    part.Markers.emplace_back(static_cast<std::size_t>(index), nullptr);
    part.WorkBefore = before;
    part.WorkAfter = Layer.WorkState();
    step->Parts.push_back(std::move(part));
    Record(std::move(step));
}

void TEditHistory::StartDrawing(TMapVectorLayer &Layer)
{
    // Each call forgets the previous drawing; on an empty layer FDrawStart stays reset, so the
    // first point folds in no end mark.
    FDrawStart = {};
    FDrawSerial = Layer.Serial();
    FDrawn.clear();
    if (Layer.MapVectors.empty())
        return;
    // An open last point gets its end mark now so the new points begin a new track; Ended notes
    // that this call set it, and WorkBefore is the state before.
    const bool ended = Layer.MapVectors.back()->EndOfTrack;
    FDrawStart.Serial = Layer.Serial();
    FDrawStart.Index = Layer.MapVectors.size() - 1;
    FDrawStart.Ended = !ended;
    FDrawStart.WorkBefore = Layer.WorkState();
    if (!ended)
        Layer.VectorsEndPreviousTrack();
    // Read after the mark is set, so AddTrackPoint can tell whether anything else changed the
    // layer since.
    FDrawStart.EditVersion = Layer.EditVersion();
}

void TEditHistory::AddTrackPoint(TMapVectorLayer &Layer, float Lon, float Lat)
{
    EndMove();
    // continues: the first point since StartDrawing, on the same layer, with no other edit or
    // added point in between; then the step also takes back StartDrawing's end mark and starts
    // from the state before it.
    const bool continues = FDrawStart.Serial == Layer.Serial() && FDrawStart.EditVersion == Layer.EditVersion()
                           && FDrawStart.Index + 1 == Layer.MapVectors.size();
    const std::uint64_t before = continues ? FDrawStart.WorkBefore : Layer.WorkState();
    bool ends = continues && FDrawStart.Ended;
    std::size_t endIndex = FDrawStart.Index;
    // If the last point is open and not one drawn since StartDrawing, undo has taken away every
    // drawn point together with the end mark, so the mark is set again and this step carries it.
    if (!continues && FDrawSerial == Layer.Serial() && !Layer.MapVectors.empty()
        && !Layer.MapVectors.back()->EndOfTrack && !FDrawn.contains(Layer.MapVectors.back().get())) {
        // Every point drawn so far was undone, and with them the end of the track before:
        // the next point starts a new track all the same.
        Layer.MapVectors.back()->EndOfTrack = true;
        ends = true;
        endIndex = Layer.MapVectors.size() - 1;
    }
    const int index = Layer.AddVector(Lon, Lat, false);
    FDrawn.insert(Layer.MapVectors.back().get());
    if (!Tracked(Layer))
        return;
    auto step = std::make_unique<TRecordsStep>(Text(QT_TRANSLATE_NOOP("EditHistory", "draw point")), true);
    TRecordsPart part;
    part.Serial = Layer.Serial();
    part.Vectors.emplace_back(static_cast<std::size_t>(index), nullptr);
    // Full true: the side with the new point has the mark, and undo clears it. Example: points 0
    // to 4 with 4 open; StartDrawing marks 4, the first point lands at 5 with mark {4, true}, and
    // undoing it leaves 4 open again.
    if (ends)
        part.EndMarks.push_back({endIndex, true});
    part.WorkBefore = before;
    part.WorkAfter = Layer.WorkState();
    step->Parts.push_back(std::move(part));
    FDrawStart = {};
    Record(std::move(step));
}

void TEditHistory::SplitTrack(TMapVectorRecord &Point)
{
    EndMove();
    TMapVectorLayer *layer = Point.Layer;
    if (layer == nullptr)
        return;
    const std::size_t count = layer->MapVectors.size();
    const std::uint64_t before = layer->WorkState();
    const auto at = std::find_if(layer->MapVectors.begin(), layer->MapVectors.end(),
                                 [&Point](const auto &p) { return p.get() == &Point; });
    layer->TrackSplit(&Point);
    // An unchanged count means the split did nothing; then, as for an untracked layer, no step.
    if (layer->MapVectors.size() == count || !Tracked(*layer))
        return;
    auto step = std::make_unique<TRecordsStep>(Text(QT_TRANSLATE_NOOP("EditHistory", "split track")), true);
    TRecordsPart part;
    part.Serial = layer->Serial();
    part.Vectors.emplace_back(static_cast<std::size_t>(at - layer->MapVectors.begin()), nullptr);
    part.WorkBefore = before;
    part.WorkAfter = layer->WorkState();
    step->Parts.push_back(std::move(part));
    Record(std::move(step));
}

void TEditHistory::RenameMarker(TMapMarkerRecord &Marker, const QString &Name)
{
    EndMove();
    TMapVectorLayer *layer = Marker.Layer;
    if (layer == nullptr || Marker.Name == Name)
        return;
    auto step = std::make_unique<TRenameMarkerStep>();
    const auto at = std::find_if(layer->MapMarkers.begin(), layer->MapMarkers.end(),
                                 [&Marker](const auto &m) { return m.get() == &Marker; });
    step->Serial = layer->Serial();
    step->Index = static_cast<std::size_t>(at - layer->MapMarkers.begin());
    step->Before = Marker.Name;
    step->After = Name;
    step->WorkBefore = layer->WorkState();
    Marker.Name = Name;
    layer->MarkEdited();
    step->WorkAfter = layer->WorkState();
    // The rename is made either way; a marker not found in its layer's list, or an untracked
    // layer, only gets no step.
    if (at != layer->MapMarkers.end() && Tracked(*layer))
        Record(std::move(step));
}

void TEditHistory::ClearLayer(TMapVectorLayer &Layer)
{
    EndMove();
    if (!Tracked(Layer)) {
        Layer.ClearVectors();
        Layer.ClearMarkers();
        return;
    }
    if (Layer.MapMarkers.empty() && Layer.MapVectors.empty())
        return;
    auto step = std::make_unique<TClearLayerStep>();
    step->Serial = Layer.Serial();
    step->WorkBefore = Layer.WorkState();
    step->Held = Layer.TakeContent();
    step->WorkAfter = Layer.WorkState();
    Record(std::move(step));
}

void TEditHistory::DeleteLayer(TMapLayer &Layer)
{
    EndMove();
    auto *vectors = dynamic_cast<TMapVectorLayer *>(&Layer);
    TKxDisplayMaps *map = FLayers.DisplayMaps;
    // Non-vector and untracked layers are freed at once: listeners let go first, and the map's
    // default vector layer is cleared so it never points at a freed layer.
    if (vectors == nullptr || !Tracked(*vectors)) {
        if (OnLayerLeaving)
            OnLayerLeaving(Layer);
        if (map != nullptr && map->DefaultVectorLayer == &Layer)
            map->DefaultVectorLayer = nullptr;
        FLayers.Remove(&Layer);
        return;
    }
    auto step = std::make_unique<TDeleteLayerStep>();
    TEditContext context{FLayers, OnLayerLeaving, OnLayersChanged};
    // Take calls OnLayerLeaving and moves the layer out of the list into the step, which keeps it
    // for undo.
    step->Take(context, Layer);
    if (map != nullptr && map->DefaultVectorLayer == vectors)
        map->DefaultVectorLayer = nullptr;
    Record(std::move(step));
}

void TEditHistory::RenameLayer(TMapLayer &Layer, const QString &Name)
{
    EndMove();
    if (Layer.Name == Name)
        return;
    auto step = std::make_unique<TRenameLayerStep>();
    step->Serial = Layer.Serial();
    step->Before = Layer.Name;
    step->After = Name;
    TEditContext context{FLayers, OnLayerLeaving, OnLayersChanged};
    // The step's own Redo makes the rename, so the first change and any later redo run the same
    // code; for a layer that is not a tracked vector layer the step is dropped and the rename
    // stays.
    step->Redo(context);
    const auto *vectors = dynamic_cast<const TMapVectorLayer *>(&Layer);
    if (vectors != nullptr && Tracked(*vectors))
        Record(std::move(step));
}

void TEditHistory::BeginMove(const std::vector<TMapVectorLayer *> &Layers)
{
    FMove = std::make_unique<TMoveCapture>();
    for (const TMapVectorLayer *layer : Layers) {
        if (!Tracked(*layer))
            continue;
        TMoveCapture::TLayer captured;
        captured.Serial = layer->Serial();
        // Counts and the marker removal counter let EndMove tell whether the indices below still
        // name the same points.
        captured.MarkerCount = layer->MapMarkers.size();
        captured.VectorCount = layer->MapVectors.size();
        captured.MarkerRemovals = layer->MarkerRemovals();
        captured.WorkBefore = layer->WorkState();
        for (std::size_t i = 0; i < layer->MapMarkers.size(); ++i)
            if (layer->MapMarkers[i]->Selected)
                captured.Points.push_back({true, i, layer->MapMarkers[i]->LonLat});
        if (layer->EditableTrack)
            for (std::size_t i = 0; i < layer->MapVectors.size(); ++i)
                if (const TMapVectorRecord &p = *layer->MapVectors[i]; p.Selected && !p.Hidden)
                    captured.Points.push_back({false, i, p.LonLat});
        // Layers with nothing selected are left out; a capture with no layers still exists, and
        // EndMove then records nothing.
        if (!captured.Points.empty())
            FMove->Layers.push_back(std::move(captured));
    }
}

void TEditHistory::EndMove()
{
    // The capture is moved out first, so the drag ends even when no step results and a second call
    // returns at once.
    const std::unique_ptr<TMoveCapture> capture = std::move(FMove);
    if (!capture)
        return;
    auto step = std::make_unique<TMoveStep>();
    for (const TMoveCapture::TLayer &captured : capture->Layers) {
        // MarkerRemovals catches a marker removed and another added, which keeps the count equal.
        const auto *layer = dynamic_cast<const TMapVectorLayer *>(FLayers.FindSerial(captured.Serial));
        // Points added or freed meanwhile: the indices no longer name the same points.
        if (layer == nullptr || layer->MapMarkers.size() != captured.MarkerCount
            || layer->MapVectors.size() != captured.VectorCount || layer->MarkerRemovals() != captured.MarkerRemovals)
            continue;
        TMoveStep::TPart part;
        part.Serial = captured.Serial;
        for (const TMoveCapture::TPoint &point : captured.Points) {
            const TPointF to = point.Marker ? layer->MapMarkers[point.Index]->LonLat : layer->MapVectors[point.Index]->LonLat;
            // Exact comparison: a point dropped back where it started is no move, and a layer with
            // no moved points gets no part.
            if (to.X != point.From.X || to.Y != point.From.Y)
                part.Moves.push_back({point.Marker, point.Index, point.From, to});
        }
        if (part.Moves.empty())
            continue;
        part.WorkBefore = captured.WorkBefore;
        part.WorkAfter = layer->WorkState();
        step->Parts.push_back(std::move(part));
    }
    if (!step->Parts.empty())
        Record(std::move(step));
}
