/*
 * Tests the main window as a whole: its layout, how closing ends the event loop, the window keys,
 * the catalogue of map layers, and start-up with a broken elevation grid. It also covers choosing
 * the base map from a stored letter, the layer chooser, and how placement is stored and restored.
 * The FrmMainTest fixture clears the settings before and after each test and switches online mode
 * off. Each window therefore starts from defaults or from what the test writes with QSettings.
 * Several tests let one window be destroyed at the end of a scope, then build another to see what
 * the first one stored.
 */
#include "AppTestSupport.h"
#include "FrmMain.h"
#include "HTTPManager.h"
#include "KxDisplayMaps.h"
#include "KxError.h"
#include "KxBitmapSpeedButton.h"
#include "KxImage.h"
#include "panels/LayersPanel.h"
#include "LayerCatalogue.h"
#include "LayerChooser.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"
#include "EventWait.h"
#include "KxFormatElevation.h"
#include "MessageCapture.h"
#include "StartupGrid.h"
#include "TileLoading.h"
#include "TileManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FrmMainTest : public ::testing::Test {
protected:
    // Tiles come from the caches alone: no test reaches a real tile server.
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false;
    }
    void TearDown() override
    {
        ClearSettings();
        OnlineMode = true;
    }

    // Written through at once, so a window built next reads this letter.
    static void StoreBaseLayer(const QString &Letter)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Position/BaseLayer"), Letter);
        settings.sync();
    }
    static QString StoredBaseLayer() { return QSettings().value(QStringLiteral("Position/BaseLayer")).toString(); }

    std::vector<bool> BaseVisibility(const TFrmMain &w) const
    {
        // The order Osm, Car, Hiking, Cycle, Ski gives the indices that VisibleBase refers to
        // below.
        return {w.LayerOsm->Visible, w.LayerCar->Visible, w.LayerHiking->Visible, w.LayerCycle->Visible, w.LayerSki->Visible};
    }

    MemorySecretStore Secrets;
};

TEST(LayerCatalogue, HostsWithASchemeAreBaseAddressesAndBareHostsKeepTheSwitch)
{
    const struct {
        const char *host;
        const char *expected;
    } cases[] = {
        {"https://tile.openstreetmap.org", "https://tile.openstreetmap.org/$Zoom/$X/$Y.png"},
        {"http://localhost:8080/", "http://localhost:8080/$Zoom/$X/$Y.png"},
        {"localhost:8080", "http://$Switch.localhost:8080/$Zoom/$X/$Y.png"},
        {"tile.openstreetmap.org", "http://$Switch.tile.openstreetmap.org/$Zoom/$X/$Y.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TileUrlTemplate(QString::fromLatin1(c.host), "/$Zoom/$X/$Y.png"), QString::fromLatin1(c.expected))
            << c.host;
}

TEST_F(FrmMainTest, OpensWithItsCaptionAndClientArea)
{
    TFrmMain window(&Secrets);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Torvix by VELMORA"));
    // The default client area adds up: 28 for the top bar, 532 for the map and 20 for the status
    // bar make 580.
    EXPECT_EQ(window.size(), QSize(1010, 580));
    EXPECT_EQ(window.PnlTop->geometry(), QRect(0, 0, 1010, 28));
    EXPECT_EQ(window.PnlBottom->geometry(), QRect(0, 560, 1010, 20));
    EXPECT_EQ(window.KxDisplayMaps->geometry(), QRect(0, 28, 1010, 532));
    EXPECT_EQ(window.ImgMarker->size(), QSize(33, 41));
    EXPECT_FALSE(window.ImgMarker->isVisible());
    EXPECT_EQ(window.KxDisplayMaps->DefaultMarkerOffX, -12);
    EXPECT_EQ(window.KxDisplayMaps->DefaultMarkerOffY, -31);
    EXPECT_FALSE(window.KxDisplayMaps->DefaultMarker.isNull());
    EXPECT_EQ(window.KxDisplayMaps->MapAttribution, window.LblStatusAttribution->text());
}

TEST_F(FrmMainTest, ClosingTheWindowEndsTheEventLoopCleanly)
{
    TFrmMain window(&Secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(30, 20);
    // Choosing a base map makes the map request tiles, which creates the tile manager. Both
    // singletons must exist before closing, to show that closing removes them.
    window.Chooser->BaseButtons[2]->click();
    ASSERT_TRUE(ProcessEventsUntil([] { return TTileManager::HasSingleton(); }, 5000)) << "the map asked for tiles";
    ASSERT_TRUE(THTTPManager::HasSingleton());

    // What closing leaves is checked from inside the loop's last turn and after it, while
    // the window object still exists.
    QTimer::singleShot(0, &window, &QWidget::close);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    QSettings settings;
    // Closing stored the position the window was moved to, and the letter "T" for the third base
    // button, the hiking map.
    EXPECT_EQ(settings.value(QStringLiteral("Position/X")).toInt(), 30);
    EXPECT_EQ(settings.value(QStringLiteral("Position/Y")).toInt(), 20);
    EXPECT_EQ(settings.value(QStringLiteral("Position/Width")).toInt(), 1010);
    EXPECT_EQ(settings.value(QStringLiteral("Position/BaseLayer")).toString(), QStringLiteral("T"));
    EXPECT_FALSE(TTileManager::HasSingleton());
    EXPECT_FALSE(THTTPManager::HasSingleton());
}

TEST_F(FrmMainTest, FirstPaintStepRunsOnceTheWindowIsShown)
{
    TFrmMain window(&Secrets);
    // Events are processed without showing the window, and the flag stays set.
    ProcessEventsFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(window.FirstPaint) << "not before the window shows";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !window.FirstPaint; }, 2000));
}

