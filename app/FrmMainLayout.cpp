// The main window's controls: where they sit, how they follow the window's size, and the
// status line they show.
#include "FrmMain.h"

#include "Degrees.h"
#include "KxBitmapSpeedButton.h"
#include "KxClickableLabel.h"
#include "KxDisplayMaps.h"
#include "KxFormatElevation.h"
#include "KxImage.h"
#include "KxMapTrackProfile.h"
#include "LayerChooser.h"
#include "ProcessMemory.h"
#include "ResourcePictures.h"
#include "TileLoading.h"
#include "panels/SidePanel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>


namespace {
constexpr int NavZoomSize = 36;
// Below this the map and the left panel's lists have too little room to be of use.
constexpr int MinimumClientHeight = 360;

QWidget *GreyBar(QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(TFrmMain::BarGrey));
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    return bar;
}

TKxImage *ResourceImage(QWidget *parent, const QString &name, QRect geometry)
{
    auto *image = new TKxImage(parent);
    image->SetBitmapFromResource(name);
    image->setGeometry(geometry);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

TKxBitmapSpeedButton *SpeedButton(QWidget *parent, const QString &caption, const QString &picture)
{
    auto *button = new TKxBitmapSpeedButton(parent);
    button->setText(caption);
    button->SetToolTip(caption);
    button->SetBitmap(ResourcePicture(picture));
    button->SetImageAlign(TKxBitmapSpeedButton::iaLeft);
    button->setCheckable(true);
    button->resize(button->sizeHint().width(), TFrmMain::TopBarHeight);
    return button;
}

// Lays the top bar out for a client Width: the left group from the left edge, the rest
// anchored to the right edge. With captions, a caption wider than its place pushes its
// right neighbour along instead of covering it; without, the buttons sit side by side.
// Answers the room left between the two groups, less than 0 when they would overlap.
int PlaceTopBar(TFrmMain &Window, int Width, bool Captions)
{
    for (TKxBitmapSpeedButton *button :
         {Window.BtnRoutePlanner, Window.BtnLayers, Window.BtnTracklogs, Window.BtnOnline, Window.BtnSettings}) {
        button->SetTextVisible(Captions);
        button->resize(button->sizeHint().width(), TFrmMain::TopBarHeight);
    }
    int x = 247;
    for (TKxBitmapSpeedButton *button : {Window.BtnRoutePlanner, Window.BtnLayers, Window.BtnTracklogs}) {
        button->move(x, 0);
        x += button->width() + 2;
        if (Captions)
            x = std::max(x, button == Window.BtnRoutePlanner ? 333 : 385);
    }
    const int right = Width - TFrmMain::InitialClientWidth; // how far the right-anchored controls moved
    Window.LayersOpener->move(827 + right, 3);
    // The right group keeps clear of the opener, moving left when its captions are wide.
    const int settings = Window.LayersOpener->x() - Window.BtnSettings->width() - 2;
    Window.BtnSettings->move(Captions ? std::min(744 + right, settings) : settings, 0);
    const int online = Window.BtnSettings->x() - Window.BtnOnline->width() - 2;
    Window.BtnOnline->move(Captions ? std::min(654 + right, online) : online, 0);
    Window.ImgCloseApp->move(987 + right, 4);
    Window.ImgLang->move(987 + right, 7);
    return Window.BtnOnline->x() - x;
}

QLabel *StatusLabel(QWidget *parent, const QString &text, int x)
{
    auto *label = new QLabel(text, parent);
    label->move(x, 0);
    label->setFixedHeight(TFrmMain::StatusBarHeight);
    label->adjustSize();
    return label;
}

} // namespace

