/*
 * Moves records between a layer's lists and the parts of a step without copying them. ToFewer sets
 * the differing end marks while the indices still name the fuller list, then extracts the held
 * records; ToFull inserts them back and then sets the fuller side's marks. TRecordsStep runs every
 * part in the direction its DoneIsFull flag gives and then restores the work state recorded for
 * that side.
 */
#include "RecordsStep.h"

#include "LayerRecords.h"
#include "MapLayers.h"
#include "MapVectorLayer.h"

#include <algorithm>

namespace {
// Puts the held records back at their indices: one pass from the end, in place.
template <typename T>
void InsertHeld(std::vector<std::unique_ptr<T>> &List, std::vector<std::pair<std::size_t, std::unique_ptr<T>>> &Held)
{
    // Held must be ascending and index the fuller list. Example: [a,b,c] with held {1:x, 3:y}
    // grows to five, and the walk from the end writes c, y, b, x, stopping once all are placed:
    // [a,x,b,y,c].
    if (Held.empty())
        return;
    const std::size_t oldCount = List.size();
    List.resize(oldCount + Held.size());
    std::size_t read = oldCount;
    std::size_t held = Held.size();
    for (std::size_t write = List.size(); write-- > 0 && held > 0;) {
        if (Held[held - 1].first == write) {
            List[write] = std::move(Held[--held].second);
            // Records come back unselected.
            List[write]->Selected = false;
        } else {
            List[write] = std::move(List[--read]);
        }
    }
}

// Takes the records at the held indices out of the list: one pass, in place.
template <typename T>
void ExtractHeld(std::vector<std::unique_ptr<T>> &List, std::vector<std::pair<std::size_t, std::unique_ptr<T>>> &Held)
{
    if (Held.empty())
        return;
    // Records before the first held index stay put. Example: [a,x,b,y,c] with held indices 1 and 3
    // takes x and y and closes up to [a,b,c].
    std::size_t write = Held.front().first;
    std::size_t held = 0;
    for (std::size_t read = write; read < List.size(); ++read) {
        if (held < Held.size() && Held[held].first == read)
            Held[held++].second = std::move(List[read]);
        else
            List[write++] = std::move(List[read]);
    }
    List.resize(write);
}
} // namespace

void TRecordsPart::ToFull(TMapVectorLayer &Layer)
{
    // Read before inserting, since InsertHeld leaves the held pointers empty; a new part holds
    // none yet.
    const bool hidden = std::any_of(Vectors.begin(), Vectors.end(), [](const auto &v) { return v.second && v.second->Hidden; });
    InsertHeld(Layer.MapMarkers, Markers);
    InsertHeld(Layer.MapVectors, Vectors);
    // Set after the insert because the indices name the fuller list.
    for (const TEndMark &mark : EndMarks)
        Layer.MapVectors[mark.Index]->EndOfTrack = mark.Full;
    if (hidden)
        TLayerRecords::HiddenPointsBack(Layer);
    Layer.MarkEdited();
}

void TRecordsPart::ToFewer(TMapVectorLayer &Layer)
{
    // Before extraction, while the indices still name the fuller list; the layer also forgets its
    // painted points before any record leaves.
    for (const TEndMark &mark : EndMarks)
        Layer.MapVectors[mark.Index]->EndOfTrack = !mark.Full;
    TLayerRecords::RecordsLeaving(Layer, !Markers.empty());
    ExtractHeld(Layer.MapMarkers, Markers);
    ExtractHeld(Layer.MapVectors, Vectors);
    Layer.MarkEdited();
}

std::size_t TRecordsPart::Bytes() const
{
    std::size_t bytes = sizeof(*this) + EndMarks.size() * sizeof(TEndMark);
    // Vectors count whether held or not; a marker's name counts only while it is held.
    bytes += Vectors.size() * (sizeof(Vectors[0]) + sizeof(TMapVectorRecord));
    for (const auto &[index, marker] : Markers)
        bytes += sizeof(Markers[0]) + sizeof(TMapMarkerRecord) + (marker ? marker->Name.size() * sizeof(QChar) : 0);
    return bytes;
}

std::vector<std::uint64_t> TRecordsStep::Layers() const
{
    std::vector<std::uint64_t> serials;
    for (const TRecordsPart &part : Parts)
        serials.push_back(part.Serial);
    return serials;
}

void TRecordsStep::Apply(TEditContext &Context, bool ToFull, bool Undoing)
{
    for (TRecordsPart &part : Parts)
        if (auto *layer = dynamic_cast<TMapVectorLayer *>(Context.Layers.FindSerial(part.Serial))) {
            if (ToFull)
                part.ToFull(*layer);
            else
                part.ToFewer(*layer);
            layer->RestoreWorkState(Undoing ? part.WorkBefore : part.WorkAfter);
        }
}

// A deletion (DoneIsFull false) undoes to the full side; an addition undoes to the fewer.
void TRecordsStep::Undo(TEditContext &Context) { Apply(Context, !FDoneIsFull, true); }

void TRecordsStep::Redo(TEditContext &Context) { Apply(Context, FDoneIsFull, false); }

std::size_t TRecordsStep::Bytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const TRecordsPart &part : Parts)
        bytes += part.Bytes();
    return bytes;
}