TEST_F(FrmMainTest, WindowKeysWorkWhileTheMapHasTheFocus)
{
    TFrmMain window(&Secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The map holds the focus, so every key below is sent to it while the window must still act on
    // its own keys.
    QApplication::setActiveWindow(&window);
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    ASSERT_EQ(QApplication::focusWidget(), &map);

    // F11 toggles full screen: in full screen the close picture shows, out of it the language
    // picture.
    QTest::keyClick(&map, Qt::Key_F11);
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(window.ImgCloseApp->isVisibleTo(&window));
    QTest::keyClick(&map, Qt::Key_F11);
    EXPECT_FALSE(window.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(window.ImgLang->isVisibleTo(&window));

    // Ctrl+Shift+S alone opens nothing. Ctrl+Alt+Shift+S opens the service menu, which is modal,
    // so a zero-delay timer queued first closes it from inside the menu's own loop and lets
    // keyClick return.
    QTest::keyClick(&map, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(window.Settings->Requests.isEmpty());
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); }); // the menu is modal
    QTest::keyClick(&map, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.Settings->Requests, QStringList{QStringLiteral("service menu")});

    // Keys the map uses stay with it.
    const int zoom = map.CurrZoomInt();
    // Plus still zooms the map by one step, so the window does not take that key.
    QTest::keyClick(&map, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(map.CurrZoomInt(), zoom + 1);

    // Escape while drawing ends the drawing and leaves everything else; the next one clears
    // the search and route results, the left panel and the message bar.
    window.LayerPlaces->AddMarker(19.1f, 48.6f);
    window.LayerRouting->AddMarker(19.2f, 48.6f);
    window.LayerRouting->AddVector(19.2f, 48.6f, false);
    window.LayerCustom->AddMarker(19.3f, 48.6f);
    window.PnlLeft->show();
    window.RctMessageBox->show();
    window.LblMessageBox->show();
    // The first Escape only leaves drawing mode and returns the map to plain moving; the markers,
    // the vector, the left panel and the message bar all remain.
    map.DrawMode(true);
    QTest::keyClick(&map, Qt::Key_Escape);
    EXPECT_EQ(map.MoveType, TMapMoveType::mmtMap);
    EXPECT_EQ(window.LayerPlaces->MapMarkers.size(), 1u);
    EXPECT_EQ(window.LayerRouting->MapVectors.size(), 1u);
    EXPECT_TRUE(window.PnlLeft->isVisible());
    EXPECT_TRUE(window.RctMessageBox->isVisible());

    // The second Escape clears the places and routing layers and hides the panels, while the
    // custom layer's marker stays.
    QTest::keyClick(&map, Qt::Key_Escape);
    EXPECT_TRUE(window.LayerPlaces->MapMarkers.empty());
    EXPECT_TRUE(window.LayerRouting->MapMarkers.empty());
    EXPECT_TRUE(window.LayerRouting->MapVectors.empty());
    EXPECT_EQ(window.LayerCustom->MapMarkers.size(), 1u);
    EXPECT_FALSE(window.PnlLeft->isVisible());
    EXPECT_FALSE(window.RctMessageBox->isVisible());
    EXPECT_FALSE(window.LblMessageBox->isVisible());
}

TEST_F(FrmMainTest, FirstStartShowsOpenStreetMapOfTheWholeCountryWithTheCatalogueInOrder)
{
    TFrmMain window(&Secrets);
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    // Without stored settings only OpenStreetMap is visible, at zoom 4 centred on the home point,
    // with zoom limits 3 to 18 and route profile 0.
    EXPECT_EQ(BaseVisibility(window), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_FLOAT_EQ(map.CurrZoom, 4);
    EXPECT_NEAR(map.CurrLat, 48.54934, 1e-4);
    EXPECT_NEAR(map.CurrLon, 19.35242, 1e-4);
    EXPECT_EQ(map.ZoomMin, 3);
    EXPECT_EQ(map.ZoomMax, 18);
    EXPECT_EQ(window.LblLayers->text(), QStringLiteral("OpenStreetMap [world]"));
    EXPECT_EQ(window.RoutePlanner->SelectedProfile(), 0);

    QStringList names;
    for (const auto &layer : map.Layers)
        names << layer->Name;
    // Entries 0 to 4 are the base maps, 5 to 10 the overlays, all hidden at start, and 11 to 13
    // the places, routing and custom layers, which have Fixed set.
    EXPECT_EQ(names, (QStringList{"OpenStreetMap [world]", "Karvela Car", "Karvela Hiking", "Karvela Cyklo", "Karvela Ski",
                                  "Galery", "Geocaching", "Wiki", "Transport", "Routes", "Completeness", "Places", "Routing",
                                  "Custom markers and tracks"}));
    for (int i = 5; i < 11; ++i)
        EXPECT_FALSE(map.Layers[i]->Visible) << names[i].toStdString();
    for (int i = 11; i < 14; ++i)
        EXPECT_TRUE(map.Layers[i]->Fixed);
    EXPECT_EQ(map.DefaultVectorLayer, window.LayerCustom);
    EXPECT_EQ(window.LayerRouting->TrackColor, TMapTrackColor::mtcFixed);
    EXPECT_EQ(window.LayerRouting->FixedTrackColor, 0xFFFF00FFu);
    // Project layers get a bare host with $Switch and a switch list, while OpenStreetMap gets a
    // full address and no switch values.
    EXPECT_EQ(window.LayerCar->SourceURL, QStringLiteral("http://$Switch.tiles.karvela.invalid/A/$Zoom/$X/$Y.jpeg"));
    EXPECT_EQ(window.LayerOsm->SourceURL, QStringLiteral("https://tile.openstreetmap.org/$Zoom/$X/$Y.png"));
    EXPECT_EQ(window.LayerOsm->SourceURLSwitch, QString());
    EXPECT_EQ(window.LayerCar->SourceURLSwitch, QStringLiteral("a,b,c,d"));
    EXPECT_EQ(window.LayerSki->SourceURLSwitch, QStringLiteral("t1,t2,t3,t4"));
    EXPECT_EQ(window.LayerGallery->SourceURL,
              QStringLiteral("http://$Switch.tiles.karvela.invalid/data/layers/presets/X~I/$Zoom/$X/$Yt.png"));
    EXPECT_EQ(map.HQTilesHost, QStringLiteral("tiles.karvela.invalid"));

    // A dragged routing marker asks the route planner for a new route.
    ASSERT_TRUE(window.LayerRouting->OnMapLayerMarkerPosChanged);
    // Calling the hook once sends exactly one compute request to the route planner.
    window.LayerRouting->OnMapLayerMarkerPosChanged(&map);
    EXPECT_EQ(window.RoutePlanner->ComputeRequests(), 1);
}

TEST_F(FrmMainTest, UnreadableElevationGridLetsStartUpFinishWithoutElevations)
{
    enum class Kind { TooShort, LargerThanMemory, Pipe };
    // Each kind makes the grid load fail in a different way: too few bytes, a sparse file of 4 <<
    // 40 bytes (4 TiB), or a FIFO, which blocks a reader until a writer opens it.
    for (const Kind kind : {Kind::TooShort, Kind::LargerThanMemory, Kind::Pipe}) {
        SCOPED_TRACE(static_cast<int>(kind));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("slovakia.ele"));
        if (kind == Kind::Pipe) {
            ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0); // opening it would wait for a writer
        } else {
            QFile grid(path);
            ASSERT_TRUE(grid.open(QIODevice::WriteOnly));
            grid.write("too short");
            // Sparse: it takes no room on the disk, but reading it whole would take 4 TiB.
            if (kind == Kind::LargerThanMemory && !grid.resize(qint64{4} << 40))
                continue; // the file system holds no such file
        }
        // Points the window at this folder, so the grid it loads is the broken one.
        QSettings().setValue(QStringLiteral("Folders/MapEle"), folder.path());

        MessageCapture messages;
        TFrmMain window(&Secrets);
        // Construction returned, so the failure did not stop start-up; no elevation data is
        // loaded, but the map layer still shows.
        EXPECT_FALSE(window.KxDisplayMaps->Elevation->Loaded());
        EXPECT_TRUE(window.LayerOsm->Visible);
        // The message may arrive through the event loop, so the wait allows up to 2000 ms; the
        // message names the full path.
        ProcessEventsUntil([&] { return !messages.Messages.isEmpty(); }, 2000);
        EXPECT_EQ(messages.Messages, QStringList{QStringLiteral("Error loading elevation grid file ") + path});

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Two moves make the map see a pointer move; the status bar then shows the placeholder
        // "ele" for the missing height, and zoom 4.
        QTest::mouseMove(window.KxDisplayMaps, QPoint(200, 200));
        QTest::mouseMove(window.KxDisplayMaps, QPoint(210, 205));
        EXPECT_EQ(window.LblStatusPositionEle->text(), QStringLiteral("ele"));
        EXPECT_EQ(window.LblStatusPositionZoom->text(), QStringLiteral("4"));
    }
}

