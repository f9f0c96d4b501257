#pragma once

#include "SaveFormats.h"
#include "SidePanel.h"
#include "UnsavedWork.h"

#include <QPixmap>
#include <QStringList>

#include <functional>
#include <optional>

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
class TLayerListBoxItem;
class TMapLayer;
class TMapVectorLayer;
class TOnlineServicesHook;
struct TLoadedFile;

// The layers panel: lists the vector layers and the tile layers the user opened, opens
// files as new layers, and holds the per-layer commands and the tile layers' opacity.
// The list is a view, rebuilt from the map's layers at set moments; between rebuilds the
// counts it shows may be stale.
class TFraLayers : public TSidePanel {
    Q_OBJECT
public:
    // What the panel asks of the main window.
    struct TWindowLink : TPanelWindowLink {
        std::function<void()> ShowTrackProfile; // shown and laid out in its place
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
    // threads and added to the map in this order; an error stops at its file.
    void OpenFiles(const QStringList &Files);
    void RebuildList();

    void LsbTracklogsChange();
    void PmnTracklogsPopup();
    void MniLayerVisibleClick();
    void MniLayerZoomToExtentsClick();
    void MniLayerEditTrackModeClick();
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
    std::function<TSaveTarget()> AskSaveFile;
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
    QAction *MniLayerSaveAs = nullptr;
    QAction *MniLayerRename = nullptr;
    QAction *MniLayerClearContent = nullptr;
    QAction *MniLayerClose = nullptr;

    static constexpr int OpacitySteps = 1000; // the track bar's 0 to 1 in steps

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateControls();
    void CreatePopupMenu();
    // The item the commands act on: the focused item when it is selected, else the first selected.
    TLayerListBoxItem *SelectedItem() const;
    std::vector<TLayerListBoxItem *> SelectedItems() const;
    void UpdateEyeIcon(TLayerListBoxItem &Item) const;
    void ReleaseProfile();
    bool ConfirmUnsaved(const std::vector<TLayerListBoxItem *> &Items);
    bool SaveLayerAs(const TMapVectorLayer &Layer);
    void DeleteLayer(TMapLayer &Layer);

    // Opening files.
    void OpenQueued();
    TMapLayer *AddMbTilesLayer(const QString &FileName);
    TMapVectorLayer *AddLoadedLayer(TLoadedFile &Loaded);

    TKxDisplayMaps &FMap;
    TKxMapTrackProfile &FProfile;
    TMapVectorLayer &FCustomLayer;
    QAbstractButton &FButton;
    TOnlineServicesHook &FServices;
    TWindowLink FLink;
    QVariantAnimation *FItemAnimation = nullptr;
    QStringList FQueuedFiles; // asked for while files load: opened after them
    bool FOpening = false;
};
