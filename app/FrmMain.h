#pragma once

#include "LayerCatalogue.h"
#include "MessageBar.h"
#include "OnlineServicesHook.h"
#include "RoutePlannerHook.h"
#include "SettingsHook.h"
#include "TileServerNotice.h"
#include "UnsavedWork.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;
class TAutosave;
class TFrmAbout;
class TFrmMapObjectInfo;
class TFraTracklogs;
class TKxBitmapSpeedButton;
class TKxClickableLabel;
class TKxDisplayMaps;
class TKxImage;
class TKxLang;
class TKxPopupMenu;
class TMapContextMenu;
class TOfflineDownloads;
class TFraSearch;
class TSidePanel;
struct TPanelWindowLink;
class TFraRoutePlanner;
class TFraLayers;
class TKxMapTrackProfile;
class TLayerChooser;
class TLayerChooserOpener;
class TMapTileLayer;
class TMapMarkerRecord;
class TMapVectorLayer;
class TSecretStore;

// The main window: the top bar, the map, the status bar and the controls lying over the map;
// builds the layer catalogue at creation and stops the worker pools when it goes.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int InitialClientWidth = 1010;
    static constexpr int InitialClientHeight = 580;
    static constexpr int TopBarHeight = 28;
    static constexpr int StatusBarHeight = 20;
    static constexpr QRgb BarGrey = 0xFF808080;

    // The Slovak box that the project's maps cover, and where they open.
    static constexpr float HomeLat = 48.54934f;
    static constexpr float HomeLon = 19.35242f;
    static constexpr float HomeZoom = 9;
    static constexpr float WorldZoom = 4;

    // `Secrets` holds the proxy password; tests pass their own.
    explicit TFrmMain(TSecretStore *Secrets = nullptr, QWidget *parent = nullptr);
    ~TFrmMain() override;

    void CmbLayersChange();
    void ChbLayerChange(QCheckBox *Sender);
    void ImgLayersClick();
    void ShowLayerChooser(bool Show);
    bool LayerChooserVisible() const;
    void RoutingMarkerPosChanged();
    void MapMouseMove();
    void UpdateFullScreenControls();
    void ToggleFullScreen();

    // The left panel shows one side panel at a time.
    void OpenLeftPanel(TSidePanel *Frame);
    void CloseLeftPanel();
    // The message bar (TMessageBar): each operation shows and hides its own message, named
    // by Owner (the window's own without one), and the bar shows the newest message still
    // there; it paints at once, so the text shows while the caller goes on working. Kind 2
    // is a notice (orange), 0 and 1 are errors (red). With OnCancel the user can cancel the
    // operation from the bar: its close button or Escape.
    void ShowMessageBar(const QString &Text, int Kind, const void *Owner = nullptr,
                        std::function<void()> OnCancel = {});
    void HideMessageBar(const void *Owner);
    // Every message goes, and every operation that can be cancelled from the bar is (Escape).
    void HideMessageBar();

    // Opens each file as the layers panel's open command does, in order.
    void OpenFiles(const QStringList &Files);
    // Files named on the command line: opened once the window is up.
    void OpenFilesWhenShown(const QStringList &Files) { FStartFiles = Files; }

    // Enter in the search box or the search picture.
    void SearchClick();
    // The screenshot picture: asks for a file and writes the map's picture to it.
    void ImgSaveClick();
    void LblAboutClick();
    void ImgLangClick();
    // A language from the flag's menu: stored, and every open window shows it at once.
    void ChooseLanguage(const QString &Code);
    void ImgTrackProfileResizeClick();
    // A double click on a marker: its name, elevation and time, the name editable.
    void MapChangeNodeProperties(TMapMarkerRecord *Marker);
    bool TrackProfileWide() const { return FTrackProfileWide; }

    void LoadWindowPosition();
    void SaveWindowPosition();

    // The letter of the checked base button; "O" for none or "Blank map".
    char CheckedBaseLetter() const;

    bool FirstPaint = true;

    TKxDisplayMaps *KxDisplayMaps = nullptr;
    TKxMapTrackProfile *KxMapTrackProfile = nullptr;
    // The route planner panel (owned by the left panel) once the side panels exist; before,
    // a stand-in that keeps the base map's profile choice for it.
    TRoutePlannerHook *RoutePlanner = &FRoutePlannerBeforePanels;
    std::unique_ptr<TOnlineServicesHook> OnlineServices = std::make_unique<TOnlineServicesHook>();
    std::unique_ptr<TSettingsHook> Settings = std::make_unique<TSettingsHook>();
    // Asked before the window closes with unsaved work in user layers.
    std::unique_ptr<TUnsavedWork> UnsavedWork;
    // Downloads for offline use and their progress window.
    std::unique_ptr<TOfflineDownloads> OfflineDownloads;
    // Writes unsaved layers now and then, and offers what a crash left at start.
    TAutosave *Autosave = nullptr;
    // Every vector layer but Places and Routing, in the map's order.
    std::vector<TMapVectorLayer *> UserVectorLayers() const;
    // Asks where a screenshot goes ("" when cancelled); tests answer it themselves.
    std::function<QString()> AskScreenshotFile;

    TMapTileLayer *LayerOsm = nullptr;
    TMapTileLayer *LayerCar = nullptr;
    TMapTileLayer *LayerHiking = nullptr;
    TMapTileLayer *LayerCycle = nullptr;
    TMapTileLayer *LayerSki = nullptr;
    TMapTileLayer *LayerGallery = nullptr;
    TMapTileLayer *LayerGeocaching = nullptr;
    TMapTileLayer *LayerWiki = nullptr;
    TMapTileLayer *LayerTransport = nullptr;
    TMapTileLayer *LayerRoutes = nullptr;
    TMapTileLayer *LayerCompleteness = nullptr;
    TMapVectorLayer *LayerPlaces = nullptr;
    TMapVectorLayer *LayerRouting = nullptr;
    TMapVectorLayer *LayerCustom = nullptr;

    // Top bar.
    QWidget *PnlTop = nullptr;
    QLineEdit *EdtSearch = nullptr;
    TKxImage *ImgSearch = nullptr;
    TKxImage *ImgOpen = nullptr;
    TKxImage *ImgSave = nullptr;
    TKxBitmapSpeedButton *BtnRoutePlanner = nullptr;
    TKxBitmapSpeedButton *BtnLayers = nullptr;
    TKxBitmapSpeedButton *BtnTracklogs = nullptr;
    TKxBitmapSpeedButton *BtnOnline = nullptr;
    TKxBitmapSpeedButton *BtnSettings = nullptr;
    TLayerChooserOpener *LayersOpener = nullptr;
    QLabel *LblLayers = nullptr;
    TKxImage *ImgCloseApp = nullptr;
    TKxImage *ImgLang = nullptr;
    TKxLang *KxLang = nullptr;

    // Over the map.
    TLayerChooser *Chooser = nullptr;
    QWidget *PnlLeft = nullptr;
    TKxImage *ImgLeftClose = nullptr;
    TFraRoutePlanner *PanelRoutePlanner = nullptr;
    TFraLayers *PanelLayers = nullptr;
    TFraTracklogs *PanelTracklogs = nullptr;
    TFraSearch *PanelSearch = nullptr;
    TMapContextMenu *MapMenu = nullptr;
    TKxImage *ImgTrackProfileResize = nullptr;
    TKxPopupMenu *PmnTrackProfile = nullptr;
    TFrmAbout *FrmAbout = nullptr; // made on first use
    TFrmMapObjectInfo *FrmMapObjectInfo = nullptr; // made on first use
    TKxImage *ImgNavZoomIn = nullptr;
    TKxImage *ImgNavZoomOut = nullptr;
    TKxImage *ImgFullscreen = nullptr;
    TMessageBar *RctMessageBox = nullptr;
    QLabel *LblMessageBox = nullptr; // the bar's text
    QLabel *ImgMarker = nullptr;

    // Status bar.
    QWidget *PnlBottom = nullptr;
    TKxClickableLabel *LblAbout = nullptr;
    QLabel *LblStatusAttribution = nullptr;
    QLabel *LblStatusMem = nullptr;
    QLabel *LblStatusPositionLat = nullptr;
    QLabel *LblStatusPositionLon = nullptr;
    QLabel *LblStatusPositionEle = nullptr;
    QLabel *LblStatusPositionZoom = nullptr;
    QTimer *Mem = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate(TSecretStore &Secrets);
    void FormShow();
    void FormPaint();
    void FormDestroy();
    void EscapeCommand();
    void FormResize();
    void LayoutPositionLabels();

    void CreateTopBar(QWidget *client);
    void CreateStatusBar(QWidget *client);
    void CreateMapOverlays(QWidget *client);
    void CreateLeftPanel(QWidget *client);
    void CreateMessageBar(QWidget *client);
    void CreateTrackProfile(QWidget *client);
    void CreateSidePanels();
    // The message bar and the left panel, as every side panel reaches them.
    void LinkPanel(TPanelWindowLink &Link);
    void ConnectCommands();
    void ConnectKeys();
    void PanelButtonClick(QToolButton *Button, TSidePanel *Panel);
    void LayoutTrackProfile();
    void CreateCatalogue();
    void MemTimer();
    std::array<TMapTileLayer *, BaseLayerCount> BaseLayers() const;
    std::array<TMapTileLayer *, OverlayCount> Overlays() const;

    TRoutePlannerHook FRoutePlannerBeforePanels;
    std::unique_ptr<TTileServerNotice> FTileServerNotice;
    QWidget *FClient = nullptr;
    bool FTrackProfileWide = false;
    QStringList FStartFiles;
    bool FDestroyed = false; // closing ran the end steps; the destructor does not repeat them
};
