#pragma once

#include "SaveFormats.h"
#include "SidePanel.h"
#include "UnsavedWork.h"

#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QListWidgetItem;
class QSlider;
class QVariantAnimation;
class TKxDisplayMaps;
class TKxImage;
class TKxListBox;
class TKxMapTrackProfile;
class TKxPopupMenu;
class TLayerFileLoader;
class TLayerListBoxItem;
class TMapLayer;
class TMapVectorLayer;
class TOnlineServicesHook;
class TTrackStatisticsView;
struct TLoadedFile;

// The layers panel: lists the vector layers and the tile layers the user opened, opens
// files as new layers, and holds the per-layer commands and the tile layers' opacity.
// The list is rebuilt from the map's layers at set moments (files opened, a route, an
// area or a WMS layer added); in between, each row follows the edits of its own layer:
// its counts, its unsaved mark, the profile and the distance shown for it.
//
// Dialogs run their own event loops, and answers that arrive meanwhile may rebuild the list
// or free layers: across a dialog the commands keep layers' serials, never rows or layers,
// and find them again afterwards.
class TFraLayers : public TSidePanel {
    Q_OBJECT
public:
    // What the panel asks of the main window.
    struct TWindowLink : TPanelWindowLink {
        std::function<void()> ShowTrackProfile; // shown and laid out in its place
        // The text the message bar shows now ("" when hidden).
        std::function<QString()> MessageBarText;
        // Whether the layer's unsaved changes are the user's work (not search results or a
        // route); unset, every layer's are.
        std::function<bool(const TMapVectorLayer &Layer)> HoldsUserWork;
        // Downloads the map along the layer's shown tracks for offline use; unset, the menu lacks it.
        std::function<void(const TMapVectorLayer &Layer)> DownloadAlongTrack;
    };
    using TUnsavedAnswer = TUnsavedWorkChoice;

    TFraLayers(TKxDisplayMaps &Map, TKxMapTrackProfile &Profile, TMapVectorLayer &CustomLayer,
               QAbstractButton &Button, TOnlineServicesHook &Services, TWindowLink Link, QWidget *parent = nullptr);
    ~TFraLayers() override;

    void PanelShown() override;
    void PanelClosed() override;

    // The open command: asks for files, then opens them as OpenFiles does.
    void OpenFile();
    // Opens the files in this order: vector files are read at the same time on worker
    // threads and added to the map in this order. Every file is tried; the files that
    // failed or gave nothing add no layer and are told once at the end, a line each.
    void OpenFiles(const QStringList &Files);
    // Gives up the files being opened and those waiting: the readers end within moments.
    void StopOpening();
    void RebuildList();
    // Whatever the panel and the chart hold of the layer lets go: it leaves the map.
    void LayerLeaving(TMapLayer &Layer);
    // Adds rows for the layers added since the list was last built (or rebuilds it).
    void ListNewLayers();

    void LsbTracklogsChange();
    void PmnTracklogsPopup();
    void MniLayerVisibleClick();
    void MniLayerZoomToExtentsClick();
    void MniLayerEditTrackModeClick();
    void MniLayerDownloadOfflineClick();
    void MniLayerSaveAsClick();
    void ImgSaveClick() { MniLayerSaveAsClick(); }
    void MniLayerRenameClick();
    void MniLayerClearContentClick();
    void MniLayerCloseClick();
    void ImgOpenWMSClick();
    void TrbLayersOpacityChange();

    // The open dialog's filter list, in the order it shows.
    static QString OpenFilter();
    // The distance message after opening: "Tracklog distance 12.3 km".
    static QString DistanceMessage(float Km);

    // Dialogs, replaceable by tests. Empty answers mean cancelled.
    std::function<QStringList()> AskFilesToOpen;
    // Given the file it proposes (ProposedGpxFile).
    std::function<TSaveTarget(const QString &Proposed)> AskSaveFile;
    std::function<std::optional<QString>(const QString &Current)> AskLayerName;
    // A layer holding unsaved work is about to be deleted.
    std::function<TUnsavedAnswer(const TMapVectorLayer &Layer)> AskUnsavedLayer;

