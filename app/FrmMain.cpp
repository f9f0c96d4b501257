#include "FrmMain.h"

#include "ConfigStore.h"

#include "HTTPManager.h"
#include "KxImage.h"
#include "KxLang.h"
#include "KxClickableLabel.h"
#include "Languages.h"
#include <QMenu>
#include "KxDisplayMaps.h"
#include "KxFormatElevation.h"
#include "KxMapTrackProfile.h"
#include "LayerChooser.h"
#include "LoadConfig.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "OfflineDownloads.h"
#include "OnlineServices.h"
#include "PoolManager.h"
#include "ProgramTexts.h"
#include "ResourcePictures.h"
#include "SecretStore.h"
#include "StartupGrid.h"
#include "TileLoading.h"
#include "UpdateCommands.h"
#include "autosave/Autosave.h"
#include "dialogs/FrmRecovery.h"
#include "MarkerRef.h"
#include "dialogs/FrmMapObjectInfo.h"
#include "dialogs/SettingsCommands.h"
#include "panels/LayersPanel.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <utility>
#include <tuple>
#include <clocale>

namespace {
// The request pool set-up applies only while a main window exists.
std::atomic<int> MainWindowsAlive{0};

bool InsideSlovakiaBox(float Lat, float Lon)
{
    return Lat >= 47.5074f && Lat <= 49.7565f && Lon >= 16.2708f && Lon <= 22.9614f;
}
} // namespace

TFrmMain::TFrmMain(TSecretStore *Secrets, QWidget *parent) : QMainWindow(parent)
{
    ++MainWindowsAlive;
    ApplyLanguage(StoredLanguage(TConfigStore()));
    setWindowTitle(tr("Torvix by VELMORA"));
    setWindowIcon(QIcon(ResourcePicture(QStringLiteral("AppIcon"))));
    // The bars are laid out for a 12-pixel interface font.
    QFont interfaceFont = font();
    interfaceFont.setPixelSize(12);
    setFont(interfaceFont);
    FClient = new QWidget(this);
    setCentralWidget(FClient);
    resize(InitialClientWidth, InitialClientHeight); // the client area, without the frame

    // The window's own controls exist before its creation handler runs.
    KxDisplayMaps = new TKxDisplayMaps(FClient);
    CreateTopBar(FClient);
    CreateStatusBar(FClient);
    CreateMapOverlays(FClient);
    FClient->installEventFilter(this);
    KxMapTrackProfile->installEventFilter(this); // shown, it takes its place

    UnsavedWork = std::make_unique<TUnsavedWork>(this);
    FormCreate(Secrets ? *Secrets : DefaultSecretStore());
    FormResize();
}

TFrmMain::~TFrmMain()
{
    FormDestroy();
    --MainWindowsAlive;
}

