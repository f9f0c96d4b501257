// Downloads for offline use in the window: the dialog's choices and figures, and the map
// showing a prepared area offline without asking any server.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "LocalTileServer.h"
#include "MapTileLayer.h"
#include "MbTilesStore.h"
#include "OfflineDownloads.h"
#include "SeedRules.h"
#include "SeedRunner.h"
#include "TileLoading.h"
#include "dialogs/FrmOfflineDownload.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

TEST(OfflineDownloadDialog, OffersAllButTheOpenStreetMapServersAndCountsEstimatesAndLimits)
{
    QTemporaryDir dir;
    const QString cached = dir.filePath(QStringLiteral("a.mbtiles"));
    // Reading the test's own figures, the area gives two tiles at zoom 10, so at zoom 13 it needs
    // 2 + 6 + 16 + 64 = 88 tiles.
    TSeedArea area{17.0, 48.0, 17.3, 48.2};
    {
        // Two tiles of the area at zoom 10, 3000 bytes on average, both fresh.
        const auto store = TMbTilesStore::OpenCache(cached);
        const auto tiles = SeedTiles(area, 10, 10, 100);
        ASSERT_EQ(tiles->size(), 2u);
        // The sizes 2000 and 4000 make the cache's average 3000 bytes, the figure the size
        // estimate below expects for A.
        store->SaveTile(10, (*tiles)[0].X, (*tiles)[0].Y, QByteArray(2000, 'a'));
        store->SaveTile(10, (*tiles)[1].X, (*tiles)[1].Y, QByteArray(4000, 'b'));
        store->Flush();
    }
    // The OpenStreetMap layer is passed in so the dialog can be seen refusing it: it must come up
    // disabled and unchecked.
    TSeedLayer osm{QStringLiteral("OpenStreetMap [world]"), QStringLiteral("https://tile.openstreetmap.org/$Zoom/$X/$Y.png")};
    osm.CachePath = dir.filePath(QStringLiteral("osm.mbtiles"));
    TSeedLayer a{QStringLiteral("A"), QStringLiteral("http://127.0.0.1:9/a/$Zoom/$X/$Y.png")};
    a.CachePath = cached;
    TSeedLayer b{QStringLiteral("B"), QStringLiteral("http://127.0.0.1:9/b/$Zoom/$X/$Y.png")};
    b.CachePath = dir.filePath(QStringLiteral("b.mbtiles"));
    // B's MaxZoom caps its share of the count at zooms 10 and 11, which is 2 + 6 = 8 tiles.
    b.MaxZoom = 11;

    // The last two arguments are the start zoom and how many levels deeper to go, so SpnTo starts
    // at 10 + 3 = 13.
    TFrmOfflineDownload dialog({osm, a, b}, area, QStringLiteral("here"), 10, 3);
    ASSERT_EQ(dialog.ChkLayers.size(), 3u);
    EXPECT_FALSE(dialog.ChkLayers[0]->isEnabled());
    EXPECT_FALSE(dialog.ChkLayers[0]->isChecked());
    EXPECT_TRUE(dialog.ChkLayers[1]->isChecked());
    EXPECT_EQ(dialog.SpnFrom->value(), 10);
    EXPECT_EQ(dialog.SpnTo->value(), 13) << "three levels deeper";
    const auto refusal = dialog.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(refusal.begin(), refusal.end(), [](const QLabel *label) {
        return label->text().contains(QStringLiteral("do not allow bulk downloads"));
    }));

    // A: 2 + 6 + 16 + 64 tiles at zooms 10..13; B stops at its zoom 11: 2 + 6.
    EXPECT_EQ(dialog.TileCount(), 88 + 8);
    // A is estimated from its cache at 88 × 3000 = 264000 bytes, and B, whose cache file does not
    // exist, at 20 × 1024 bytes a tile, 8 × 20480 = 163840.
    EXPECT_EQ(dialog.LblSize->text(), SeedRules::FormatBytes(88 * 3000 + 8 * 20 * 1024));
    // FreshCount stays negative until the count is known; it then finds the two stored tiles of A
    // fresh.
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialog.FreshCount() >= 0; }));
    EXPECT_EQ(dialog.FreshCount(), 2);
    EXPECT_TRUE(dialog.LblWarning->text().isEmpty());
    const TSeedRequest request = dialog.Request();
    // The unchecked OpenStreetMap layer is left out, so the request holds A and B in list order.
    ASSERT_EQ(request.Layers.size(), 2u);
    EXPECT_EQ(request.Layers[0].Name, QStringLiteral("A"));

    dialog.ChkLayers[2]->setChecked(false);
    // Going to zoom 17 passes WarnTiles, which only adds a warning: Download stays enabled.
    dialog.SpnTo->setValue(17); // 10,000 and more
    EXPECT_GT(dialog.TileCount(), SeedRules::WarnTiles);
    EXPECT_TRUE(dialog.LblWarning->text().contains(QStringLiteral("large download")));
    EXPECT_TRUE(dialog.BtnDownload->isEnabled());
    TSeedArea wide{10, 40, 30, 55};
    // A much wider area from zoom 14 to 17 goes over the hard limit, so Download is disabled and
    // the warning names it.
    TFrmOfflineDownload large({a}, wide, QStringLiteral("wide"), 14, 3);
    EXPECT_FALSE(large.BtnDownload->isEnabled()) << large.LblTiles->text().toStdString();
    EXPECT_TRUE(large.LblWarning->text().contains(QStringLiteral("more than 250"))) << large.LblWarning->text().toStdString();
}