TEST(StartupGrid, EveryFailureOfTheLoadBecomesTheGridsMessage)
{
    const QString name = QStringLiteral("/grids/slovakia.ele");
    const QString message = QStringLiteral("Error loading elevation grid file /grids/slovakia.ele");
    struct Case {
        const char *Name;
        std::function<void()> Load;
        std::optional<QString> Expected;
    };
    // A load that returns gives no message, and the reader's own error keeps its text. Any other
    // exception, standard or not, becomes the generic message with the grid's name.
    const Case cases[] = {
        {"loads", [] {}, std::nullopt},
        {"reader's own error", [] { throw EKxError(QStringLiteral("Error loading elevation grid file other")); },
         QStringLiteral("Error loading elevation grid file other")},
        {"out of memory", [] { throw std::bad_alloc(); }, message},
        {"other standard exception", [] { throw std::length_error("vector"); }, message},
        {"anything else", [] { throw 42; }, message},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GridLoadFailure(name, c.Load), c.Expected);
    }
}

struct StoredLetterCase {
    const char *Letter;
    // An index in the order BaseVisibility uses.
    int VisibleBase; // -1: none
    float Zoom;
    int ZoomMin;
    int Profile; // -1: none selected
    const char *Caption;
};

TEST_F(FrmMainTest, StoredBaseLetterChoosesTheMap)
{
    // Each known letter shows its base map at zoom 9 with lower bound 8 and picks a route profile.
    // The lower-case "o" shows none of the five base maps and selects no profile.
    const StoredLetterCase cases[] = {
        {"A", 1, 9, 8, 3, "Karvela Slovakia"}, {"T", 2, 9, 8, 5, "Karvela Hiking"}, {"C", 3, 9, 8, 4, "Karvela Cycle"},
        {"K", 4, 9, 8, 6, "Karvela Ski"},      {"o", -1, 9, 8, -1, "Openstreetmap"},
    };
    for (const StoredLetterCase &c : cases) {
        SCOPED_TRACE(c.Letter);
        StoreBaseLayer(QLatin1String(c.Letter));
        TFrmMain window(&Secrets);
        std::vector<bool> expected(5, false);
        if (c.VisibleBase >= 0)
            expected[static_cast<std::size_t>(c.VisibleBase)] = true;
        EXPECT_EQ(BaseVisibility(window), expected);
        EXPECT_FLOAT_EQ(window.KxDisplayMaps->CurrZoom, c.Zoom);
        EXPECT_EQ(window.KxDisplayMaps->ZoomMin, c.ZoomMin);
        EXPECT_EQ(window.RoutePlanner->SelectedProfile(), c.Profile);
        EXPECT_EQ(window.LblLayers->text(), QLatin1String(c.Caption));
    }
}

