// The layers panel's commands on the selected layers. A command that shows a dialog keeps
// the serials of its layers across it and finds them again afterwards: answers that arrive
// while the dialog is open may rebuild the list or free a layer.
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "LayerListItem.h"
#include "MapVectorLayer.h"
#include "TrackStatisticsView.h"

void TFraLayers::MniLayerVisibleClick()
{
    if (TLayerListBoxItem *item = SelectedItem())
        ToggleVisible(*item);
}

void TFraLayers::MniLayerZoomToExtentsClick()
{
    // A vector layer's records, an MBTiles file's bounds.
    if (TLayerListBoxItem *item = SelectedItem())
        FMap.ZoomToExtents(item->Layer().GetExtents());
}

void TFraLayers::MniLayerEditTrackModeClick()
{
    TLayerListBoxItem *item = SelectedItem();
    auto *layer = item != nullptr ? dynamic_cast<TMapVectorLayer *>(&item->Layer()) : nullptr;
    if (layer == nullptr || layer->Fixed)
        return;
    layer->EditableTrack = !layer->EditableTrack;
    FMap.update();
}

void TFraLayers::MniLayerDownloadOfflineClick()
{
    TLayerListBoxItem *item = SelectedItem();
    const auto *layer = item != nullptr ? dynamic_cast<const TMapVectorLayer *>(&item->Layer()) : nullptr;
    if (layer != nullptr && FLink.DownloadAlongTrack)
        FLink.DownloadAlongTrack(*layer);
}

// False when the user cancelled, the layer went meanwhile, or the file could not be
// written (the user was told).
bool TFraLayers::SaveLayerAs(std::uint64_t Serial)
{
    const auto *layer = dynamic_cast<const TMapVectorLayer *>(FMap.Layers.FindSerial(Serial));
    if (layer == nullptr)
        return false;
    const TSaveTarget target = AskSaveFile ? AskSaveFile(ProposedGpxFile(*layer)) : TSaveTarget();
    auto *saved = dynamic_cast<TMapVectorLayer *>(FMap.Layers.FindSerial(Serial));
    return !target.File.isEmpty() && saved != nullptr && SaveLayerTo(*saved, target);
}

void TFraLayers::MniLayerSaveAsClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (item != nullptr && dynamic_cast<const TMapVectorLayer *>(&item->Layer()) != nullptr)
        SaveLayerAs(item->Serial());
}

void TFraLayers::MniLayerRenameClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (item == nullptr || item->Layer().Fixed)
        return;
    const std::uint64_t serial = item->Serial();
    const std::optional<QString> name = AskLayerName ? AskLayerName(item->Layer().Name) : std::nullopt;
    TMapLayer *layer = FMap.Layers.FindSerial(serial);
    if (!name || layer == nullptr)
        return;
    FMap.History.RenameLayer(*layer, *name);
    if (TLayerListBoxItem *renamed = ItemOf(serial))
        UpdateItem(*renamed);
}

// Built-in layers are cleared too; their rows follow once the change is passed on.
void TFraLayers::MniLayerClearContentClick()
{
    for (TLayerListBoxItem *item : SelectedItems())
        if (auto *layer = dynamic_cast<TMapVectorLayer *>(&item->Layer()))
            FMap.History.ClearLayer(*layer);
    FMap.update();
}

// Asked before anything goes, so a cancel leaves every selected layer in place.
bool TFraLayers::ConfirmUnsaved(const std::vector<std::uint64_t> &Serials)
{
    for (const std::uint64_t serial : Serials) {
        const auto *layer = dynamic_cast<const TMapVectorLayer *>(FMap.Layers.FindSerial(serial));
        if (layer == nullptr || layer->Fixed || !layer->Modified())
            continue;
        const TUnsavedAnswer answer = AskUnsavedLayer ? AskUnsavedLayer(*layer) : TUnsavedAnswer::Cancel;
        if (answer == TUnsavedAnswer::Cancel)
            return false;
        if (answer == TUnsavedAnswer::Save && !SaveLayerAs(serial) && FMap.Layers.FindSerial(serial) != nullptr)
            return false;
    }
    return true;
}

// Whatever still points at the layer lets go before it leaves the map (into the edit
// history, or freed).
void TFraLayers::LayerLeaving(TMapLayer &Layer)
{
    if (FProfile.ActiveLayout() == &Layer)
        FProfile.SetActiveLayout(nullptr);
    if (FMap.DefaultVectorLayer == &Layer)
        FMap.DefaultVectorLayer = &FCustomLayer;
    if (FraStatistics->LayerSerial() == Layer.Serial())
        FraStatistics->ShowLayer(nullptr);
    delete ItemOf(Layer.Serial());
}

void TFraLayers::DeleteLayer(TMapLayer &Layer)
{
    LayerLeaving(Layer);
    FMap.History.DeleteLayer(Layer);
}

void TFraLayers::MniLayerCloseClick()
{
    const std::vector<std::uint64_t> serials = SelectedSerials();
    if (serials.empty() || !ConfirmUnsaved(serials))
        return;
    ReleaseProfile();
    const QSignalBlocker quiet(LsbTracklogs); // the selection is settled once, below
    for (auto it = serials.rbegin(); it != serials.rend(); ++it)
        if (TMapLayer *layer = FMap.Layers.FindSerial(*it); layer != nullptr && !layer->Fixed)
            DeleteLayer(*layer);
    LsbTracklogs->clearSelection();
    FMap.DefaultVectorLayer = &FCustomLayer;
    FMap.update();
}
