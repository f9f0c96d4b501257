// The main window's commands as a user reaches them: the map's context menu, the panel
// buttons and the left panel, the message bar, the chart's places, the about dialog, the
// screenshot and the search box.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxBitmapSpeedButton.h"
#include "KxClickableLabel.h"
#include "KxDisplayMaps.h"
#include "KxImage.h"
#include "KxLang.h"
#include "KxListBox.h"
#include "KxMapTrackProfile.h"
#include "KxPopupMenu.h"
#include "LayerChooser.h"
#include "LoadConfig.h"
#include "LoopbackServer.h"
#include "MapContextMenu.h"
#include "MapVectorLayer.h"
#include "TileLoading.h"
#include "dialogs/FrmAbout.h"
#include "panels/LayersPanel.h"
#include "panels/RoutePlannerPanel.h"
#include "panels/SearchPanel.h"
#include "panels/TracklogsPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <mutex>

namespace {

// Each test gets a freshly built, shown main window whose settings dialog is replaced by a
// recorder, with persisted settings cleared before and after so no test sees another's choices.
class MainWindowCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        OnlineMode = false; // no test reaches a tile server
        // The window gets a pointer to Secrets; because Secrets is declared before window, members
        // are destroyed in reverse order and the window goes first.
        window = std::make_unique<TFrmMain>(&Secrets);
        // Settings requests are only recorded here: the real dialog is modal.
        window->Settings = std::make_unique<TSettingsHook>();
        window->show();
        // Key clicks and shortcuts in the tests need the window exposed and active; an assertion
        // failure here stops the test before any command runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override
    {
        // The window is destroyed before settings are cleared and online mode is restored, so the
        // next suite starts from empty settings and online again.
        window.reset();
        ClearSettings();
        OnlineMode = true;
    }

    TKxDisplayMaps &Map() { return *window->KxDisplayMaps; }
    TMapContextMenu &Menu() { return *window->MapMenu; }
    TMapVectorLayer &Routing() { return *window->LayerRouting; }

    // A right click on the map without movement, where the menu's point then is.
    void RightClick(QPoint at)
    {
        // Moving first puts the map's pointer position at the press point, so the menu's latitude
        // and longitude captions match the click.
        QTest::mouseMove(&Map(), at);
        QTest::mousePress(&Map(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Map(), Qt::RightButton, Qt::NoModifier, at);
    }
    // Sets the map's pointer coordinates without any mouse event, longitude first, so menu
    // commands act on an exact point instead of a pixel.
    void PointAt(float lon, float lat) { Map().MouseLatLon = {lon, lat}; }
    // Collects marker positions in layer order, so index 0 is the start and the last index is the
    // end of the route.
    std::vector<TPointF> RoutingMarkers()
    {
        std::vector<TPointF> points;
        for (const auto &marker : Routing().MapMarkers)
            points.push_back(marker->LonLat);
        return points;
    }

    MemorySecretStore Secrets;
    std::unique_ptr<TFrmMain> window;
};

// Besides the captions, this checks that closing the menu hands the mouse back: the very next drag
// must pan the map.
TEST_F(MainWindowCommands, TheMapMenuOpensWithItsCaptionsSetAndLeavesTheMapFreeOnceClosed)
{
    Map().SetCenter(17.1077f, 48.1486f, 12);
    const QPoint at(400, 200);
    RightClick(at);
    TKxPopupMenu &menu = *Menu().PmnMap;
    ASSERT_TRUE(menu.isVisible());
    const QString latLon = Menu().LatLonText();
    EXPECT_EQ(Menu().MniCurrLatLon->text(), QStringLiteral("Copy ") + latLon);
    EXPECT_EQ(Menu().MniCurrTileZXY->text(), QStringLiteral("Copy ") + Menu().TileZXYText());
    EXPECT_FALSE(Menu().MniTrackSplit->isEnabled()) << "no track point under the pointer";
    EXPECT_FALSE(Menu().MniRoutingMiddleAdd->isEnabled()) << "no route";
    QStringList captions;
    // Separators are recorded as "-" so the expected list checks grouping as well as order.
    for (QAction *action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("-"),
                                     QStringLiteral("Center map here"), QStringLiteral("Add marker here"),
                                     QStringLiteral("Draw track"), QStringLiteral("-"), QStringLiteral("Start from here"),
                                     QStringLiteral("Add stopover"), QStringLiteral("End to here"), QStringLiteral("-"),
                                     QStringLiteral("Editing"), QStringLiteral("Download OSM area (beta)"),
                                     QStringLiteral("Download for offline use..."),
                                     QStringLiteral("OSM editor"), QStringLiteral("Copy ") + Menu().TileZXYText(),
                                     QStringLiteral("Copy ") + latLon}));

    menu.hide();
    const float lon = Map().CurrLon;
    // A 50-pixel drag to the right moves the view west, so the centre longitude falls by 50 ×
    // CurrLonPerPX, checked to within 1e-5.
    QTest::mousePress(&Map(), Qt::LeftButton, Qt::NoModifier, {300, 200});
    QTest::mouseMove(&Map(), {350, 200});
    QTest::mouseRelease(&Map(), Qt::LeftButton, Qt::NoModifier, {350, 200});
    EXPECT_NEAR(Map().CurrLon, lon - 50 * Map().CurrLonPerPX, 1e-5) << "the map follows the first drag";
}