TEST_F(FrmMainTest, BlankMapHidesEveryBaseLayerAndIsStoredAsOpenStreetMap)
{
    {
        TFrmMain window(&Secrets);
        // Choosing no base map hides all five, keeps the lower zoom bound at 3 and selects profile
        // 7.
        window.Chooser->RbtLayerNone()->click();
        EXPECT_EQ(BaseVisibility(window), std::vector<bool>(5, false));
        EXPECT_EQ(window.LblLayers->text(), QStringLiteral("Blank map"));
        EXPECT_EQ(window.KxDisplayMaps->ZoomMin, 3);
        EXPECT_EQ(window.RoutePlanner->SelectedProfile(), 7);
    }
    // The blank map is stored as "O", so the next start shows OpenStreetMap.
    EXPECT_EQ(StoredBaseLayer(), QStringLiteral("O"));
    TFrmMain again(&Secrets);
    EXPECT_TRUE(again.LayerOsm->Visible);
}

TEST_F(FrmMainTest, ProjectMapOutsideSlovakiaWarnsAndReturnsHome)
{
    TFrmMain window(&Secrets);
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    {
        // Inside the box at zoom 4: the lower bound rises, the zoom stays.
        MessageCapture messages;
        // From the home view at zoom 4, inside the box, choosing a project map raises only
        // ZoomMin, to 8, and shows no message.
        window.Chooser->BaseButtons[2]->click();
        EXPECT_TRUE(messages.Messages.isEmpty());
        EXPECT_FLOAT_EQ(map.CurrZoom, 4);
        EXPECT_EQ(map.ZoomMin, 8);
    }
    window.Chooser->RbtLayerOSM()->click();
    // Centred on Paris at zoom 6, outside the box.
    map.SetCenter(2.35f, 48.85f, 6); // Paris
    MessageCapture messages;
    // Choosing the car map there warns, still switches to that map, and moves back to the home
    // point at zoom 9.
    window.Chooser->BaseButtons[1]->click();
    EXPECT_EQ(messages.Messages, QStringList{QStringLiteral("You are outside of Slovakia.")});
    EXPECT_TRUE(window.LayerCar->Visible);
    EXPECT_NEAR(map.CurrLat, 48.54934, 1e-4);
    EXPECT_NEAR(map.CurrLon, 19.35242, 1e-4);
    EXPECT_FLOAT_EQ(map.CurrZoom, 9);
}

