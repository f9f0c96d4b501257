// The layers panel's commands on the selected layers.
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "LayerListItem.h"
#include "MapVectorLayer.h"

void TFraLayers::MniLayerVisibleClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (item == nullptr || item->Layer().Fixed)
        return;
    item->Layer().Visible = !item->Layer().Visible;
    UpdateEyeIcon(*item);
    FMap.update();
}

void TFraLayers::MniLayerZoomToExtentsClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (auto *layer = item != nullptr ? dynamic_cast<TMapVectorLayer *>(&item->Layer()) : nullptr)
        FMap.ZoomToExtents(layer->GetExtents());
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

// False when the user cancelled or the file could not be written (the user was told).
bool TFraLayers::SaveLayerAs(const TMapVectorLayer &Layer)
{
    const TSaveTarget target = AskSaveFile ? AskSaveFile() : TSaveTarget();
    return !target.File.isEmpty() && SaveLayerTo(Layer, target);
}

void TFraLayers::MniLayerSaveAsClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (const auto *layer = item != nullptr ? dynamic_cast<const TMapVectorLayer *>(&item->Layer()) : nullptr)
        SaveLayerAs(*layer);
}

// Cancelled or not, the item shows the box's text without the counts until the next rebuild.
void TFraLayers::MniLayerRenameClick()
{
    TLayerListBoxItem *item = SelectedItem();
    if (item == nullptr || item->Layer().Fixed)
        return;
    const QString current = item->Layer().Name;
    const std::optional<QString> name = AskLayerName ? AskLayerName(current) : std::nullopt;
    if (name)
        item->Layer().Name = *name;
    item->setText(name.value_or(current));
}

// Built-in layers are cleared too; the counts shown stay until the next rebuild.
void TFraLayers::MniLayerClearContentClick()
{
    for (TLayerListBoxItem *item : SelectedItems())
        if (auto *layer = dynamic_cast<TMapVectorLayer *>(&item->Layer())) {
            layer->ClearVectors();
            layer->ClearMarkers();
        }
    FMap.update();
}

// Asked before anything goes, so a cancel leaves every selected layer in place.
bool TFraLayers::ConfirmUnsaved(const std::vector<TLayerListBoxItem *> &Items)
{
    for (TLayerListBoxItem *item : Items) {
        const auto *layer = dynamic_cast<const TMapVectorLayer *>(&item->Layer());
        if (layer == nullptr || layer->Fixed || !layer->Modified())
            continue;
        const TUnsavedAnswer answer = AskUnsavedLayer ? AskUnsavedLayer(*layer) : TUnsavedAnswer::Cancel;
        if (answer == TUnsavedAnswer::Cancel)
            return false;
        if (answer == TUnsavedAnswer::Save && !SaveLayerAs(*layer))
            return false;
    }
    return true;
}

// Whatever still points at the layer lets go before it is freed.
void TFraLayers::DeleteLayer(TMapLayer &Layer)
{
    if (FProfile.ActiveLayout() == &Layer)
        FProfile.SetActiveLayout(nullptr);
    if (FMap.DefaultVectorLayer == &Layer)
        FMap.DefaultVectorLayer = &FCustomLayer;
    FMap.Layers.Remove(&Layer);
}

void TFraLayers::MniLayerCloseClick()
{
    const std::vector<TLayerListBoxItem *> items = SelectedItems();
    if (items.empty() || !ConfirmUnsaved(items))
        return;
    ReleaseProfile();
    const QSignalBlocker quiet(LsbTracklogs); // the selection is settled once, below
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TLayerListBoxItem *item = *it;
        if (item->Layer().Fixed)
            continue;
        DeleteLayer(item->Layer());
        delete item;
    }
    LsbTracklogs->clearSelection();
    FMap.DefaultVectorLayer = &FCustomLayer;
    FMap.update();
}