TEST_F(MainWindowCommands, CopyCommandsPutTheirCaptionsOnTheClipboard)
{
    Map().SetCenter(17.1f, 48.15f, 12);
    PointAt(17.10773f, 48.14861f);
    // The captions are refreshed when the menu pops up, so they reflect the point set just before.
    Menu().PmnMapPopup();
    EXPECT_EQ(Menu().MniCurrLatLon->text(), QStringLiteral("Copy 48.1486 17.1077"));
    // Latitude comes before longitude, to four decimals: 48.14861 becomes 48.1486. The tile's x of
    // 2242 matches (17.1 + 180) / 360 × 4096 ≈ 2242.6 floored, for the point and the centre alike.
    EXPECT_EQ(Menu().MniCurrTileZXY->text(), QStringLiteral("Copy 12/2242/1421"));
    Menu().MniCurrTileZXY->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12/2242/1421"));
    Menu().MniCurrLatLon->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("48.1486 17.1077"));
    PointAt(17.5f, 48.25f); // as short as the figures go
    Menu().MniCurrLatLon->trigger();
    // Trailing zeros are dropped, so 48.25 and 17.5 keep only their own figures.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("48.25 17.5"));
}

TEST_F(MainWindowCommands, RoutingCommandsPlaceStartStopoverAndEnd)
{
    // Baseline count of route requests, so the later check counts only the commands triggered in
    // this test.
    const int computed = window->RoutePlanner->ComputeRequests();
    // "End to here" on an empty layer: start and end both at the point.
    PointAt(17.0f, 48.0f);
    Menu().MniRoutingEnd->trigger();
    // Both markers start at the same point, so the start and end are equal until one of them is
    // moved.
    ASSERT_EQ(RoutingMarkers().size(), 2u);
    EXPECT_EQ(RoutingMarkers()[0], (TPointF{17.0f, 48.0f}));
    EXPECT_EQ(RoutingMarkers()[1], (TPointF{17.0f, 48.0f}));
    // "Start from here" moves the first.
    PointAt(17.2f, 48.2f);
    Menu().MniRoutingStart->trigger();
    EXPECT_EQ(RoutingMarkers()[0], (TPointF{17.2f, 48.2f}));
    // A route was computed: the stopover goes before the end.
    Routing().AddVector(17.2f, 48.2f, false);
    Routing().AddVector(17.1f, 48.1f, false);
    Routing().AddVector(17.0f, 48.0f, true);
    // The stopover command's enabled state is set when the menu pops up, so the popup must follow
    // the route's creation.
    Menu().PmnMapPopup();
    EXPECT_TRUE(Menu().MniRoutingMiddleAdd->isEnabled());
    PointAt(17.4f, 48.4f);
    Menu().MniRoutingMiddleAdd->trigger();
    ASSERT_EQ(RoutingMarkers().size(), 3u);
    EXPECT_EQ(RoutingMarkers()[1], (TPointF{17.4f, 48.4f}));
    EXPECT_EQ(RoutingMarkers()[2], (TPointF{17.0f, 48.0f}));
    // With start, stopover and end, "End to here" moves the end alone.
    PointAt(17.6f, 48.6f);
    Menu().MniRoutingEnd->trigger();
    EXPECT_EQ(RoutingMarkers(), (std::vector<TPointF>{{17.2f, 48.2f}, {17.4f, 48.4f}, {17.6f, 48.6f}}));
    // Four requests: End, Start, stopover and End again; the route points added directly and the
    // popup add none.
    EXPECT_EQ(window->RoutePlanner->ComputeRequests(), computed + 4);

    // With only a start, "End to here" adds the end; on an empty layer "Start" adds one.
    Routing().ClearMarkers();
    // The pointer is still at 17.6, 48.6 from above, so both markers land there.
    Menu().MniRoutingStart->trigger();
    EXPECT_EQ(RoutingMarkers().size(), 1u);
    Menu().MniRoutingEnd->trigger();
    EXPECT_EQ(RoutingMarkers().size(), 2u);
    Routing().ClearMarkers();
    Menu().MniRoutingMiddleAdd->trigger(); // no marker: nothing to insert before
    EXPECT_TRUE(RoutingMarkers().empty());
}