void TFrmMain::CreateTopBar(QWidget *client)
{
    PnlTop = GreyBar(client);
    EdtSearch = new QLineEdit(PnlTop);
    EdtSearch->setGeometry(4, 3, 160, 22);
    ImgSearch = ResourceImage(PnlTop, QStringLiteral("Search"), {167, 3, 22, 22});
    ImgOpen = ResourceImage(PnlTop, QStringLiteral("Open"), {194, 3, 22, 22});
    ImgSave = ResourceImage(PnlTop, QStringLiteral("Save"), {218, 3, 22, 22});
    BtnRoutePlanner = SpeedButton(PnlTop, tr("Route planner"), QStringLiteral("BtnRoutePlanner"));
    BtnLayers = SpeedButton(PnlTop, tr("Layers"), QStringLiteral("BtnLayers"));
    BtnTracklogs = SpeedButton(PnlTop, tr("Tracklogs"), QStringLiteral("BtnTracklogs"));
    // Pressing one panel button releases the others: the left panel shows one panel.
    for (TKxBitmapSpeedButton *button : {BtnRoutePlanner, BtnLayers, BtnTracklogs})
        button->SetGroupName(QStringLiteral("ToolBar"));
    BtnOnline = SpeedButton(PnlTop, tr("Online mode"), QStringLiteral("BtnOnline"));
    BtnOnline->setChecked(true);
    connect(BtnOnline, &QToolButton::toggled, this, [this](bool pressed) {
        OnlineMode = pressed;
        if (KxDisplayMaps)
            KxDisplayMaps->OnlineModeChanged(pressed);
    });
    BtnSettings = SpeedButton(PnlTop, tr("Settings"), QStringLiteral("BtnSettings"));
    BtnSettings->setCheckable(false);

    LayersOpener = new TLayerChooserOpener(PnlTop);
    LblLayers = LayersOpener->LblLayers;
    connect(LayersOpener, &TLayerChooserOpener::clicked, this, &TFrmMain::ImgLayersClick);
    ImgCloseApp = ResourceImage(PnlTop, QStringLiteral("CloseApp"), {0, 4, 20, 20});
    connect(ImgCloseApp, &TKxImage::clicked, this, &QWidget::close);
    ImgLang = new TKxImage(PnlTop);
    ImgLang->resize(20, 14);
}

void TFrmMain::CreateStatusBar(QWidget *client)
{
    PnlBottom = GreyBar(client);
    LblAbout = new TKxClickableLabel(tr("About..."), PnlBottom);
    LblAbout->AutoOpen = false; // opens the about dialog, not an address
    QFont font = LblAbout->font();
    font.setBold(true);
    LblAbout->setFont(font);
    LblAbout->move(4, 0);
    LblAbout->adjustSize();
    LblAbout->setFixedHeight(StatusBarHeight);
    connect(LblAbout, &TKxClickableLabel::OpenURL, this, &TFrmMain::LblAboutClick);
    LblStatusAttribution = StatusLabel(PnlBottom, tr("Map data \u00A9 OpenStreetMap contributors, licensed under the Open Database License (ODbL)"), 80);
    LblStatusMem = StatusLabel(PnlBottom, tr("Memory"), 768);
    LblStatusMem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblStatusMem->setFixedWidth(93);
    LblStatusPositionLat = StatusLabel(PnlBottom, tr("Lat"), 869);
    LblStatusPositionLon = StatusLabel(PnlBottom, tr("Lon"), 912);
    LblStatusPositionEle = StatusLabel(PnlBottom, tr("Ele"), 956);
    LblStatusPositionZoom = StatusLabel(PnlBottom, QStringLiteral("Z"), 992);

    Mem = new QTimer(this);
    Mem->setInterval(50);
    connect(Mem, &QTimer::timeout, this, &TFrmMain::MemTimer);
    Mem->start();
}

void TFrmMain::CreateMapOverlays(QWidget *client)
{
    CreateLeftPanel(client);

    ImgNavZoomIn = ResourceImage(client, QStringLiteral("NavZoomIn"), {13, 41, NavZoomSize, NavZoomSize});
    ImgNavZoomOut = ResourceImage(client, QStringLiteral("NavZoomOut"), {13, 79, NavZoomSize, NavZoomSize});
    connect(ImgNavZoomIn, &TKxImage::clicked, KxDisplayMaps, &TKxDisplayMaps::ZoomIn);
    connect(ImgNavZoomOut, &TKxImage::clicked, KxDisplayMaps, &TKxDisplayMaps::ZoomOut);
    ImgFullscreen = ResourceImage(client, QStringLiteral("Fullscreen"), {9, 520, 32, 32});
    connect(ImgFullscreen, &TKxImage::clicked, this, &TFrmMain::ToggleFullScreen);

    CreateMessageBar(client);

    CreateTrackProfile(client);

    ImgMarker = new QLabel(client);
    ImgMarker->setPixmap(ResourcePicture(QStringLiteral("Marker")));
    ImgMarker->resize(33, 41);
    ImgMarker->hide();

    Chooser = new TLayerChooser(client);
    Chooser->hide();
    connect(Chooser, &TLayerChooser::BaseLayerChanged, this, &TFrmMain::CmbLayersChange);
    connect(Chooser, &TLayerChooser::OverlayChanged, this,
            [this](int index, bool) { ChbLayerChange(Chooser->OverlayBoxes[static_cast<std::size_t>(index)]); });
}