void TFrmMain::FormCreate(TSecretStore &Secrets)
{
    TPoolManager::RegisterSingletonOnDemandProc<THTTPManager>([](TPoolManager &Manager) {
        if (MainWindowsAlive.load() > 0) {
            // One worker per place in the lanes: a download never takes a search's worker.
            Manager.SetConcurrentWorkersCount(THTTPManager::LaneWorkers);
            Manager.SetSpareWorkersCount(1);
        }
    });
    FirstPaint = true;
    // Numbers in URLs, files and on the clipboard always use ".".
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    LoadWindowPosition();
    LoadConfig(*KxDisplayMaps, Secrets);
    Settings = std::make_unique<TSettingsCommands>(*KxDisplayMaps, Secrets, this);
    Settings->UpdateCheck = [](bool Talkative) { CheckForUpdate(Talkative); };
    OnlineServices = std::make_unique<TOnlineServices>(*this);

    KxDisplayMaps->SetZoomRange(8, 18);
    KxDisplayMaps->SetCenter(HomeLon, HomeLat, HomeZoom);

    KxDisplayMaps->lower();
    KxDisplayMaps->OnMapMouseMove = [this](TKxDisplayMaps *) { MapMouseMove(); };
    // A wheel or key zoom changes the zoom without moving the pointer.
    KxDisplayMaps->OnMapCenterChanged = [this](TKxDisplayMaps *) {
        LblStatusPositionZoom->setText(QString::number(KxDisplayMaps->CurrZoomInt()));
        LayoutPositionLabels();
    };
    KxDisplayMaps->OnMapChangeNodeProperties = [this](TKxDisplayMaps *, TMapMarkerRecord *Marker) {
        MapChangeNodeProperties(Marker);
    };
    KxDisplayMaps->DefaultMarker = ImgMarker->pixmap().toImage();
    KxDisplayMaps->DefaultMarkerOffX = -12;
    KxDisplayMaps->DefaultMarkerOffY = -31;
    KxDisplayMaps->MapAttribution = LblStatusAttribution->text();

    const QString gridFile = AppConfig().ElevationFolder + QDir::separator() + AppConfig().ElevationGrid;
    if (QFileInfo::exists(gridFile)) {
        // Start-up goes on without elevations; the user learns why once the window is up.
        if (const std::optional<QString> message = LoadStartupGrid(*KxDisplayMaps->Elevation, gridFile))
            QTimer::singleShot(0, this, [text = *message] { ShowUserMessage(TUserMessageKind::Warning, text); });
    }

    CreateCatalogue();
    CreateSidePanels();
    ConnectCommands();

    KxDisplayMaps->DefaultVectorLayer = LayerCustom;
    Autosave = new TAutosave(*KxDisplayMaps, [this] { return UserVectorLayers(); }, this);
    Autosave->AskRecovery = [this](const std::vector<TRecoveredLayer> &Layers) { return AskRecovery(Layers, this); };
    Autosave->OnRestored = [this] { PanelLayers->RebuildList(); };
    KxDisplayMaps->setFocus();
    EdtSearch->setPlaceholderText(ProgramText(TProgramText::SearchPlaceholder));
    UpdateFullScreenControls();
    KxLang = new TKxLang(this);
    KxLang->SetLang(CurrentLanguage());
    ImgLang->SetBitmapFromResource(TKxLang::FlagResource(KxLang->Lang()));
    connect(ImgLang, &TKxImage::clicked, this, &TFrmMain::ImgLangClick);
    connect(KxLang, &TKxLang::LangChosen, this, &TFrmMain::ChooseLanguage);
}

void TFrmMain::CreateCatalogue()
{
    const TServerHosts &hosts = AppConfig().Hosts;
    std::tie(LayerOsm, LayerCar, LayerHiking, LayerCycle, LayerSki) = std::tuple_cat(CreateBaseLayers(*KxDisplayMaps, hosts));

    CmbLayersChange();
    if (Chooser->RbtLayerOSM()->isChecked())
        KxDisplayMaps->SetCenter(HomeLon, HomeLat, WorldZoom);

    std::tie(LayerGallery, LayerGeocaching, LayerWiki, LayerTransport, LayerRoutes, LayerCompleteness) =
        std::tuple_cat(CreateOverlays(*KxDisplayMaps, hosts));

    TCatalogueLayers vectors;
    CreateBuiltInVectorLayers(*KxDisplayMaps, vectors);
    LayerPlaces = vectors.Places;
    LayerRouting = vectors.Routing;
    LayerCustom = vectors.Custom;
    LayerRouting->OnMapLayerMarkerPosChanged = [this](TKxDisplayMaps *) { RoutingMarkerPosChanged(); };
}

// The vector layers that hold the user's work: every one but the search results and the route.
std::vector<TMapVectorLayer *> TFrmMain::UserVectorLayers() const
{
    std::vector<TMapVectorLayer *> layers;
    for (const auto &layer : KxDisplayMaps->Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get());
            vectors && vectors != LayerPlaces && vectors != LayerRouting)
            layers.push_back(vectors);
    return layers;
}

