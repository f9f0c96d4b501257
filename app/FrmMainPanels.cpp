// The main window's left panel with the side panels it hosts, the message bar and the
// track profile chart's place.
#include "FrmMain.h"

#include "KxBitmapSpeedButton.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "LoadConfig.h"
#include "MapVectorLayer.h"
#include "OfflineDownloads.h"
#include "TileServerNotice.h"
#include "autosave/Autosave.h"
#include "panels/LayersPanel.h"
#include "panels/SearchPanel.h"
#include "panels/TracklogsPanel.h"
#include "panels/RoutePlannerPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
// Margin is the gap kept between the track profile chart and the map's edges, the left panel and
// the status bar; the profile sizes are the chart's two states, switched by its resize image.
constexpr int LeftPanelWidth = 185;
constexpr int LeftPanelTop = 32;
constexpr int Margin = 4;
constexpr int CompactProfileWidth = 260;
constexpr int CompactProfileHeight = 120;
constexpr int WideProfileHeight = 180;
} // namespace

void TFrmMain::CreateLeftPanel(QWidget *client)
{
    PnlLeft = new QWidget(client);
    // The height of 100 only holds until FormResize, which stretches the panel down to 4 pixels
    // above the status bar; the width of 185 stays.
    PnlLeft->setGeometry(Margin, LeftPanelTop, LeftPanelWidth, 100);
    PnlLeft->setAutoFillBackground(true);
    PnlLeft->hide();
    ImgLeftClose = new TKxImage(PnlLeft);
    ImgLeftClose->SetBitmapFromResource(QStringLiteral("CloseApp"));
    ImgLeftClose->setScaledContents(true);
    ImgLeftClose->setGeometry(164, 6, 18, 17);
    ImgLeftClose->setCursor(Qt::PointingHandCursor);
    connect(ImgLeftClose, &TKxImage::clicked, this, &TFrmMain::CloseLeftPanel);
    KxDisplayMaps->SetLeftCover(PnlLeft); // "Zoom to extents" fits what the panel leaves
}

void TFrmMain::LinkPanel(TPanelWindowLink &Link)
{
    // Each panel's messages are its own: hiding them leaves those of other operations.
    const auto owner = std::make_shared<const char>('\0');
    // Both callbacks share the one-byte token, so its address stays unique while either lives and
    // marks this panel's messages as the bar's owner.
    Link.ShowMessageBar = [this, owner](const QString &Text, int Kind) { ShowMessageBar(Text, Kind, owner.get()); };
    Link.HideMessageBar = [this, owner] { HideMessageBar(owner.get()); };
    Link.DockPanel = [this](TSidePanel *Panel) { OpenLeftPanel(Panel); };
}