TEST(OfflineDownloadWindow, APreparedAreaIsShownOfflineAtEveryPreparedZoomWithoutARequest)
{
    // Counts every request the server gets, so the offline part can show that none were made.
    std::atomic<int> requests{0};
    TLocalTileServer server([&requests, rendered = RenderedTileSource()](const std::string &path, std::string &body,
                                                                          std::string &type) {
        ++requests;
        return rendered(path, body, type);
    });
    ASSERT_TRUE(server.Start());
    ClearSettings();
    QTemporaryDir cacheFolder;
    {
        QSettings settings;
        const QString host = QStringLiteral("localhost:%1").arg(server.Port());
        settings.setValue(QStringLiteral("Hosts/OsmTiles"), host);
        settings.setValue(QStringLiteral("Hosts/ProjectTiles"), host);
        settings.setValue(QStringLiteral("Folders/MapCache"), cacheFolder.path());
        settings.setValue(QStringLiteral("Options/CheckForUpdates"), QStringLiteral("0"));
    }
    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    TMapTileLayer &osm = *window.LayerOsm;
    const int zoom = map.CurrZoomInt();

    TOfflineDownloads &downloads = *window.OfflineDownloads;
    // RunDialog stands in for showing the dialog: it widens the zooms to the current one and one
    // deeper, and returning true starts the download.
    downloads.RunDialog = [&](TFrmOfflineDownload &dialog) {
        dialog.SpnTo->setValue(zoom + 1);
        return true;
    };
    downloads.PrepareFromMapMenu();
    ASSERT_NE(downloads.Runner(), nullptr);
    // Waits up to 60 seconds for the runner to reach Finished; the progress panel must then offer
    // Close and not Cancel, and report no failures.
    ASSERT_TRUE(ProcessEventsUntil([&] { return downloads.Runner()->State() == TSeedRunner::TState::Finished; }, 60000));
    EXPECT_TRUE(downloads.Progress()->isVisible());
    EXPECT_TRUE(downloads.Progress()->BtnClose->isVisible());
    EXPECT_FALSE(downloads.Progress()->BtnCancel->isVisible());
    EXPECT_TRUE(downloads.Progress()->LblState->text().contains(QStringLiteral("tiles stored, ")));
    EXPECT_FALSE(downloads.Progress()->LblState->text().contains(QStringLiteral("failed")));

    const TSeedArea prepared = downloads.Runner()->Job().Request().Area;
    // With online mode off, any tile the map shows has to come from the cache, and requests must
    // not move from before.
    OnlineMode = false;
    const int before = requests.load();
    for (const int z : {zoom, zoom + 1}) {
        SCOPED_TRACE(z);
        // The prepared tiles at this zoom are counted again the same way the download counted
        // them, to check each one.
        const auto tiles = SeedTiles(prepared, z, z, 10000);
        // Drops every tile that is loaded or loading, so the map has to fetch them again, this
        // time from the cache.
        std::erase_if(osm.TileIndex, [](const auto &entry) { return entry.second->Loaded != TMapTileLoadedState::mtlsNotLoaded; });
        map.SetCenter(map.CurrLon, map.CurrLat, static_cast<float>(z));
        map.update();
        // Every prepared tile the map painted is shown; the ones around it stay empty.
        int shown = 0;
        // The check fails while any prepared tile the map holds is still without a bitmap, and
        // needs at least one such tile before it counts as done.
        const bool loaded = ProcessEventsUntil(
            [&] {
                shown = 0;
                for (const TSeedTile &t : *tiles) {
                    const TMapTile *tile = osm.AcquireTile(t.X, t.Y, t.Z);
                    if (tile && tile->Bitmap.isNull())
                        return false;
                    shown += tile != nullptr;
                }
                return shown > 0;
            },
            20000);
        EXPECT_TRUE(loaded);
        // At least four prepared tiles must be among the painted ones at each zoom.
        EXPECT_GE(shown, 4);
    }
    OnlineMode = true;
    EXPECT_EQ(requests.load(), before);
}