    TKxImage *ImgOpen = nullptr;
    TKxImage *ImgOpenWMS = nullptr;
    TKxImage *ImgSave = nullptr;
    TKxListBox *LsbTracklogs = nullptr;
    QLabel *LblLayersOpacity = nullptr;
    QSlider *TrbLayersOpacity = nullptr;
    QPixmap ImgInvisible;
    QPixmap ImgVisible;
    TKxPopupMenu *PmnTracklogs = nullptr;
    QAction *MniLayerVisible = nullptr;
    QAction *MniLayerZoomToExtents = nullptr;
    QAction *MniLayerEditTrackMode = nullptr;
    QAction *MniLayerDownloadOffline = nullptr;
    QAction *MniLayerSaveAs = nullptr;
    QAction *MniLayerRename = nullptr;
    QAction *MniLayerClearContent = nullptr;
    QAction *MniLayerClose = nullptr;
    // The figures and tracks of the selected vector layer, below the list.
    TTrackStatisticsView *FraStatistics = nullptr;

    static constexpr int OpacitySteps = 1000; // the track bar's 0 to 1 in steps
    static constexpr int StatisticsHeight = 340; // at most; less in a short panel

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateControls();
    void CreatePopupMenu();
    void AddShortcut(const QKeySequence &Keys, void (TFraLayers::*Command)());
    // The item the commands act on: the focused item when it is selected, else the first selected.
    TLayerListBoxItem *SelectedItem() const;
    std::vector<TLayerListBoxItem *> SelectedItems() const;
    // The serials of the selected layers, in list order.
    std::vector<std::uint64_t> SelectedSerials() const;
    void ReleaseProfile();
    bool ConfirmUnsaved(const std::vector<std::uint64_t> &Serials);
    bool SaveLayerAs(std::uint64_t Serial);
    void DeleteLayer(TMapLayer &Layer);

    // The list (LayersPanelList.cpp).
    TLayerListBoxItem *ItemOf(std::uint64_t Serial) const;
    void GrowRowsFrom(int First);
    bool MarksUnsaved(const TMapLayer &Layer) const;
    void UpdateItem(TLayerListBoxItem &Item) const;
    void UpdateEyeIcon(TLayerListBoxItem &Item) const;
    void ToggleVisible(TLayerListBoxItem &Item);
    void LayerContentChanged(TMapVectorLayer *Layer);
    void FollowProfile(TMapVectorLayer &Layer);
    void FollowDistance(TMapVectorLayer &Layer);
    // The distance message for Layer, followed as the layer is edited.
    void ShowDistance(TMapVectorLayer &Layer);
    bool EyeClicked(const QPoint &At) const;

    // Opening files.
    // Opening files: what the user hears at the end, in the order of the files.
    struct TOpenReport {
        QStringList Lines;
        bool Failed = false; // some file could not be opened or gave nothing
        void Fail(const QString &Line)
        {
            Lines << Line;
            Failed = true;
        }
        void Note(const QString &Line) { Lines << Line; }
    };
    void OpenQueued();
    TMapLayer *AddMbTilesLayer(const QString &FileName, TOpenReport &Report);
    TMapVectorLayer *AddLoadedLayer(TLoadedFile &Loaded, TOpenReport &Report);

    TKxDisplayMaps &FMap;
    TKxMapTrackProfile &FProfile;
    TMapVectorLayer &FCustomLayer;
    QAbstractButton &FButton;
    TOnlineServicesHook &FServices;
    TWindowLink FLink;
    QVariantAnimation *FItemAnimation = nullptr;
    int FGrowingFrom = 0; // the first row the animation grows
    QStringList FQueuedFiles; // asked for while files load: opened after them
    bool FOpening = false;
    // The layer whose distance the message bar was given, and the edits it counted.
    std::uint64_t FDistanceLayer = 0;
    std::uint64_t FDistanceEdits = 0;
    TLayerFileLoader *FLoader = nullptr; // the files being read, while they are

};