void TFrmMain::CreateSidePanels()
{
    // The route planner link is filled in before the panel is built, because the panel takes it by
    // move.
    TFraRoutePlanner::TWindowLink routeLink;
    LinkPanel(routeLink);
    routeLink.RebuildLayerList = [this] { PanelLayers->RebuildList(); };
    routeLink.RepaintMap = [this] { KxDisplayMaps->update(); };
    routeLink.Hosts = []() -> const TServerHosts & { return AppConfig().Hosts; };
    PanelRoutePlanner = new TFraRoutePlanner(*LayerRouting, *BtnRoutePlanner, std::move(routeLink), PnlLeft);
    // The planner takes the hook's place with the profile the base map chose meanwhile.
    if (RoutePlanner->SelectedProfile() >= 0)
        PanelRoutePlanner->SelectProfile(RoutePlanner->SelectedProfile());
    // From here RoutePlanner is the panel itself; the search link below reads RoutePlanner at each
    // call, so it reaches the panel and not the earlier hook.
    RoutePlanner = PanelRoutePlanner;
    TFraLayers::TWindowLink link;
    LinkPanel(link);
    // Showing comes first because LayoutTrackProfile, reached through FormResize, skips a hidden
    // chart.
    link.ShowTrackProfile = [this] {
        KxMapTrackProfile->show();
        FormResize();
    };
    link.MessageBarText = [this] { return RctMessageBox->isHidden() ? QString() : LblMessageBox->text(); };
    // Every layer counts as user work except LayerPlaces and LayerRouting, the same test the
    // history uses below.
    link.HoldsUserWork = [this](const TMapVectorLayer &Layer) { return &Layer != LayerPlaces && &Layer != LayerRouting; };
    link.DownloadAlongTrack = [this](const TMapVectorLayer &Layer) {
        // Does nothing while OfflineDownloads is unset.
        if (OfflineDownloads)
            OfflineDownloads->PrepareAlongTrack(Layer, std::nullopt);
    };
    PanelLayers = new TFraLayers(*KxDisplayMaps, *KxMapTrackProfile, *LayerCustom, *BtnLayers, *OnlineServices,
                                 std::move(link), PnlLeft);
    // The search results and the route are no user work: their changes are no steps.
    KxDisplayMaps->History.Tracks = [this](const TMapVectorLayer &Layer) { return &Layer != LayerPlaces && &Layer != LayerRouting; };
    KxDisplayMaps->History.OnLayerLeaving = [this](TMapLayer &Layer) {
        PanelLayers->LayerLeaving(Layer);
        // Its autosave file goes once it has left.
        if (Autosave != nullptr)
            QTimer::singleShot(0, Autosave, &TAutosave::Prune);
    };
    KxDisplayMaps->History.OnLayersChanged = [this] { PanelLayers->RebuildList(); };
    PanelTracklogs = new TFraTracklogs(
        BtnTracklogs, [this](const QStringList &FileNames) { OpenFiles(FileNames); },
        [this] { Settings->OpenSettings(); }, PnlLeft);
    TFraSearch::TWindowLink searchLink;
    LinkPanel(searchLink);
    searchLink.RoutePlanner = [this]() -> TRoutePlannerHook & { return *RoutePlanner; };
    PanelSearch =
        new TFraSearch(*EdtSearch, *LayerPlaces, *LayerRouting, *KxDisplayMaps, std::move(searchLink), PnlLeft);
    // All four panels start hidden; one shows only when OpenLeftPanel docks it.
    for (TSidePanel *panel : {static_cast<TSidePanel *>(PanelRoutePlanner), static_cast<TSidePanel *>(PanelLayers),
                              static_cast<TSidePanel *>(PanelTracklogs), static_cast<TSidePanel *>(PanelSearch)})
        panel->hide();
    // PanelSearch has no button here: it reaches the left panel only through its link's DockPanel.
    const std::pair<TKxBitmapSpeedButton *, TSidePanel *> buttons[] = {
        {BtnRoutePlanner, PanelRoutePlanner}, {BtnLayers, PanelLayers}, {BtnTracklogs, PanelTracklogs}};
    for (const auto &[button, panel] : buttons)
        connect(button, &QToolButton::clicked, this, [this, button, panel] { PanelButtonClick(button, panel); });
}

void TFrmMain::OpenFiles(const QStringList &Files)
{
    if (!Files.isEmpty())
        PanelLayers->OpenFiles(Files);
}

void TFrmMain::PanelButtonClick(QToolButton *Button, TSidePanel *Panel)
{
    // The button is already toggled when clicked fires: a pressed button docks its panel, a
    // released one closes the left panel.
    if (Button->isChecked())
        OpenLeftPanel(Panel);
    else
        CloseLeftPanel();
}

void TFrmMain::OpenLeftPanel(TSidePanel *Frame)
{
    // Reparenting into PnlLeft lets any panel be docked, wherever it was before.
    Frame->setParent(PnlLeft);
    Frame->setGeometry(PnlLeft->rect());
    Frame->show();
    // Raised above the new panel so the close image stays visible and clickable.
    ImgLeftClose->raise();
    for (TSidePanel *other : PnlLeft->findChildren<TSidePanel *>(Qt::FindDirectChildrenOnly))
        if (other != Frame)
            other->hide();
    Frame->PanelShown();
    // The zoom images shift only when the left panel was hidden, so opening a second panel does
    // not shift them again; with a width of 185, zoom in moves from x 13 to x 198.
    if (PnlLeft->isHidden()) {
        ImgNavZoomIn->move(ImgNavZoomIn->x() + PnlLeft->width(), ImgNavZoomIn->y());
        ImgNavZoomOut->move(ImgNavZoomOut->x() + PnlLeft->width(), ImgNavZoomOut->y());
        ImgFullscreen->hide();
    }
    PnlLeft->show();
    PnlLeft->raise();
    // FormResize sets the panel's height, the docked panel's size and the profile chart's left
    // edge.
    FormResize();
}

void TFrmMain::CloseLeftPanel()
{
    // This mirrors the shift in OpenLeftPanel and runs only while the panel shows, so closing
    // twice moves nothing twice.
    if (!PnlLeft->isHidden()) {
        ImgNavZoomIn->move(ImgNavZoomIn->x() - PnlLeft->width(), ImgNavZoomIn->y());
        ImgNavZoomOut->move(ImgNavZoomOut->x() - PnlLeft->width(), ImgNavZoomOut->y());
        ImgFullscreen->show();
    }
    PnlLeft->hide();
    FormResize();
    // Every panel hears it has closed, whichever one was shown; each is checked for null so this
    // also works before CreateSidePanels.
    for (TSidePanel *panel : {static_cast<TSidePanel *>(PanelSearch), static_cast<TSidePanel *>(PanelLayers),
                              static_cast<TSidePanel *>(PanelTracklogs), static_cast<TSidePanel *>(PanelRoutePlanner)})
        if (panel)
            panel->PanelClosed();
}

