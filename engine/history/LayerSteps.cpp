/*
 * Carries out the steps that change a layer as a whole or change its records in place: moves,
 * marker and layer renames, clears and layer deletions. Each finds its layer by serial through the
 * context at undo or redo time, so a layer no longer in the list makes it do nothing. The steps
 * that touch records end by setting the layer's work state to the one recorded for that side.
 * ContentBytes and the Bytes methods give the sizes the history weighs against its byte limit.
 */
#include "LayerSteps.h"

#include "MapLayers.h"
#include "MapVectorLayer.h"

#include <QCoreApplication>

namespace {
TMapVectorLayer *VectorLayer(TEditContext &Context, std::uint64_t Serial)
{
    // Null when no layer has the serial or the one found is not a vector layer.
    return dynamic_cast<TMapVectorLayer *>(Context.Layers.FindSerial(Serial));
}
} // namespace

std::size_t ContentBytes(const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers,
                         const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors)
{
    // An estimate: the pointer arrays by capacity, one record per vector and per marker, and each
    // marker's name by its characters; a marker named "A1" adds sizeof(TMapMarkerRecord) plus 4
    // bytes.
    std::size_t bytes = Vectors.capacity() * sizeof(Vectors[0]) + Vectors.size() * sizeof(TMapVectorRecord);
    bytes += Markers.capacity() * sizeof(Markers[0]);
    for (const auto &marker : Markers)
        bytes += sizeof(TMapMarkerRecord) + static_cast<std::size_t>(marker->Name.size()) * sizeof(QChar);
    return bytes;
}

std::vector<std::uint64_t> TMoveStep::Layers() const
{
    std::vector<std::uint64_t> serials;
    for (const TPart &part : Parts)
        serials.push_back(part.Serial);
    return serials;
}

void TMoveStep::Apply(TEditContext &Context, bool Undoing)
{
    for (const TPart &part : Parts)
        if (TMapVectorLayer *layer = VectorLayer(Context, part.Serial)) {
            for (const TMove &move : part.Moves) {
                // Indices are used unchecked: the history runs a step only on layers that still
                // hold what it left there.
                TMapPointRecord &point = move.Marker ? static_cast<TMapPointRecord &>(*layer->MapMarkers[move.Index])
                                                     : *layer->MapVectors[move.Index];
                point.LonLat = Undoing ? move.From : move.To;
            }
            // RestoreWorkState runs after MarkEdited, so the layer ends with the work state
            // recorded for this side.
            layer->MarkEdited();
            layer->RestoreWorkState(Undoing ? part.WorkBefore : part.WorkAfter);
        }
}

std::size_t TMoveStep::Bytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const TPart &part : Parts)
        bytes += sizeof(part) + part.Moves.capacity() * sizeof(TMove);
    return bytes;
}

QString TMoveStep::What() const { return QCoreApplication::translate("EditHistory", "move"); }

void TRenameMarkerStep::Apply(TEditContext &Context, bool Undoing)
{
    TMapVectorLayer *layer = VectorLayer(Context, Serial);
    // Unlike the move, the index is checked; a missing layer or marker makes the step do nothing.
    if (layer == nullptr || Index >= layer->MapMarkers.size())
        return;
    layer->MapMarkers[Index]->Name = Undoing ? Before : After;
    layer->MarkEdited();
    layer->RestoreWorkState(Undoing ? WorkBefore : WorkAfter);
}

std::size_t TRenameMarkerStep::Bytes() const
{
    return sizeof(*this) + static_cast<std::size_t>(Before.size() + After.size()) * sizeof(QChar);
}

QString TRenameMarkerStep::What() const { return QCoreApplication::translate("EditHistory", "rename marker"); }

void TClearLayerStep::Undo(TEditContext &Context)
{
    if (TMapVectorLayer *layer = VectorLayer(Context, Serial)) {
        // The records go back and Held is reset to an empty value; redo takes them again.
        layer->RestoreContent(std::move(Held));
        Held = {};
        layer->RestoreWorkState(WorkBefore);
    }
}

void TClearLayerStep::Redo(TEditContext &Context)
{
    if (TMapVectorLayer *layer = VectorLayer(Context, Serial)) {
        Held = layer->TakeContent();
        layer->RestoreWorkState(WorkAfter);
    }
}

std::size_t TClearLayerStep::Bytes() const { return sizeof(*this) + ContentBytes(Held.Markers, Held.Vectors); }

QString TClearLayerStep::What() const { return QCoreApplication::translate("EditHistory", "clear layer"); }

TDeleteLayerStep::TDeleteLayerStep() = default;
TDeleteLayerStep::~TDeleteLayerStep() = default;

void TDeleteLayerStep::Take(TEditContext &Context, TMapLayer &Layer)
{
    Serial = Layer.Serial();
    // Index is read before the layer leaves, so undo puts it back at the same place; listeners let
    // go before the list gives the layer up.
    Index = Context.Layers.IndexOf(&Layer);
    if (Context.LayerLeaving)
        Context.LayerLeaving(Layer);
    Held = Context.Layers.Take(&Layer);
}

void TDeleteLayerStep::Undo(TEditContext &Context)
{
    // Nothing held means the layer is already in the list.
    if (!Held)
        return;
    Context.Layers.Insert(Index, std::move(Held));
    if (Context.LayersChanged)
        Context.LayersChanged();
}

void TDeleteLayerStep::Redo(TEditContext &Context)
{
    // Redo finds the layer again by serial and takes it as the first deletion did, noting its
    // place anew.
    if (TMapLayer *layer = Context.Layers.FindSerial(Serial)) {
        Take(Context, *layer);
        if (Context.LayersChanged)
            Context.LayersChanged();
    }
}

std::size_t TDeleteLayerStep::Bytes() const
{
    std::size_t bytes = sizeof(*this);
    // Only a held vector layer adds its own size and records; while the layer is back in the list
    // the step counts just itself.
    if (const auto *layer = dynamic_cast<const TMapVectorLayer *>(Held.get()))
        bytes += sizeof(*layer) + ContentBytes(layer->MapMarkers, layer->MapVectors);
    return bytes;
}

QString TDeleteLayerStep::What() const { return QCoreApplication::translate("EditHistory", "delete layer"); }

void TRenameLayerStep::Apply(TEditContext &Context, const QString &Name)
{
    // A layer not in the list is left as it is.
    TMapLayer *layer = Context.Layers.FindSerial(Serial);
    if (layer == nullptr)
        return;
    layer->Name = Name;
    // The layer's row follows its changes.
    if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer))
        vectors->MarkChanged();
    else if (Context.LayersChanged)
        Context.LayersChanged();
}

std::size_t TRenameLayerStep::Bytes() const
{
    return sizeof(*this) + static_cast<std::size_t>(Before.size() + After.size()) * sizeof(QChar);
}

QString TRenameLayerStep::What() const { return QCoreApplication::translate("EditHistory", "rename layer"); }