TEST_F(MainWindowCommands, MapCommandsActAtThePoint)
{
    PointAt(19.5f, 48.7f);
    // The centre is compared with exact float equality, so the command must store the point's
    // values unchanged.
    Menu().MniSetCenter->trigger();
    EXPECT_EQ(Map().CurrLon, 19.5f);
    EXPECT_EQ(Map().CurrLat, 48.7f);

    // Counted relative to the layer's starting size, since the custom layer may already hold
    // markers.
    const std::size_t markers = window->LayerCustom->MapMarkers.size();
    Menu().MniAddMarker->trigger();
    ASSERT_EQ(window->LayerCustom->MapMarkers.size(), markers + 1);
    EXPECT_EQ(window->LayerCustom->MapMarkers.back()->LonLat, (TPointF{19.5f, 48.7f}));

    Menu().MniDrawMode->trigger();
    EXPECT_EQ(Map().MoveType, TMapMoveType::mmtDrawLine);
    // Leaves draw mode so later clicks in this test do not draw lines.
    Map().DrawMode(false);

    // Split is offered over a track point only, and splits that track there.
    TMapVectorLayer &custom = *window->LayerCustom;
    custom.AddVector(19.4f, 48.7f, false);
    custom.AddVector(19.5f, 48.7f, false);
    custom.AddVector(19.6f, 48.7f, true);
    // The split is enabled only when the hovered object is one of the layer's track points; a
    // marker of the same layer does not qualify.
    Map().HoverMarker = custom.MapMarkers.back().get();
    Menu().PmnMapPopup();
    EXPECT_FALSE(Menu().MniTrackSplit->isEnabled()) << "a marker is no track point";
    Map().HoverMarker = custom.MapVectors[1].get();
    Menu().PmnMapPopup();
    EXPECT_TRUE(Menu().MniTrackSplit->isEnabled());
    Menu().MniTrackSplit->trigger();
    // Splitting at the middle of three points gives four: the middle point now ends the first
    // track, and the extra point lets the second track start there.
    EXPECT_EQ(custom.MapVectors.size(), 4u);
    EXPECT_TRUE(custom.MapVectors[1]->EndOfTrack);
    // The OpenStreetMap commands: OsmAreaTest.cpp, against a local API and browser.
}