std::array<TMapTileLayer *, BaseLayerCount> TFrmMain::BaseLayers() const
{
    return {LayerOsm, LayerCar, LayerHiking, LayerCycle, LayerSki};
}

std::array<TMapTileLayer *, OverlayCount> TFrmMain::Overlays() const
{
    return {LayerGallery, LayerGeocaching, LayerWiki, LayerTransport, LayerRoutes, LayerCompleteness};
}

void TFrmMain::CmbLayersChange()
{
    if (!LayerOsm)
        return;
    const int checked = Chooser->CheckedBase();
    if (checked >= 0) {
        LblLayers->setText(Chooser->BaseButtons[static_cast<std::size_t>(checked)]->text());
        RoutePlanner->SelectProfile(checked < BaseLayerCount ? BaseLayerCatalogue[static_cast<std::size_t>(checked)].RoutePlannerProfile
                                                             : NoBaseLayerRoutePlannerProfile);
    }
    const auto layers = BaseLayers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i]->Visible = Chooser->BaseButtons[i]->isChecked();

    const bool projectMapShown = LayerCar->Visible || LayerHiking->Visible || LayerCycle->Visible || LayerSki->Visible;
    if (projectMapShown && !InsideSlovakiaBox(KxDisplayMaps->CurrLat, KxDisplayMaps->CurrLon)) {
        ShowUserMessage(TUserMessageKind::Warning, tr("You are outside of Slovakia."));
        KxDisplayMaps->SetCenter(HomeLon, HomeLat, HomeZoom);
    }
    const bool worldWide = Chooser->RbtLayerOSM()->isChecked() || Chooser->RbtLayerNone()->isChecked();
    KxDisplayMaps->ZoomMin = worldWide ? 3 : 8;
    KxDisplayMaps->update();
}

void TFrmMain::ChbLayerChange(QCheckBox *Sender)
{
    const auto overlays = Overlays();
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        if (Chooser->OverlayBoxes[i] == Sender && overlays[i])
            overlays[i]->Visible = Sender->isChecked();
    }
    KxDisplayMaps->update();
}

void TFrmMain::ImgLayersClick()
{
    ShowLayerChooser(true);
}

void TFrmMain::ShowLayerChooser(bool Show)
{
    Chooser->setVisible(Show);
    if (Show)
        Chooser->raise();
}

bool TFrmMain::LayerChooserVisible() const
{
    return Chooser->isVisibleTo(FClient);
}

void TFrmMain::RoutingMarkerPosChanged()
{
    RoutePlanner->ComputeRoute();
}