TEST_F(FrmMainTest, OverlaySwitchesTouchOnlyTheirLayerAndAreNotStored)
{
    {
        TFrmMain window(&Secrets);
        // Box 4 switches the routes layer alone, and a second click hides it again; box 0, the
        // gallery, is switched on last.
        window.Chooser->OverlayBoxes[4]->click();
        EXPECT_TRUE(window.LayerRoutes->Visible);
        EXPECT_FALSE(window.LayerTransport->Visible);
        EXPECT_EQ(BaseVisibility(window), (std::vector<bool>{true, false, false, false, false}));
        window.Chooser->OverlayBoxes[4]->click();
        EXPECT_FALSE(window.LayerRoutes->Visible);
        window.Chooser->OverlayBoxes[0]->click();
    }
    // After the restart the gallery is hidden and its box unticked, so overlay choices are not
    // stored.
    TFrmMain again(&Secrets);
    EXPECT_FALSE(again.LayerGallery->Visible);
    EXPECT_FALSE(again.Chooser->OverlayBoxes[0]->isChecked());
}

TEST_F(FrmMainTest, ChooserOpensFromTheTopBarAndClosesWhenThePointerMovesOverTheMap)
{
    TFrmMain window(&Secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.LayerChooserVisible());
    // The chooser opens at (821, 29), one pixel below the 28-pixel top bar.
    QTest::mouseClick(window.LayersOpener, Qt::LeftButton, {}, QPoint(70, 11));
    EXPECT_TRUE(window.LayerChooserVisible());
    EXPECT_EQ(window.Chooser->geometry().topLeft(), QPoint(821, 29));
    const QImage picture = window.grab().toImage();
    // Opaque orange 0xFFFFA500 marks the panel. At the strip's bottom the right corner is square
    // and the left one is rounded, so the left corner's pixel differs.
    EXPECT_EQ(picture.pixel(823, 31), 0xFFFFA500u); // the panel
    EXPECT_EQ(picture.pixel(1007, 308), 0xFFFFA500u); // the strip's square corner
    EXPECT_NE(picture.pixel(822, 308), 0xFFFFA500u); // its rounded one
    // Choosing a base map or an overlay leaves the chooser open.
    window.Chooser->BaseButtons[3]->click();
    window.Chooser->OverlayBoxes[1]->click();
    EXPECT_TRUE(window.LayerChooserVisible());
    // Two moves over the map make it see a pointer move, and that closes the chooser.
    QTest::mouseMove(window.KxDisplayMaps, QPoint(300, 300));
    QTest::mouseMove(window.KxDisplayMaps, QPoint(310, 305));
    EXPECT_FALSE(window.LayerChooserVisible());
}

