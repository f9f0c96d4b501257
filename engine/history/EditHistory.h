#pragma once

#include "EditStep.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TMapLayer;
class TMapLayers;
class TMapMarkerRecord;
class TMapVectorLayer;
class TMapVectorRecord;
struct TMoveCapture;

// The undo and redo history of the user's edits of one map's vector layers. The edits that
// are steps go through the commands below, which change the layers and record what they
// changed; the history keeps at least the newest step and, beyond it, as many as fit in
// MaxBytes, dropping the oldest first.
//
// A step applies only to layers that still hold what the history last left in them: a
// layer changed outside the history (or gone) ends every older step that touches it, so no
// step ever puts records back by indices that no longer fit.
class TEditHistory {
public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t{256} << 20;

    explicit TEditHistory(TMapLayers &Layers);
    ~TEditHistory();
    TEditHistory(const TEditHistory &) = delete;
    TEditHistory &operator=(const TEditHistory &) = delete;

    std::size_t MaxBytes = DefaultMaxBytes;
    // Whether edits of the layer are steps; unset, every vector layer's are.
    std::function<bool(const TMapVectorLayer &Layer)> Tracks;
    // Before a layer leaves the map (deleted, or its deletion redone): pointers to it let go.
    std::function<void(TMapLayer &Layer)> OnLayerLeaving;
    // After an undo or redo put a layer back into the list or took one out.
    std::function<void()> OnLayersChanged;
    // After every undo or redo (the map repaints).
    std::function<void()> OnApplied;

    bool Tracked(const TMapVectorLayer &Layer) const;
    // Takes a step whose change is already made.
    void Record(std::unique_ptr<TEditStep> Step);
    bool CanUndo() const { return !FDone.empty(); }
    bool CanRedo() const { return !FUndone.empty(); }
    QString UndoWhat() const;
    QString RedoWhat() const;
    // False when there was nothing to undo or redo. Both clear every layer's selection.
    bool Undo();
    bool Redo();
    void Clear();
    std::size_t UndoCount() const { return FDone.size(); }
    std::size_t RedoCount() const { return FUndone.size(); }
    std::size_t Bytes() const { return FBytes; }

    // --- the edits that are steps (EditHistoryCommands.cpp) ---
    // The selected markers and editable track points of these layers, as one step.
    void DeleteSelected(const std::vector<TMapVectorLayer *> &Layers);
    void AddMarker(TMapVectorLayer &Layer, float Lon, float Lat);
    // Drawing: the first point after StartDrawing also takes back the end of the track
    // before it, which StartDrawing set.
    void StartDrawing(TMapVectorLayer &Layer);
    void AddTrackPoint(TMapVectorLayer &Layer, float Lon, float Lat);
    void SplitTrack(TMapVectorRecord &Point);
    void RenameMarker(TMapMarkerRecord &Marker, const QString &Name);
    void ClearLayer(TMapVectorLayer &Layer);
    // A tracked vector layer is kept by its step; any other layer is freed.
    void DeleteLayer(TMapLayer &Layer);
    void RenameLayer(TMapLayer &Layer, const QString &Name);
    // A drag: the places of the selected points at its start, then one step for all it
    // moved. Undo and Redo end a drag still open first.
    void BeginMove(const std::vector<TMapVectorLayer *> &Layers);
    void EndMove();

private:
    bool Applies(const TEditStep &Step) const;
    void NoteLayers(const TEditStep &Step);
    void Settle();
    void DropOldest();

    TMapLayers &FLayers;
    std::deque<std::unique_ptr<TEditStep>> FDone; // oldest first
    std::vector<std::unique_ptr<TEditStep>> FUndone; // the next to redo last
    std::size_t FBytes = 0;
    // The edit version each touched layer had when the history last changed it.
    std::unordered_map<std::uint64_t, std::uint64_t> FSeen;
    std::unique_ptr<TMoveCapture> FMove;
    // The layer whose track StartDrawing ended: serial, the point's index, the work before.
    struct TDrawStart {
        std::uint64_t Serial = 0;
        std::size_t Index = 0;
        bool Ended = false; // StartDrawing set the end mark
        std::uint64_t WorkBefore = 0;
        std::uint64_t EditVersion = 0;
    } FDrawStart;
    // The layer drawn into since StartDrawing, and the points drawn (compared, never followed):
    // once undo took them all away, the next point starts a new track again.
    std::uint64_t FDrawSerial = 0;
    std::unordered_set<const void *> FDrawn;
};
