/*
 * Builds the layers panel's controls, its popup menu with keyboard shortcuts, the default dialogs
 * behind the Ask* hooks, and the animation that grows new rows in. The constructor must run
 * CreateControls before CreatePopupMenu, because the menu's shortcut actions are attached to the
 * list. Choosing rows runs LsbTracklogsChange, which moves the map's default vector layer, the
 * zoom, the statistics view and the profile chart to the chosen vector layer. The opacity slider
 * writes the map's tile opacity directly, and resizeEvent lays every control out from the panel's
 * designed size.
 */
#include "LayersPanel.h"

#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "LayerListItem.h"
#include "MapVectorLayer.h"
#include "OnlineServicesHook.h"
#include "RecentFolders.h"
#include "ResourcePictures.h"
#include "TrackStatisticsView.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSlider>
#include <QVariantAnimation>

namespace {
// The designed size: resizeEvent measures its fixed offsets from PanelHeight, so at 520 pixels the
// opacity row sits at 497 and the list ends at 489.
constexpr int PanelWidth = 180;
constexpr int PanelHeight = 520;
// New rows grow over half a second to one and a half times the list font's height.
constexpr int ItemAnimationMs = 500;
constexpr double ItemHeightGrowth = 1.5;

// A clickable picture owned by Parent, with the resource bitmap stretched to fill Place.
TKxImage *PanelImage(QWidget *Parent, const QString &Resource, const QRect &Place)
{
    auto *image = new TKxImage(Parent);
    image->SetBitmapFromResource(Resource);
    image->setScaledContents(true);
    image->setGeometry(Place);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}
} // namespace

TFraLayers::TFraLayers(TKxDisplayMaps &Map, TKxMapTrackProfile &Profile, TMapVectorLayer &CustomLayer,
                       QAbstractButton &Button, TOnlineServicesHook &Services, TWindowLink Link, QWidget *parent)
    : TSidePanel(parent)
    , FMap(Map)
    , FProfile(Profile)
    , FCustomLayer(CustomLayer)
    , FButton(Button)
    , FServices(Services)
    , FLink(std::move(Link))
{
    resize(PanelWidth, PanelHeight);
    CreateControls();
    CreatePopupMenu();

    // Starts in the folder last used for map files and remembers the folder of the first chosen
    // file; a cancelled dialog or an empty choice gives an empty list, which OpenFile ignores.
    AskFilesToOpen = [this] {
        QFileDialog dialog(this, QString(), LastFolder(FileKind::MapFiles));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilters(OpenFilter().split(QStringLiteral(";;")));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QStringList();
        RememberFolder(FileKind::MapFiles, dialog.selectedFiles().front());
        return dialog.selectedFiles();
    };
    // A GPX name is used exactly as entered.
    AskSaveFile = [this](const QString &Proposed) { return AskSaveTarget(this, Proposed); };
    // An accepted empty text comes back as an empty string, not as nullopt; only a cancelled
    // dialog gives nullopt.
    AskLayerName = [this](const QString &Current) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, tr("Change layer name"),
                                                   tr("Enter new layer name"), QLineEdit::Normal, Current, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    // Any answer other than Save or Discard, including closing the box, counts as Cancel.
    AskUnsavedLayer = [this](const TMapVectorLayer &Layer) {
        QMessageBox box(QMessageBox::Question, QString(),
                        tr("The layer \"%1\" has unsaved changes. Save them?").arg(Layer.Name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText); // layer names come from files
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        return answer == QMessageBox::Save      ? TUnsavedAnswer::Save
               : answer == QMessageBox::Discard ? TUnsavedAnswer::Discard
                                                : TUnsavedAnswer::Cancel;
    };
    // Edits to any vector layer reach LayerContentChanged, which touches only that layer's row and
    // whatever is following that layer.
    connect(&FMap, &TKxDisplayMaps::VectorLayerContentChanged, this, &TFraLayers::LayerContentChanged);
}

// A panel that goes while files are read (the window closing) ends their wait at once.
TFraLayers::~TFraLayers() { StopOpening(); }

void TFraLayers::CreateControls()
{
    // The three pictures sit in a row 23 pixels apart, and the list starts at 27, just below them.
    ImgOpen = PanelImage(this, QStringLiteral("Open"), {3, 3, 22, 22});
    ImgOpenWMS = PanelImage(this, QStringLiteral("OpenWMS"), {26, 3, 22, 22});
    ImgSave = PanelImage(this, QStringLiteral("Save"), {49, 3, 22, 22});
    connect(ImgOpen, &TKxImage::clicked, this, &TFraLayers::OpenFile);
    connect(ImgOpenWMS, &TKxImage::clicked, this, &TFraLayers::ImgOpenWMSClick);
    connect(ImgSave, &TKxImage::clicked, this, &TFraLayers::ImgSaveClick);

    LsbTracklogs = new TKxListBox(this);
    // 462 is 520 less 27 at the top and 31 for the opacity row; resizeEvent recalculates it.
    LsbTracklogs->setGeometry(0, 27, PanelWidth, 462);
    LsbTracklogs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LsbTracklogs->setIconSize(QSize(16, 16));
    connect(LsbTracklogs, &QListWidget::itemSelectionChanged, this, &TFraLayers::LsbTracklogsChange);
    // Mouse presses arrive at the viewport, not the list, so the filter must be installed there
    // for eventFilter to catch clicks on the eyes.
    LsbTracklogs->viewport()->installEventFilter(this); // clicks on the eyes

    FraStatistics = new TTrackStatisticsView(FMap, this);

    LblLayersOpacity = new QLabel(tr("Tile layers opacity"), this);
    LblLayersOpacity->move(8, 497);
    LblLayersOpacity->adjustSize();
    TrbLayersOpacity = new QSlider(Qt::Horizontal, this);
    TrbLayersOpacity->setGeometry(104, 497, 70, 19);
    // The slider starts fully opaque; TrbLayersOpacityChange divides by OpacitySteps, so a value
    // of 500 gives an opacity of 0.5.
    TrbLayersOpacity->setRange(0, OpacitySteps);
    TrbLayersOpacity->setValue(OpacitySteps);
    connect(TrbLayersOpacity, &QSlider::valueChanged, this, &TFraLayers::TrbLayersOpacityChange);

    FItemAnimation = new QVariantAnimation(this);
    FItemAnimation->setDuration(ItemAnimationMs);
    FItemAnimation->setStartValue(0.0);
    FItemAnimation->setEndValue(1.0);
    // The value runs from 0 to 1, and each step sets every row from FGrowingFrom on to that
    // fraction of the full height: with a 16 pixel font the full height is 24, and halfway it is
    // 12.
    connect(FItemAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &Value) {
        const int full = qRound(LsbTracklogs->fontMetrics().height() * ItemHeightGrowth);
        const int height = qRound(full * Value.toDouble());
        for (int i = FGrowingFrom; i < LsbTracklogs->count(); ++i)
            LsbTracklogs->item(i)->setSizeHint(QSize(-1, height));
    });
}

