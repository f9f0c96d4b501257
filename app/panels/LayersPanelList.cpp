// The layers list: its rows, built from the map's layers and following each layer's edits
// (counts, the unsaved mark, the eye), and what follows the selected layer's edits beside
// it (the profile chart, the distance on the message bar).
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "LayerListItem.h"
#include "MapVectorLayer.h"
#include "TrackStatisticsView.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVariantAnimation>

#include <algorithm>

// The layers that were selected stay selected: background answers rebuild the list while
// the user works with it.
void TFraLayers::RebuildList()
{
    const QSignalBlocker quiet(LsbTracklogs); // a rebuild changes no layer choice
    const std::vector<std::uint64_t> selected = SelectedSerials();
    const auto *current = static_cast<const TLayerListBoxItem *>(LsbTracklogs->currentItem());
    const std::uint64_t currentSerial = current != nullptr ? current->Serial() : 0;
    LsbTracklogs->setUpdatesEnabled(false);
    LsbTracklogs->clear();
    for (const auto &layer : FMap.Layers) {
        if (!TLayerListBoxItem::Listed(*layer))
            continue;
        auto *item = new TLayerListBoxItem(*layer, MarksUnsaved(*layer), LsbTracklogs);
        UpdateEyeIcon(*item);
        if (item->Serial() == currentSerial)
            LsbTracklogs->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        if (std::find(selected.begin(), selected.end(), item->Serial()) != selected.end())
            item->setSelected(true);
    }
    LsbTracklogs->setUpdatesEnabled(true);
    GrowRowsFrom(0);
}

// Rows for the layers added since the list was built go at its end and only they grow in:
// opening hundreds of files adds a row per file, not the whole list again. A list that no
// longer matches the map's layers (one went or moved meanwhile) is rebuilt.
void TFraLayers::ListNewLayers()
{
    int row = 0;
    std::vector<TMapLayer *> added;
    for (const auto &layer : FMap.Layers) {
        if (!TLayerListBoxItem::Listed(*layer))
            continue;
        if (row == LsbTracklogs->count()) {
            added.push_back(layer.get());
        } else if (static_cast<const TLayerListBoxItem *>(LsbTracklogs->item(row))->Serial() == layer->Serial()) {
            ++row;
        } else {
            RebuildList();
            return;
        }
    }
    if (row < LsbTracklogs->count()) {
        RebuildList();
        return;
    }
    if (added.empty())
        return;
    const QSignalBlocker quiet(LsbTracklogs);
    for (TMapLayer *layer : added)
        UpdateEyeIcon(*new TLayerListBoxItem(*layer, MarksUnsaved(*layer), LsbTracklogs));
    GrowRowsFrom(row);
}

TLayerListBoxItem *TFraLayers::ItemOf(std::uint64_t Serial) const
{
    for (int i = 0; i < LsbTracklogs->count(); ++i)
        if (auto *item = static_cast<TLayerListBoxItem *>(LsbTracklogs->item(i)); item->Serial() == Serial)
            return item;
    return nullptr;
}

bool TFraLayers::MarksUnsaved(const TMapLayer &Layer) const
{
    const auto *vectors = dynamic_cast<const TMapVectorLayer *>(&Layer);
    return vectors != nullptr && (!FLink.HoldsUserWork || FLink.HoldsUserWork(*vectors));
}

void TFraLayers::UpdateItem(TLayerListBoxItem &Item) const
{
    Item.setText(TLayerListBoxItem::Caption(Item.Layer(), MarksUnsaved(Item.Layer())));
    UpdateEyeIcon(Item);
}

// The eye shows whether the layer is drawn.
void TFraLayers::UpdateEyeIcon(TLayerListBoxItem &Item) const
{
    Item.setIcon(QIcon(Item.Layer().Visible ? ImgVisible : ImgInvisible));
}

void TFraLayers::ToggleVisible(TLayerListBoxItem &Item)
{
    if (Item.Layer().Fixed)
        return;
    Item.Layer().Visible = !Item.Layer().Visible;
    UpdateEyeIcon(Item);
    FMap.update();
}

// Only the changed layer's row is touched, however long the list.
void TFraLayers::LayerContentChanged(TMapVectorLayer *Layer)
{
    if (TLayerListBoxItem *item = ItemOf(Layer->Serial()))
        UpdateItem(*item);
    FraStatistics->FollowLayer(*Layer);
    FollowProfile(*Layer);
    FollowDistance(*Layer);
}

// As choosing the layer would: a chart for a layer with elevations, none without.
void TFraLayers::FollowProfile(TMapVectorLayer &Layer)
{
    const bool profiled = Layer.ElevationProfile && Layer.HasElevationData();
    if (FProfile.ActiveLayout() == &Layer) {
        if (profiled)
            FProfile.FollowLayer();
        else
            ReleaseProfile();
        return;
    }
    const TLayerListBoxItem *selected = SelectedItem();
    if (profiled && FProfile.ActiveLayout() == nullptr && selected != nullptr && selected->Serial() == Layer.Serial()) {
        FProfile.SetActiveLayout(&Layer);
        if (FLink.ShowTrackProfile)
            FLink.ShowTrackProfile();
    }
}

void TFraLayers::ShowDistance(TMapVectorLayer &Layer)
{
    FDistanceLayer = Layer.Serial();
    FDistanceEdits = Layer.EditVersion();
    FLink.ShowMessageBar(DistanceMessage(Layer.DistanceKm), MessageBarKind::Notice);
}

// The distance is measured again only for the layer whose distance is shown, and only when
// its points changed: a pass over a long track is not paid for every selection.
void TFraLayers::FollowDistance(TMapVectorLayer &Layer)
{
    if (Layer.Serial() != FDistanceLayer || Layer.EditVersion() == FDistanceEdits)
        return;
    const QString shown = DistanceMessage(Layer.DistanceKm);
    FDistanceEdits = Layer.EditVersion();
    Layer.DistanceKm = static_cast<float>(Layer.TrackDistanceKm());
    if (!FLink.MessageBarText || FLink.MessageBarText() != shown) {
        FDistanceLayer = 0; // the bar tells something else now
        return;
    }
    if (Layer.DistanceKm > 0) {
        FLink.ShowMessageBar(DistanceMessage(Layer.DistanceKm), MessageBarKind::Notice);
    } else {
        FDistanceLayer = 0;
        FLink.HideMessageBar();
    }
}

// The eye is the row's picture, as the list's style places it.
bool TFraLayers::EyeClicked(const QPoint &At) const
{
    const QListWidgetItem *item = LsbTracklogs->itemAt(At);
    if (item == nullptr)
        return false;
    QStyleOptionViewItem option;
    option.initFrom(LsbTracklogs);
    option.rect = LsbTracklogs->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    option.decorationSize = LsbTracklogs->iconSize();
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.icon = item->icon();
    option.text = item->text();
    const QRect eye = LsbTracklogs->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, LsbTracklogs);
    // The whole height of the row counts: rows are taller than the picture.
    return At.x() >= eye.left() && At.x() <= eye.right();
}

// A click on an eye shows or hides that layer and leaves the selection alone (choosing a
// layer zooms the map to it).
bool TFraLayers::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == LsbTracklogs->viewport()
        && (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick)) {
        const auto *mouse = static_cast<QMouseEvent *>(Event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && EyeClicked(at)) {
            ToggleVisible(*static_cast<TLayerListBoxItem *>(LsbTracklogs->itemAt(at)));
            return true;
        }
    }
    return TSidePanel::eventFilter(Watched, Event);
}