void TFrmMain::CreateMessageBar(QWidget *client)
{
    RctMessageBox = new TMessageBar(client);
    LblMessageBox = RctMessageBox->Label();
    // The notice uses its own address as owner, so hiding it leaves other panels' messages in
    // place.
    FTileServerNotice = std::make_unique<TTileServerNotice>(
        [this](const QString &Text) { ShowMessageBar(Text, MessageBarKind::Notice, FTileServerNotice.get()); },
        [this] { HideMessageBar(FTileServerNotice.get()); });
    KxDisplayMaps->OnTileServerContact = [this](const QString &Url, bool Answered) {
        FTileServerNotice->Contact(Url, Answered);
    };
}

void TFrmMain::ShowMessageBar(const QString &Text, int Kind, const void *Owner, std::function<void()> OnCancel)
{
    // Owner groups messages so HideMessageBar(Owner) removes only those shown with the same owner.
    RctMessageBox->Show(Owner, Text, Kind, std::move(OnCancel));
}

void TFrmMain::HideMessageBar(const void *Owner)
{
    RctMessageBox->Hide(Owner);
}

void TFrmMain::HideMessageBar()
{
    // Closes the messages of every owner at once.
    RctMessageBox->CloseAll();
}

void TFrmMain::CreateTrackProfile(QWidget *client)
{
    KxMapTrackProfile = new TKxMapTrackProfile(client);
    // The position here is provisional; LayoutTrackProfile places the chart each time it is shown.
    KxMapTrackProfile->setGeometry(747, 495, CompactProfileWidth, 60);
    KxMapTrackProfile->hide();
    ImgTrackProfileResize = new TKxImage(KxMapTrackProfile);
    ImgTrackProfileResize->SetBitmapFromResource(QStringLiteral("Resize"));
    // It sits 22 pixels (260 less 238) from the chart's right edge; LayoutTrackProfile keeps that
    // offset at any width.
    ImgTrackProfileResize->setGeometry(238, 3, 16, 12);
    ImgTrackProfileResize->setCursor(Qt::PointingHandCursor);
    connect(ImgTrackProfileResize, &TKxImage::clicked, this, &TFrmMain::ImgTrackProfileResizeClick);

    PmnTrackProfile = new TKxPopupMenu(KxMapTrackProfile);
    connect(PmnTrackProfile->addAction(tr("Hide")), &QAction::triggered, KxMapTrackProfile,
            &QWidget::hide);
    KxMapTrackProfile->AddAxisActions(*PmnTrackProfile);
    connect(KxMapTrackProfile, &TKxMapTrackProfile::HoveredPlaceChanged, this,
            [this] { KxDisplayMaps->SetProfileMark(KxMapTrackProfile->HoveredPlace()); });
    // Right clicks raise PmnTrackProfile at the pointer, converted to screen coordinates.
    KxMapTrackProfile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(KxMapTrackProfile, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PmnTrackProfile->Popup(KxMapTrackProfile->mapToGlobal(at)); });
}

void TFrmMain::ImgTrackProfileResizeClick()
{
    FTrackProfileWide = !FTrackProfileWide;
    FormResize();
}

// Wide, the chart reaches from the left panel (or the map's left edge) to the right edge;
// compact, it keeps to the bottom right corner. Either way it sits 4 pixels above the
// status bar.
void TFrmMain::LayoutTrackProfile()
{
    if (KxMapTrackProfile->isHidden())
        return;
    const int mapWidth = KxDisplayMaps->width();
    int left = 0, width = 0, height = 0;
    if (FTrackProfileWide) {
        // With the left panel shown, left is 4 + 185 + 4 = 193; a map 1000 pixels wide then gives
        // a wide chart 1000 - 193 - 4 = 803 pixels wide.
        left = PnlLeft->isHidden() ? Margin : PnlLeft->x() + PnlLeft->width() + Margin;
        width = mapWidth - left - Margin;
        height = WideProfileHeight;
    } else {
        width = CompactProfileWidth;
        // For the same 1000-pixel map, the compact chart starts at 1000 - 4 - 260 = 736.
        left = mapWidth - Margin - CompactProfileWidth;
        height = CompactProfileHeight;
    }
    // The map starts TopBarHeight down the client, so its bottom is mapHeight + TopBarHeight; the
    // chart ends Margin above that, which is the status bar's top.
    const int top = KxDisplayMaps->height() - Margin + TopBarHeight - height;
    // A map narrower than the panel and margins would give a negative width, so it is clamped to
    // 0.
    KxMapTrackProfile->setGeometry(left, top, std::max(0, width), height);
    ImgTrackProfileResize->move(KxMapTrackProfile->width() - (CompactProfileWidth - 238), 3);
    ImgTrackProfileResize->raise();
}