// A route answer that arrives while the map's menu is open replaces the route's points: the
// menu's commands never reach the point it was opened over.
TEST_F(MainWindowCommands, ThePointTheMenuOpenedOverMayGoBeforeACommandIsChosen)
{
    // Builds a three-point route along latitude 48.7, at longitudes 19.4, 19.5 and 19.6, with only
    // the last point ending the track.
    auto route = [this] {
        for (int i = 0; i < 3; ++i)
            Routing().AddVector(19.4f + 0.1f * static_cast<float>(i), 48.7f, i == 2);
    };
    route();
    // The menu remembers this object, not its position; rebuilding the route below replaces the
    // object with an equal one at the same place.
    Map().HoverMarker = Routing().MapVectors[1].get();
    Menu().PmnMapPopup();
    ASSERT_TRUE(Menu().MniTrackSplit->isEnabled());
    Routing().ClearVectors();
    route();
    // The remembered point is no longer in the layer, so the split finds nothing, even though a
    // point at the same position now sits at index 1.
    Menu().MniTrackSplit->trigger();
    ASSERT_EQ(Routing().MapVectors.size(), 3u);
    EXPECT_FALSE(Routing().MapVectors[1]->EndOfTrack) << "nothing was split";
}

// Wherever the focus is in the window: Ctrl+O opens files as the layers panel does, Ctrl+S
// saves the layer selected there, Ctrl+Q closes the window once unsaved work is settled.
TEST_F(MainWindowCommands, DesktopKeysOpenSaveAndCloseAfterAskingAboutUnsavedWork)
{
    TFraLayers &panel = *window->PanelLayers;
    int opened = 0;
    // Each dialog is replaced by a counter or recorder that returns nothing, so no file is opened
    // or written and no modal dialog blocks the test.
    panel.AskFilesToOpen = [&opened] {
        ++opened;
        return QStringList();
    };
    QStringList proposed;
    panel.AskSaveFile = [&proposed](const QString &Proposed) {
        proposed << Proposed;
        return QString();
    };
    TUnsavedWorkChoice answer = TUnsavedWorkChoice::Cancel;
    int asked = 0;
    window->UnsavedWork->Ask = [&](const QStringList &) {
        ++asked;
        return answer;
    };

    // Ctrl+O is sent to the map and Ctrl+S to the search box, showing the shortcuts work
    // regardless of which widget has focus.
    QTest::keyClick(&Map(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);

    window->BtnLayers->click();
    // Selects the custom layer's row, matched by its leading name, so Ctrl+S proposes that layer's
    // file name.
    for (int i = 0; i < panel.LsbTracklogs->count(); ++i)
        if (panel.LsbTracklogs->item(i)->text().startsWith(window->LayerCustom->Name))
            panel.LsbTracklogs->setCurrentRow(i);
    QTest::keyClick(window->EdtSearch, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(proposed, QStringList{QStringLiteral("Custom markers and tracks.gpx")});

    // An added marker leaves unsaved work, which makes Ctrl+Q ask first; with Cancel the window
    // stays, with Discard it closes.
    window->LayerCustom->AddMarker(19, 48);
    QTest::keyClick(&Map(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible()) << "cancelled";
    answer = TUnsavedWorkChoice::Discard;
    QTest::keyClick(&Map(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowCommands, PanelButtonsFollowTheLeftPanel)
{
    TFrmMain &w = *window;
    // Zoom button positions before any panel opens; opening one shifts them right by the panel's
    // 185-pixel width.
    const QPoint zoomIn = w.ImgNavZoomIn->pos(), zoomOut = w.ImgNavZoomOut->pos();
    w.BtnLayers->click();
    EXPECT_TRUE(w.PnlLeft->isVisible());
    EXPECT_TRUE(w.PanelLayers->isVisible());
    EXPECT_EQ(w.ImgNavZoomIn->pos(), zoomIn + QPoint(185, 0));
    EXPECT_EQ(w.ImgNavZoomOut->pos(), zoomOut + QPoint(185, 0));
    EXPECT_FALSE(w.ImgFullscreen->isVisible());
    // The panel sits 4 pixels in from the left at y 32, 185 wide; its height is the central
    // widget's height minus 56 (32 + 20 + 4), for example 544 for a 600-pixel-high central widget.
    EXPECT_EQ(w.PnlLeft->geometry(), QRect(4, 32, 185, w.centralWidget()->height() - 32 - 20 - 4));

    // Another panel's button: its panel takes the place, the first button comes up.
    w.BtnRoutePlanner->click();
    EXPECT_TRUE(w.PanelRoutePlanner->isVisible());
    EXPECT_FALSE(w.PanelLayers->isVisible());
    EXPECT_TRUE(w.BtnRoutePlanner->isChecked());
    EXPECT_FALSE(w.BtnLayers->isChecked());
    // Switching panels does not shift the zoom buttons a second time.
    EXPECT_EQ(w.ImgNavZoomIn->pos(), zoomIn + QPoint(185, 0)) << "moved once";

    // Search results are cleared when the panel closes.
    w.EdtSearch->setText(QStringLiteral("Bratislava"));
    w.LayerPlaces->AddMarker(17.1f, 48.1f);
    // Closing the panel also clears the search text and the place markers, and puts the zoom
    // buttons back.
    QTest::mouseClick(w.ImgLeftClose, Qt::LeftButton);
    EXPECT_FALSE(w.PnlLeft->isVisible());
    EXPECT_FALSE(w.BtnRoutePlanner->isChecked() || w.BtnLayers->isChecked() || w.BtnTracklogs->isChecked());
    EXPECT_EQ(w.ImgNavZoomIn->pos(), zoomIn);
    EXPECT_EQ(w.ImgNavZoomOut->pos(), zoomOut);
    EXPECT_TRUE(w.ImgFullscreen->isVisible());
    EXPECT_TRUE(w.EdtSearch->text().isEmpty());
    EXPECT_TRUE(w.LayerPlaces->MapMarkers.empty());

    // The pressed button released by a click closes the panel too.
    w.BtnTracklogs->click();
    EXPECT_TRUE(w.PanelTracklogs->isVisible());
    w.BtnTracklogs->click();
    EXPECT_FALSE(w.PnlLeft->isVisible());
    EXPECT_FALSE(w.BtnTracklogs->isChecked());
}

TEST_F(MainWindowCommands, TheChartIsCompactInTheCornerOrWideBesideTheLeftPanel)
{
    TFrmMain &w = *window;
    w.KxMapTrackProfile->show();
    const int mapWidth = w.KxDisplayMaps->width();
    const int bottom = w.PnlBottom->y() - 4; // 4 pixels above the status bar
    // The compact chart is 260×120, 4 pixels in from the map's right edge, hence x = mapWidth −
    // 264; for an 800-pixel map that is 536.
    EXPECT_EQ(w.KxMapTrackProfile->geometry(), QRect(mapWidth - 264, bottom - 120, 260, 120));
    // The resize icon is kept 22 pixels from the chart's right edge: 260 − 22 = 238.
    EXPECT_EQ(w.ImgTrackProfileResize->geometry(), QRect(238, 3, 16, 12));

    QTest::mouseClick(w.ImgTrackProfileResize, Qt::LeftButton);
    EXPECT_TRUE(w.TrackProfileWide());
    EXPECT_EQ(w.KxMapTrackProfile->geometry(), QRect(4, bottom - 180, mapWidth - 8, 180));
    w.BtnRoutePlanner->click();
    // With the left panel open, the wide chart starts at 193 = 4 + 185 + 4 and stops 4 pixels
    // short of the map's right edge.
    EXPECT_EQ(w.KxMapTrackProfile->geometry(), QRect(193, bottom - 180, mapWidth - 193 - 4, 180));
    EXPECT_EQ(w.ImgTrackProfileResize->x(), w.KxMapTrackProfile->width() - 22) << "kept to the top right";

    w.resize(1200, 700);
    // QRect::right() is x + width − 1, so this checks that the 4-pixel right margin is kept after
    // the window is resized.
    EXPECT_EQ(w.KxMapTrackProfile->geometry().right(), w.KxDisplayMaps->width() - 4 - 1);
    w.ImgTrackProfileResizeClick();
    EXPECT_EQ(w.KxMapTrackProfile->size(), QSize(260, 120));

    // The chart's menu hides it.
    QAction *hide = w.PmnTrackProfile->actions().value(0);
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->text(), QStringLiteral("Hide"));
    hide->trigger();
    EXPECT_FALSE(w.KxMapTrackProfile->isVisible());
}

TEST_F(MainWindowCommands, TheMessageBarShowsItsKindCentred)
{
    TFrmMain &w = *window;
    w.ShowMessageBar(QStringLiteral("Searching in progress..."), 2);
    EXPECT_TRUE(w.RctMessageBox->isVisible());
    EXPECT_EQ(w.LblMessageBox->text(), QStringLiteral("Searching in progress..."));
    // The 401-pixel bar is centred in the window; at a window width of 1300 its x is (1300 − 401)
    // / 2 = 449.
    EXPECT_EQ(w.RctMessageBox->x(), (w.width() - 401) / 2);
    EXPECT_EQ(w.LblMessageBox->geometry().center().x(), w.RctMessageBox->width() / 2) << "the text centred in the bar";
    const QImage notice = w.grab().toImage();
    // Kind 2 fills the bar orange and kind 0 fills it red with white text; the colour is sampled
    // from a grab of the painted window, 180 pixels right of the bar's centre.
    EXPECT_EQ(notice.pixelColor(w.RctMessageBox->geometry().center() + QPoint(180, 0)), QColor(0xFF, 0xA5, 0x00));

    w.ShowMessageBar(QStringLiteral("Failed"), 0);
    w.resize(1300, 600);
    EXPECT_EQ(w.RctMessageBox->x(), (1300 - 401) / 2) << "centred again after a resize";
    const QImage error = w.grab().toImage();
    EXPECT_EQ(error.pixelColor(w.RctMessageBox->geometry().center() + QPoint(180, 0)), QColor(0xFF, 0x00, 0x00));
    EXPECT_TRUE(w.LblMessageBox->styleSheet().contains(QStringLiteral("white")));

    w.HideMessageBar();
    EXPECT_FALSE(w.RctMessageBox->isVisible());
    EXPECT_FALSE(w.LblMessageBox->isVisible());
}

TEST(AboutDialog, ReleasesAreFourNumbers)
{
    const struct {
        const char *Version, *Release;
    } cases[] = {{"0.1.0", "0.1.0.0"}, {"2", "2.0.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"1.2.3.4.5", "1.2.3.4"}, {"", "0"},
                 {"x", "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(TFrmAbout::ReleaseText(QString::fromLatin1(c.Version)), QString::fromLatin1(c.Release)) << c.Version;
}

TEST_F(MainWindowCommands, AboutShowsTheReleaseCreditsAndChecksForUpdates)
{
    TFrmMain &w = *window;
    w.Settings->UpdateCheck = {}; // the request is only written down: no service, no message box
    bool checked = false;
    // The checks run from a zero-delay timer that fires while the click on the about label is
    // still being handled, as checked is expected to be true right after that click.
    QTimer::singleShot(0, &w, [&] {
        ASSERT_NE(w.FrmAbout, nullptr);
        EXPECT_TRUE(w.FrmAbout->isVisible());
        EXPECT_EQ(w.FrmAbout->LblProduct->text(), QStringLiteral("Torvix"));
        EXPECT_EQ(w.FrmAbout->LblRelease->text(), QStringLiteral("Release ") + TFrmAbout::ReleaseText(QStringLiteral(TORVIX_VERSION)));
        const QString credits = w.FrmAbout->MemCredits->toPlainText();
        for (const char *source : {"OpenStreetMap", "Nominatim", "YOURS", "Elevation", "ODbL"})
            EXPECT_TRUE(credits.contains(QLatin1String(source))) << source;
        EXPECT_TRUE(w.FrmAbout->MemCredits->isReadOnly());
        QTest::mouseClick(w.FrmAbout->LblCheckForUpdate, Qt::LeftButton);
        EXPECT_EQ(w.FrmAbout->BtnClose->text(), QStringLiteral("Close"));
        checked = true;
        w.FrmAbout->BtnClose->click();
    });
    QTest::mouseClick(w.LblAbout, Qt::LeftButton);
    EXPECT_TRUE(checked);
    // With UpdateCheck cleared, the update link is only recorded, as a talkative check.
    EXPECT_EQ(w.Settings->Requests, QStringList{QStringLiteral("update check, talkative")});
}

TEST_F(MainWindowCommands, TheScreenshotIsWrittenAsPngOrJpegOfTheMapsSize)
{
    QTemporaryDir folder;
    for (const char *name : {"shot.png", "shot.jpg"}) {
        const QString file = folder.filePath(QString::fromLatin1(name));
        // The screenshot dialog is replaced by a fixed path; the file's extension alone picks the
        // PNG or JPEG format.
        window->AskScreenshotFile = [file] { return file; };
        QTest::mouseClick(window->ImgSave, Qt::LeftButton);
        const QImage written(file);
        ASSERT_FALSE(written.isNull()) << name;
        EXPECT_EQ(written.size(), Map().size()) << name;
    }
    QFile png(folder.filePath(QStringLiteral("shot.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Bytes 1 to 3 of the PNG signature spell "PNG", and a JPEG starts with the bytes FF D8.
    EXPECT_TRUE(png.read(4).endsWith("PNG"));
    QFile jpeg(folder.filePath(QStringLiteral("shot.jpg")));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_EQ(jpeg.read(2), QByteArray("\xFF\xD8"));

    window->AskScreenshotFile = [] { return QString(); }; // cancelled
    QTest::mouseClick(window->ImgSave, Qt::LeftButton);
    // A cancelled dialog writes nothing, so only the two earlier files remain.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(MainWindowCommands, TheSearchBoxSearchesItsTextWithTheServiceOfTheBaseMap)
{
    TFrmMain &w = *window;
    LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> asked;
    // The handler runs on the server's thread, so the list of paths it records is guarded by the
    // mutex.
    server.Server().Get(".*", [&](const httplib::Request &req, httplib::Response &res) {
        std::lock_guard lock(mutex);
        asked.push_back(req.path);
        res.set_content("[]", "application/json");
    });
    server.Start();
    // Both search services point at the same local server, so the request path alone tells which
    // service was asked.
    AppConfig().Hosts.NominatimSearch = AppConfig().Hosts.ProjectSearch = QString::fromStdString(server.Url(""));
    // A zero minimum interval lets the second search go out straight after the first instead of
    // waiting.
    w.PanelSearch->Requests().MinInterval = std::chrono::milliseconds(0);

    QTest::keyClick(w.EdtSearch, Qt::Key_Return); // the placeholder shows: nothing to search
    // Text equal to the placeholder counts as empty too, so this click starts no request and shows
    // no bar.
    w.EdtSearch->setText(w.EdtSearch->placeholderText());
    QTest::mouseClick(w.ImgSearch, Qt::LeftButton);
    EXPECT_FALSE(w.PanelSearch->Requests().Busy());
    EXPECT_FALSE(w.RctMessageBox->isVisible());

    w.EdtSearch->setText(QStringLiteral("Bratislava"));
    QTest::keyClick(w.EdtSearch, Qt::Key_Return);
    EXPECT_TRUE(w.RctMessageBox->isVisible());
    EXPECT_EQ(w.LblMessageBox->text(), QStringLiteral("Searching in progress..."));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !w.PanelSearch->Requests().Busy(); }));
    // Switching the base map switches the search service, which asks with the query inside the
    // path.
    w.Chooser->BaseButtons[1]->click(); // a map of the project
    QTest::mouseClick(w.ImgSearch, Qt::LeftButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !w.PanelSearch->Requests().Busy(); }));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(asked, (std::vector<std::string>{"/search", "/api/0.1/q/Bratislava"}));
    }
    EXPECT_FALSE(w.RctMessageBox->isVisible()) << "the bar goes once the search is done";
    EXPECT_TRUE(w.PanelSearch->isVisible());

    int openDialogs = 0;
    w.PanelLayers->AskFilesToOpen = [&openDialogs] {
        ++openDialogs;
        return QStringList();
    };
    QTest::mouseClick(w.ImgOpen, Qt::LeftButton);
    EXPECT_EQ(openDialogs, 1);
    w.BtnSettings->click();
    EXPECT_EQ(w.Settings->Requests, QStringList{QStringLiteral("settings")});
}

TEST_F(MainWindowCommands, TheZoomLabelFollowsWheelAndKeyZooms)
{
    const int zoom = Map().CurrZoomInt();
    // Both a key zoom and a direct call to ZoomOut update the zoom label, one level at a time.
    QTest::keyClick(&Map(), Qt::Key_Plus);
    EXPECT_EQ(window->LblStatusPositionZoom->text(), QString::number(zoom + 1));
    Map().ZoomOut();
    EXPECT_EQ(window->LblStatusPositionZoom->text(), QString::number(zoom));
}

} // namespace

namespace {
TEST_F(MainWindowCommands, TheLanguageFlagIsEnglishAndAClickKeepsIt)
{
    TFrmMain &w = *window;
    EXPECT_EQ(w.ImgLang->BitmapFromResource(), QStringLiteral("LangEN"));
    EXPECT_EQ(w.ImgLang->pixmap().size(), QSize(20, 14));
    // The pixmap's cache key identifies the image, so an unchanged key after the click shows the
    // same flag is still displayed.
    const qint64 flag = w.ImgLang->pixmap().cacheKey();
    QTest::mouseClick(w.ImgLang, Qt::LeftButton);
    EXPECT_EQ(w.ImgLang->pixmap().cacheKey(), flag);
    EXPECT_EQ(w.KxLang->Lang(), QStringLiteral("en"));
    EXPECT_TRUE(w.KxLang->Catalogue().contains(QStringLiteral("  LangEN.png")));
}
} // namespace

namespace {
TEST_F(MainWindowCommands, LongPositionsPushTheMemoryFiguresLeftInsteadOfCoveringThem)
{
    TFrmMain &w = *window;
    // The most negative longitude and latitude produce the longest position texts the status bar
    // has to fit.
    Map().MouseMoveLatLon = {-179.12345f, -85.04321f};
    w.MapMouseMove();
    // Latitude is shown to four decimals, so -85.04321 becomes -85.0432.
    EXPECT_EQ(w.LblStatusPositionLat->text(), QStringLiteral("-85.0432"));
    // Status labels are laid out right to left from the zoom label: latitude before longitude,
    // memory before latitude and attribution before memory, none of them overlapping.
    EXPECT_LT(w.LblStatusMem->geometry().right(), w.LblStatusPositionLat->x());
    EXPECT_LT(w.LblStatusAttribution->geometry().right(), w.LblStatusMem->x());
    EXPECT_LT(w.LblStatusPositionLat->geometry().right(), w.LblStatusPositionLon->x());
    EXPECT_EQ(w.LblStatusPositionZoom->geometry().right(), w.PnlBottom->width() - 4 - 1);
}
} // namespace