// Rows from First on grow to their height; rows before it that were still growing get
// their full height at once.
void TFraLayers::GrowRowsFrom(int First)
{
    // Without this, rows between the old start and First would stay frozen at a partial height,
    // because the restarted animation only touches rows from First on.
    if (FItemAnimation->state() == QAbstractAnimation::Running) {
        const int full = qRound(LsbTracklogs->fontMetrics().height() * ItemHeightGrowth);
        for (int i = FGrowingFrom; i < std::min(First, LsbTracklogs->count()); ++i)
            LsbTracklogs->item(i)->setSizeHint(QSize(-1, full));
    }
    FItemAnimation->stop();
    FGrowingFrom = First;
    // Stopping first makes start begin again from 0 rather than carry on from where the old run
    // was.
    FItemAnimation->start();
}

// The list, the statistics below it and the opacity row follow the panel's size; the
// pictures keep to the top left.
void TFraLayers::resizeEvent(QResizeEvent *event)
{
    TSidePanel::resizeEvent(event);
    // Example: at a height of 520, below is 462 and three fifths of it is 277, so the statistics
    // view gets 277 and the list 185; at 900, below is 842 and the statistics view is capped at
    // 340.
    const int bottomRow = height() - (PanelHeight - 497);
    const int below = std::max(0, height() - 27 - (PanelHeight - 489));
    const int statistics = std::min(StatisticsHeight, below * 3 / 5);
    LsbTracklogs->setGeometry(0, 27, width(), below - statistics);
    FraStatistics->setGeometry(0, 27 + below - statistics, width(), statistics);
    LblLayersOpacity->move(8, bottomRow);
    // A label wider in this font than its place pushes the track bar right, never under it.
    const int left = std::max(104, LblLayersOpacity->geometry().right() + 5);
    // The track bar is kept between 30 and 70 pixels wide: at a width of 180 with left at 104, it
    // gets 180 - 6 - 104 = 70.
    TrbLayersOpacity->setGeometry(left, bottomRow, std::max(30, std::min(70, width() - 6 - left)), 19);
}