void TFrmMain::FormResize()
{
    if (!FClient || !KxDisplayMaps)
        return;
    const int w = FClient->width();
    const int h = FClient->height();
    PnlTop->setGeometry(0, 0, w, TopBarHeight);
    KxDisplayMaps->setGeometry(0, TopBarHeight, w, std::max(0, h - TopBarHeight - StatusBarHeight));
    PnlBottom->setGeometry(0, h - StatusBarHeight, w, StatusBarHeight);

    // A window too narrow for the buttons' captions shows their pictures alone (each keeps
    // its caption as its tooltip); narrower than that the window does not get.
    const int leastWidth = w - PlaceTopBar(*this, w, false);
    if (PlaceTopBar(*this, w, true) < 0)
        PlaceTopBar(*this, w, false);
    Chooser->move(w - TLayerChooser::PanelWidth, 29);

    // Status bar: the position labels keep to the right edge and size to their text.
    LayoutPositionLabels();

    ImgFullscreen->move(9, h - (InitialClientHeight - 520));
    // In full-screen mode the client is the whole window. The docked panel fills the left
    // panel at every size: maximised, restored or full screen.
    PnlLeft->resize(PnlLeft->width(), std::max(0, h - PnlLeft->y() - StatusBarHeight - 4));
    for (TSidePanel *docked : PnlLeft->findChildren<TSidePanel *>(Qt::FindDirectChildrenOnly))
        docked->setGeometry(PnlLeft->rect());
    LayoutTrackProfile();

    // Last: a new minimum may resize the window, which lays it out again.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize(leastWidth, MinimumClientHeight);
    const QSize least(std::min(leastWidth, available.width()), std::min(MinimumClientHeight, available.height()));
    if (minimumSize() != least)
        setMinimumSize(least);
}

void TFrmMain::LayoutPositionLabels()
{
    int labelRight = PnlBottom->width() - 4;
    for (QLabel *label : {LblStatusPositionZoom, LblStatusPositionEle, LblStatusPositionLon, LblStatusPositionLat}) {
        label->adjustSize();
        label->setFixedHeight(StatusBarHeight);
        label->move(labelRight - label->width(), 0);
        labelRight = label->x() - 6;
    }
    // Long coordinates push the memory figures (and the attribution's end) left rather
    // than under them.
    const int right = PnlBottom->width() - InitialClientWidth;
    LblStatusMem->move(std::min(768 + right, labelRight + 6 - 8 - LblStatusMem->width()), 0);
    // A longer "About..." in another language pushes the attribution along.
    const int left = std::max(80, LblAbout->x() + LblAbout->width() + 8);
    LblStatusAttribution->setGeometry(left, 0, std::max(0, std::min(681 + right, LblStatusMem->x() - 4 - left)),
                                      StatusBarHeight);
}

void TFrmMain::MapMouseMove()
{
    const TPointF position = KxDisplayMaps->MouseMoveLatLon;
    const TPositionText shown = PositionText(position);
    LblStatusPositionLat->setText(shown.First);
    LblStatusPositionLon->setText(shown.Second);
    TKxFormatElevation *grid = KxDisplayMaps->Elevation.get();
    if (grid && grid->Loaded())
        LblStatusPositionEle->setText(QString::number(std::lround(grid->GetEleForLatLon(position.X, position.Y))) + QLatin1Char('m'));
    else
        LblStatusPositionEle->setText(tr("ele"));
    LblStatusPositionZoom->setText(QString::number(KxDisplayMaps->CurrZoomInt()));
    LayoutPositionLabels();
    if (KxMapTrackProfile->isVisible()) {
        const TViewTransform view = KxDisplayMaps->ViewTransform();
        KxMapTrackProfile->FollowMapPointer(view, {view.LonToPxExact(position.X), view.LatToPxExact(position.Y)});
    }
    if (LayerChooserVisible())
        ShowLayerChooser(false);
}

void TFrmMain::MemTimer()
{
    LblStatusMem->setText(QStringLiteral("%1/%2M/%3M")
                              .arg(KxDisplayMaps->StatsCacheCount)
                              .arg(KxDisplayMaps->StatsCacheSize / 1048576)
                              .arg(ResidentBytes() / 1048576));
}