// A window over a local tile server, with its caches in a folder of the test's own.
class OfflineWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        ClearSettings();
        QSettings settings;
        const QString host = QStringLiteral("localhost:%1").arg(server.Port());
        settings.setValue(QStringLiteral("Hosts/OsmTiles"), host);
        settings.setValue(QStringLiteral("Hosts/ProjectTiles"), host);
        settings.setValue(QStringLiteral("Folders/MapCache"), cacheFolder.path());
        settings.setValue(QStringLiteral("Options/CheckForUpdates"), QStringLiteral("0"));
    }
    TLocalTileServer server{RenderedTileSource()};
    QTemporaryDir cacheFolder;
    MemorySecretStore secrets;
};

TEST_F(OfflineWindow, TheMapMenuTakesTheShiftDraggedRectangleWhenOpenedInsideIt)
{
    TFrmMain window(&secrets);
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    // Set by RunDialog to the area the dialog was opened with; returning false cancels, so no
    // runner is made.
    std::optional<TSeedArea> asked;
    QString areaText;
    window.OfflineDownloads->RunDialog = [&](TFrmOfflineDownload &dialog) {
        asked = dialog.Request().Area;
        return false;
    };
    // The rectangle is given as west, north, east, south, and the mouse at 17.2, 48.2 lies inside
    // it, so the menu takes the rectangle.
    map.ZoomedArea = TRectF{17.0f, 48.5f, 17.5f, 48.0f};
    map.MouseLatLon = TPointF{17.2f, 48.2f};
    window.OfflineDownloads->PrepareFromMapMenu();
    ASSERT_TRUE(asked);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->West), 17.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->East), 17.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->North), 48.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->South), 48.0f);

    asked.reset();
    // Outside the rectangle, the menu falls back to the visible viewport for the area.
    map.MouseLatLon = TPointF{20.0f, 48.2f}; // outside: the view
    window.OfflineDownloads->PrepareFromMapMenu();
    ASSERT_TRUE(asked);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->West), map.ViewportLatLon.Left);
    EXPECT_FLOAT_EQ(static_cast<float>(asked->North), map.ViewportLatLon.Top);
    EXPECT_EQ(window.OfflineDownloads->Runner(), nullptr) << "the dialog was cancelled";
}

TEST_F(OfflineWindow, ADownloadLeftUnfinishedIsOfferedAtTheNextStartAndFinished)
{
    QString file;
    {
        TSeedLayer layer;
        layer.Name = QStringLiteral("Karvela Hiking");
        // The URL's port is the local server's, so the resumed job downloads from it.
        layer.UrlTemplate = QStringLiteral("http://$Switch.localhost:%1/T/$Zoom/$X/$Y.jpeg").arg(server.Port());
        layer.Switches = QStringLiteral("a,b");
        layer.CachePath = TMbTilesStore::CachePath(cacheFolder.path(), QStringLiteral("KarvelaT"));
        // Zooms 10 to 12 of this area give 2 + 6 + 16 = 24 tiles, the total the resume question
        // reports.
        auto job = TSeedJob::Create({{layer}, {17.0, 48.0, 17.3, 48.2}, 10, 12}, TSeedJob::JobFolderIn(cacheFolder.path()));
        ASSERT_TRUE(job);
        job->MarkStored(0, 100); // done before the program ended
        // Saving writes the job file into the jobs folder under the cache folder, which the window
        // finds when it starts.
        ASSERT_TRUE(job->Save());
        file = job->FilePath();
    }
    TFrmMain window(&secrets);
    QString question;
    // AskResume stands in for the message box; answering Yes makes the window start a runner for
    // the saved job.
    window.OfflineDownloads->AskResume = [&question](const QString &text) {
        question = text;
        return QMessageBox::Yes;
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.OfflineDownloads->Runner() != nullptr; }));
    EXPECT_TRUE(question.contains(QStringLiteral("Karvela Hiking"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("1 of 24 tiles are done"))) << question.toStdString();
    TSeedRunner &runner = *window.OfflineDownloads->Runner();
    ASSERT_TRUE(ProcessEventsUntil([&] { return runner.State() == TSeedRunner::TState::Finished; }, 30000));
    EXPECT_EQ(runner.Summary(), QStringLiteral("24 tiles stored, 0 already fresh"));
    // Once the job is finished, its saved file is removed.
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