// Maximised, full screen or restored with a panel open, the docked panel keeps filling the
// left panel, which reaches from below the top bar to just above the status bar.
TEST_F(FrmMainTest, TheDockedPanelFollowsTheWindowsSize)
{
    TFrmMain window(&Secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Opens the layers panel, docked in the left panel.
    window.BtnLayers->click();
    ASSERT_TRUE(window.PanelLayers->isVisible());
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"taller", [&] { window.resize(1010, 760); }},
        {"lower", [&] { window.resize(1010, 480); }},
        {"maximised", [&] { window.showMaximized(); }},
        {"full screen", [&] { window.showFullScreen(); }},
        {"restored", [&] { window.showNormal(); window.resize(1010, 580); }},
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        // Each step gets 20 ms of events for the new size to take effect before measuring.
        step();
        ProcessEventsFor(std::chrono::milliseconds(20));
        // The client height is rebuilt from the map's height and the two bars. At the start size,
        // 532 + 28 + 20 = 580, so the left panel must end at 580 - 20 - 4 = 556.
        const int clientHeight = window.KxDisplayMaps->height() + TFrmMain::TopBarHeight + TFrmMain::StatusBarHeight;
        EXPECT_EQ(window.PnlLeft->geometry().bottom() + 1, clientHeight - TFrmMain::StatusBarHeight - 4);
        EXPECT_EQ(window.PanelLayers->geometry(), window.PnlLeft->rect());
    }
}

TEST_F(FrmMainTest, WindowPlacementSurvivesARestart)
{
    {
        // Destroying the window at the end of the scope stores its placement.
        TFrmMain window(&Secrets);
        window.show();
        window.resize(800, 500);
        window.move(40, 30);
    }
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("Position/Width")).toInt(), 800);
    // Full screen is stored as the text "0" or "1".
    EXPECT_EQ(settings.value(QStringLiteral("Position/FullScreen")).toString(), QStringLiteral("0"));
    {
        TFrmMain window(&Secrets);
        EXPECT_EQ(window.size(), QSize(800, 500));
        EXPECT_EQ(window.pos(), QPoint(40, 30));
        window.show();
        // Toggled into full screen, the close picture shows and the language picture hides.
        window.ToggleFullScreen();
        EXPECT_TRUE(window.ImgCloseApp->isVisibleTo(&window));
        EXPECT_FALSE(window.ImgLang->isVisibleTo(&window));
    }
    // Synced again so this settings object sees what the second window wrote.
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("Position/FullScreen")).toString(), QStringLiteral("1"));
    EXPECT_EQ(settings.value(QStringLiteral("Position/Maximized")).toString(), QStringLiteral("0"));
    // Width stays 800, so the windowed size is not overwritten while in full screen.
    EXPECT_EQ(settings.value(QStringLiteral("Position/Width")).toInt(), 800); // not overwritten in full screen
    TFrmMain restored(&Secrets);
    // The third window starts in full screen.
    EXPECT_TRUE(restored.isFullScreen() || restored.windowState().testFlag(Qt::WindowFullScreen));
}