void TFraLayers::CreatePopupMenu()
{
    PmnTracklogs = new TKxPopupMenu(this);
    // Each menu entry calls its handler; an entry that has a shortcut also gets a twin action on
    // the list through AddShortcut.
    auto add = [this](const QString &Caption, void (TFraLayers::*Handler)(), const QKeySequence &Shortcut = {}) {
        QAction *action = PmnTracklogs->addAction(Caption);
        connect(action, &QAction::triggered, this, Handler);
        if (!Shortcut.isEmpty()) {
            // Shown in the menu only: the menu's items are hidden and disabled for the layer
            // it opened on, and keys must not die with them.
            action->setShortcut(Shortcut);
            AddShortcut(Shortcut, Handler);
        }
        return action;
    };
    MniLayerVisible = add(tr("Visible"), &TFraLayers::MniLayerVisibleClick);
    MniLayerVisible->setCheckable(true);
    MniLayerZoomToExtents = add(tr("Zoom to extents"), &TFraLayers::MniLayerZoomToExtentsClick);
    MniLayerEditTrackMode = add(tr("Edit track mode"), &TFraLayers::MniLayerEditTrackModeClick);
    MniLayerEditTrackMode->setCheckable(true);
    MniLayerDownloadOffline =
        add(tr("Download for offline use along this track..."), &TFraLayers::MniLayerDownloadOfflineClick);
    PmnTracklogs->addSeparator();
    MniLayerSaveAs = add(tr("Save as..."), &TFraLayers::MniLayerSaveAsClick);
    PmnTracklogs->addSeparator();
    MniLayerRename = add(tr("Rename"), &TFraLayers::MniLayerRenameClick, QKeySequence(Qt::Key_F2));
    MniLayerClearContent = add(tr("Clear content"), &TFraLayers::MniLayerClearContentClick,
                               QKeySequence(Qt::Key_Delete));
    MniLayerClose = add(tr("Delete layer"), &TFraLayers::MniLayerCloseClick,
                        QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // When the menu opens, PmnTracklogsPopup sets its items for the layer they will act on.
    PmnTracklogs->OnPopup = [this](TKxPopupMenu *) { PmnTracklogsPopup(); };
    LsbTracklogs->PopupMenu = PmnTracklogs;
}

// The keys work while the list has the focus, for whatever is selected then; each command
// refuses on its own what does not apply to the selected layers.
void TFraLayers::AddShortcut(const QKeySequence &Keys, void (TFraLayers::*Command)())
{
    // Parented to the list, so the action goes when the list does; the context limits the keys to
    // when the list or its children have the focus.
    auto *action = new QAction(LsbTracklogs);
    action->setShortcut(Keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, Command);
    LsbTracklogs->addAction(action);
}

void TFraLayers::PanelShown()
{
    // The pictures must be loaded before RebuildList, because UpdateEyeIcon draws each row's eye
    // from them.
    ImgInvisible = ResourcePicture(QStringLiteral("Invisible"));
    ImgVisible = ResourcePicture(tr("Visible"));
    FButton.setChecked(true);
    // The rebuild that follows blocks the list's signals, so the selection handling runs here once
    // for whatever is selected.
    LsbTracklogsChange();
    RebuildList();
}

// Setting the state does not click: the button's own handler does not run again.
void TFraLayers::PanelClosed() { FButton.setChecked(false); }

TLayerListBoxItem *TFraLayers::SelectedItem() const
{
    // The casts hold because every row the panel adds is a TLayerListBoxItem.
    QListWidgetItem *current = LsbTracklogs->currentItem();
    if (current != nullptr && current->isSelected())
        return static_cast<TLayerListBoxItem *>(current);
    const QList<QListWidgetItem *> selected = LsbTracklogs->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<TLayerListBoxItem *>(selected.first());
}

// In list order, whatever order they were picked in.
std::vector<TLayerListBoxItem *> TFraLayers::SelectedItems() const
{
    std::vector<TLayerListBoxItem *> items;
    for (int i = 0; i < LsbTracklogs->count(); ++i)
        if (LsbTracklogs->item(i)->isSelected())
            items.push_back(static_cast<TLayerListBoxItem *>(LsbTracklogs->item(i)));
    return items;
}

// Serials outlive dialogs; the item pointers behind them may be freed by a rebuild.
std::vector<std::uint64_t> TFraLayers::SelectedSerials() const
{
    std::vector<std::uint64_t> serials;
    for (const TLayerListBoxItem *item : SelectedItems())
        serials.push_back(item->Serial());
    return serials;
}

void TFraLayers::ReleaseProfile()
{
    FProfile.hide();
    // Clearing the layout leaves the chart holding no layer.
    FProfile.SetActiveLayout(nullptr);
}

void TFraLayers::LsbTracklogsChange()
{
    // Each change starts from no chart and the custom layer as the default target. Only a selected
    // vector layer replaces them, zooms the map to itself and, when it has elevation data and its
    // profile enabled, takes the chart. A tile layer or an empty selection leaves the statistics
    // view given nullptr.
    ReleaseProfile();
    FMap.DefaultVectorLayer = &FCustomLayer;
    TLayerListBoxItem *item = SelectedItem();
    auto *layer = item != nullptr ? dynamic_cast<TMapVectorLayer *>(&item->Layer()) : nullptr;
    FraStatistics->ShowLayer(layer);
    if (layer == nullptr)
        return;
    FMap.DefaultVectorLayer = layer;
    FMap.ZoomToExtents(layer->GetExtents());
    if (layer->ElevationProfile && layer->HasElevationData()) {
        FProfile.SetActiveLayout(layer);
        // The hook is optional in the link; unset, the chart gets its layout but is not shown.
        if (FLink.ShowTrackProfile)
            FLink.ShowTrackProfile();
    }
}

void TFraLayers::PmnTracklogsPopup()
{
    TLayerListBoxItem *item = SelectedItem();
    // With nothing selected, the items keep their state from the last time the menu opened.
    if (item == nullptr)
        return;
    const TMapLayer &layer = item->Layer();
    const auto *vector = dynamic_cast<const TMapVectorLayer *>(&layer);
    const bool isVector = vector != nullptr;
    // Fixed layers keep their items, disabled rather than hidden; the zoom item shows for every
    // vector layer, but for a tile layer only when it has extents.
    MniLayerVisible->setEnabled(!layer.Fixed);
    MniLayerVisible->setChecked(layer.Visible);
    MniLayerZoomToExtents->setVisible(isVector || !IsNoExtents(layer.GetExtents()));
    MniLayerEditTrackMode->setVisible(isVector);
    MniLayerEditTrackMode->setEnabled(!layer.Fixed);
    // isVector is tested first, so vector is never dereferenced when the layer is a tile layer.
    MniLayerEditTrackMode->setChecked(isVector && !layer.Fixed && vector->EditableTrack);
    // Needs a vector layer with at least one track and a DownloadAlongTrack hook in the link.
    MniLayerDownloadOffline->setVisible(isVector && vector->TrackCount() > 0 && FLink.DownloadAlongTrack);
    MniLayerSaveAs->setVisible(isVector);
    MniLayerRename->setEnabled(!layer.Fixed);
    MniLayerClearContent->setVisible(isVector);
    MniLayerClose->setEnabled(!layer.Fixed);
}

void TFraLayers::TrbLayersOpacityChange()
{
    // update only schedules a repaint, so dragging the slider does not paint once per step.
    FMap.TileOpacity = static_cast<float>(TrbLayersOpacity->value()) / OpacitySteps;
    FMap.update();
}

void TFraLayers::ImgOpenWMSClick() { FServices.OpenWmsDialog(); }

QString TFraLayers::OpenFilter()
{
    // AskFilesToOpen splits this on ";;", one filter per entry, and the dialog starts with the
    // first entry selected.
    return tr("All supported formats (*.gpx *.osm *.nmea *.shp *.mbtiles *.pbf *.kml *.kmz *.geojson *.json "
                          "*.tcx *.fit);;"
                          "All files (*.*);;"
                          "GPX tracklog (.gpx) (*.gpx);;"
                          "Openstreetmap XML (.osm) (*.osm);;"
                          "NMEA 0183 (.nmea) (*.nmea);;"
                          "Shape file (.shp) (*.shp);;"
                          "mbtiles fomat (*.mbtiles) (*.mbtiles);;"
                          "Openstreetmap PBF (*.pbf) (*.pbf);;"
                          "KML (.kml) (*.kml);;"
                          "KMZ (.kmz) (*.kmz);;"
                          "GeoJSON (.geojson, .json) (*.geojson *.json);;"
                          "Garmin TCX (.tcx) (*.tcx);;"
                          "Garmin FIT (.fit) (*.fit)");
}
