/*
 * Keeps the done and undone edit steps of the map's vector layers with a running byte total, and
 * checks before each undo or redo that the layers a step touches are still as it left them.
 * Record, Undo and Redo each note in FSeen the edit version of every layer the step names, and
 * Applies compares those with the layers' current versions. A step moves between the two lists
 * only after it has run, and FBytes follows the change in its size. Undo and Redo first end any
 * move under way and finish with Settle.
 */
#include "EditHistory.h"

#include "KxDisplayMaps.h"
#include "MapLayers.h"
#include "MapVectorLayer.h"
#include "MoveCapture.h"

TEditHistory::TEditHistory(TMapLayers &Layers) : FLayers(Layers) {}

TEditHistory::~TEditHistory() = default;

// With no Tracks filter set, every layer is tracked; otherwise the filter decides.
bool TEditHistory::Tracked(const TMapVectorLayer &Layer) const { return !Tracks || Tracks(Layer); }

void TEditHistory::Record(std::unique_ptr<TEditStep> Step)
{
    if (!Step)
        return;
    // A new edit discards every undone step, so their bytes leave the total before the new step's
    // bytes are added.
    for (const auto &undone : FUndone)
        FBytes -= undone->Bytes();
    FUndone.clear();
    NoteLayers(*Step);
    FBytes += Step->Bytes();
    FDone.push_back(std::move(Step));
    // The newest step stays whatever it holds: the user can always take back the last edit.
    while (FBytes > MaxBytes && FDone.size() > 1)
        DropOldest();
}

void TEditHistory::DropOldest()
{
    // Record calls this only while more than one step is kept, so the newest step is never
    // dropped.
    FBytes -= FDone.front()->Bytes();
    FDone.pop_front();
}

void TEditHistory::NoteLayers(const TEditStep &Step)
{
    // Serials that no longer find a vector layer are skipped, and any version noted for them
    // earlier stays in FSeen.
    for (const std::uint64_t serial : Step.Layers())
        if (const auto *layer = dynamic_cast<const TMapVectorLayer *>(FLayers.FindSerial(serial)))
            FSeen[serial] = layer->EditVersion();
}

bool TEditHistory::Applies(const TEditStep &Step) const
{
    for (const std::uint64_t serial : Step.Layers()) {
        const auto *layer = dynamic_cast<const TMapVectorLayer *>(FLayers.FindSerial(serial));
        const auto seen = FSeen.find(serial);
        // A layer that is gone, was never noted, or was edited by other means since the step ran
        // makes the step inapplicable.
        if (layer == nullptr || seen == FSeen.end() || seen->second != layer->EditVersion())
            return false;
    }
    return true;
}

QString TEditHistory::UndoWhat() const { return FDone.empty() ? QString() : FDone.back()->What(); }

QString TEditHistory::RedoWhat() const { return FUndone.empty() ? QString() : FUndone.back()->What(); }

bool TEditHistory::Undo()
{
    EndMove();
    if (FDone.empty())
        return false;
    if (!Applies(*FDone.back())) {
        // Something else changed the layer since: no older step fits it any more.
        Clear();
        return false;
    }
    std::unique_ptr<TEditStep> step = std::move(FDone.back());
    FDone.pop_back();
    // Running a step may change its size, so its old size comes off the total and its new size
    // goes on.
    const std::size_t before = step->Bytes();
    TEditContext context{FLayers, OnLayerLeaving, OnLayersChanged};
    step->Undo(context);
    NoteLayers(*step);
    FBytes = FBytes - before + step->Bytes();
    FUndone.push_back(std::move(step));
    Settle();
    return true;
}

bool TEditHistory::Redo()
{
    EndMove();
    if (FUndone.empty())
        return false;
    if (!Applies(*FUndone.back())) {
        // A redo that no longer fits drops the whole undone list, but the done steps stay and can
        // still be undone.
        for (const auto &undone : FUndone)
            FBytes -= undone->Bytes();
        FUndone.clear();
        return false;
    }
    std::unique_ptr<TEditStep> step = std::move(FUndone.back());
    FUndone.pop_back();
    const std::size_t before = step->Bytes();
    TEditContext context{FLayers, OnLayerLeaving, OnLayersChanged};
    step->Redo(context);
    NoteLayers(*step);
    FBytes = FBytes - before + step->Bytes();
    FDone.push_back(std::move(step));
    Settle();
    return true;
}

// What an undo or redo leaves: nothing selected (the points it brought back must not be
// moved or deleted along with an older selection), and the map shows the result.
void TEditHistory::Settle()
{
    for (const auto &layer : FLayers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()))
            vectors->ClearSelection();
    FDrawStart = {};
    if (FLayers.DisplayMaps != nullptr) {
        FLayers.DisplayMaps->ForgetPoints();
        FLayers.DisplayMaps->update();
    }
    if (OnApplied)
        OnApplied();
}

void TEditHistory::Clear()
{
    FDone.clear();
    FUndone.clear();
    FBytes = 0;
    // The noted versions go with the steps they were noted for.
    FSeen.clear();
}