TEST_F(FrmMainTest, StoredPlacementOffEveryScreenOrTooSmallOpensCentred)
{
    QRect centred;
    {
        // A window built with no stored placement gives the centred geometry that every case must
        // match.
        TFrmMain firstStart(&Secrets);
        centred = firstStart.geometry();
    }
    struct Case {
        const char *Name;
        int X, Y, Width, Height;
    };
    // The cases lie wholly or mostly off the screens, or fall below a usable size: 199 wide, 149
    // high, or zero.
    const Case cases[] = {
        {"right of and below every screen", 5000, 4000, 800, 500},
        {"left of every screen", -3000, 30, 800, 500},
        {"only a sliver on the screen", QGuiApplication::primaryScreen()->availableGeometry().right() - 10, 30, 800, 500},
        {"too narrow", 40, 30, 199, 500},
        {"too low", 40, 30, 800, 149},
        {"no size at all", 40, 30, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ClearSettings();
        QSettings settings;
        settings.setValue(QStringLiteral("Position/X"), c.X);
        settings.setValue(QStringLiteral("Position/Y"), c.Y);
        settings.setValue(QStringLiteral("Position/Width"), c.Width);
        settings.setValue(QStringLiteral("Position/Height"), c.Height);
        settings.sync();
        TFrmMain window(&Secrets);
        EXPECT_EQ(window.geometry(), centred);
    }
}

// A placement stored at another scale (kept at 1, read at 2) or on a larger screen opens
// no larger than the screen's free area, and on it.
TEST_F(FrmMainTest, AStoredPlacementLargerThanTheScreenIsFittedIntoIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QSettings settings;
    settings.setValue(QStringLiteral("Position/X"), 50);
    settings.setValue(QStringLiteral("Position/Y"), 40);
    // The stored size is 1080 and 760 beyond the screen's free area; the window must open at
    // exactly that area's size and inside it.
    settings.setValue(QStringLiteral("Position/Width"), available.width() + 1080);
    settings.setValue(QStringLiteral("Position/Height"), available.height() + 760);
    settings.sync();
    TFrmMain window(&Secrets);
    EXPECT_EQ(window.size(), available.size());
    EXPECT_TRUE(available.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
}

// Below the layout's width the top bar's buttons show their pictures alone rather than
// lying over each other; the window gets no narrower than they need.
TEST_F(FrmMainTest, TheTopBarStaysReadableInANarrowWindow)
{
    TFrmMain window(&Secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // These top-bar controls are checked in pairs for overlap.
    const QList<QWidget *> controls{window.EdtSearch,      window.ImgSearch,    window.ImgOpen,      window.ImgSave,
                                    window.BtnRoutePlanner, window.BtnLayers,   window.BtnTracklogs, window.BtnOnline,
                                    window.BtnSettings,    window.LayersOpener, window.ImgLang,      window.ImgCloseApp};
    for (const int width : {1010, 900, 700, 300}) {
        SCOPED_TRACE(width);
        window.resize(width, 500);
        ProcessEventsFor(std::chrono::milliseconds(20));
        // At 300 the window may refuse to shrink, but it must end at 700 or less, so its minimum
        // width is no more than 700.
        EXPECT_LE(window.width(), std::max(width, 700)) << "700 is wide enough";
        for (QWidget *control : controls) {
            // Hidden controls are skipped, so the check covers only what shows.
            if (!control->isVisibleTo(&window))
                continue;
            EXPECT_GE(control->x(), 0) << control->metaObject()->className();
            EXPECT_LE(control->geometry().right(), window.width() - 1) << control->metaObject()->className();
            for (QWidget *other : controls) {
                if (other != control && other->isVisibleTo(&window)) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << control->metaObject()->className() << " " << control->x() << " and "
                        << other->metaObject()->className() << " " << other->x();
                }
            }
        }
        // Captions show only at the full 1010 width; at every width the button keeps its caption
        // as a tooltip.
        EXPECT_EQ(window.BtnLayers->TextVisible(), width == 1010) << "captions while they fit";
        EXPECT_EQ(window.BtnLayers->ToolTip(), QStringLiteral("Layers"));
    }
}

} // namespace