char TFrmMain::CheckedBaseLetter() const
{
    const int checked = Chooser->CheckedBase();
    return checked >= 0 && checked < BaseLayerCount ? BaseLayerCatalogue[static_cast<std::size_t>(checked)].Letter
                                                     : DefaultBaseLayerLetter;
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FormShow();
    // The first paint follows the window's first exposure on the screen.
    if (FirstPaint && windowHandle())
        windowHandle()->installEventFilter(this);
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    if (!FDestroyed && !UnsavedWork->Confirm(KxDisplayMaps->Layers, UserVectorLayers())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Closing the window ends the program: the placement is saved and the pools end before
    // the event loop returns, not whenever the window object happens to go. Files still
    // being read are given up, so nothing keeps the program alive after its window.
    if (event->isAccepted()) {
        if (PanelLayers != nullptr)
            PanelLayers->StopOpening();
        FormDestroy();
    }
}

void TFrmMain::FormShow()
{
    // A full-screen state restored before the window existed takes effect on the shown window.
    if (FirstPaint && isFullScreen()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
}

void TFrmMain::FormPaint()
{
    if (!FirstPaint)
        return;
    FirstPaint = false;
    if (windowHandle())
        windowHandle()->removeEventFilter(this);
    // A program switched offline asks no server; the check itself never holds up the start.
    if (AppConfig().CheckForUpdates && OnlineMode)
        Settings->CheckForUpdate(false);
    // Offered once, at the first start: the flag is cleared before the window shows, so a
    // program ended from inside it does not offer it again.
    if (AppConfig().DownloadManagerStartup) {
        AppConfig().DownloadManagerStartup = false;
        TConfigStore config;
        config.WriteBool(QStringLiteral("Options"), QStringLiteral("DownloadManagerStartup"), false);
        config.Sync();
        Settings->OpenDownloadManager();
    }
    Autosave->OfferRecovery();
    if (!FStartFiles.isEmpty())
        OpenFiles(std::exchange(FStartFiles, {}));
    if (OfflineDownloads)
        OfflineDownloads->OfferResumption();
}

void TFrmMain::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    SaveWindowPosition();
    OfflineDownloads.reset(); // what it did is kept for the next start
    // A normal end: the work autosave held is saved or was discarded by the user.
    if (Autosave != nullptr)
        Autosave->Close();
    TPoolManager::TerminateSingletonInstances(true);
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == FClient && event->type() == QEvent::Resize)
        || (watched == KxMapTrackProfile && event->type() == QEvent::Show)) {
        FormResize();
    } else if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // The exposure paints the window once this event is handled; the first-paint step
        // comes after that, outside any paint, since it may open a modal dialog.
        QTimer::singleShot(0, this, &TFrmMain::FormPaint);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFrmMain::keyPressEvent(QKeyEvent *event)
{
    constexpr Qt::KeyboardModifiers serviceChord = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape while drawing only ends the drawing; the map control keeps that key then.
        if (KxDisplayMaps->MoveType != TMapMoveType::mmtDrawLine)
            EscapeCommand();
        return;
    case Qt::Key_F11:
        ToggleFullScreen();
        return;
    case Qt::Key_S:
        if ((event->modifiers() & serviceChord) == serviceChord) {
            Settings->OpenServiceMenu();
            return;
        }
        break;
    default:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmMain::EscapeCommand()
{
    CloseLeftPanel();
    LayerPlaces->ClearMarkers();
    LayerRouting->ClearMarkers();
    LayerRouting->ClearVectors();
    KxDisplayMaps->update();
    HideMessageBar();
}

void TFrmMain::ToggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    UpdateFullScreenControls();
}

void TFrmMain::ImgLangClick()
{
    QMenu *menu = KxLang->CreateMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ImgLang->mapToGlobal(QPoint(ImgLang->width() - menu->sizeHint().width(), ImgLang->height() + 7)));
}

void TFrmMain::ChooseLanguage(const QString &Code)
{
    TConfigStore config;
    StoreLanguage(config, Code);
    ApplyLanguage(Code);
    KxLang->SetLang(CurrentLanguage());
    ImgLang->SetBitmapFromResource(TKxLang::FlagResource(KxLang->Lang()));
    // Texts set once at creation are in the new language; sizes made for the old ones follow.
    for (QLabel *label : {static_cast<QLabel *>(LblAbout), LblStatusAttribution})
        label->adjustSize();
    KxDisplayMaps->MapAttribution = LblStatusAttribution->text();
    FormResize();
}

void TFrmMain::UpdateFullScreenControls()
{
    const bool fullScreen = windowState().testFlag(Qt::WindowFullScreen);
    ImgCloseApp->setVisible(fullScreen);
    ImgLang->setVisible(!fullScreen);
    FormResize();
}

void TFrmMain::MapChangeNodeProperties(TMapMarkerRecord *Marker)
{
    if (!FrmMapObjectInfo)
        FrmMapObjectInfo = new TFrmMapObjectInfo(this);
    FrmMapObjectInfo->History = &KxDisplayMaps->History;
    // Answers that arrive while the dialog is open may free the marker: the dialog finds it
    // again before it writes.
    FrmMapObjectInfo->Marker = Marker ? TMarkerRef(KxDisplayMaps->Layers, *Marker) : TMarkerRef();
    const bool saved = FrmMapObjectInfo->exec() == QDialog::Accepted;
    FrmMapObjectInfo->Marker = {};
    if (saved)
        KxDisplayMaps->update();
}
