// The whole road of a tile through the running program: fetched from a server, shown, kept
// in the layer's cache, and shown again from the cache alone once the network is off.
#include "AppTestSupport.h"
#include "EventWait.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "LocalTileServer.h"
#include "MapTileLayer.h"
#include "MbTilesStore.h"
#include "TileLoading.h"
#include "TileRenderer.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <set>
#include <tuple>

namespace {

using TTileKey = std::tuple<int, int, int>;

bool AllTilesLoaded(const TMapTileLayer &layer)
{
    if (layer.TileIndex.empty())
        return false;
    for (const auto &[key, tile] : layer.TileIndex) {
        if (tile->Bitmap.isNull())
            return false;
    }
    return true;
}

std::set<TTileKey> CachedRows(const QString &path)
{
    std::set<TTileKey> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT zoom_level, tile_column, tile_row FROM tiles", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            rows.emplace(sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1), sqlite3_column_int(statement, 2));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

int PixelsOfColour(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return count;
}

TEST(BrowseOffline, TilesFetchedOnceAreShownFromTheCacheWithoutNetwork)
{
    std::atomic<int> requests{0};
    TLocalTileServer server([&requests, rendered = RenderedTileSource()](const std::string &path, std::string &body, std::string &type) {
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
        settings.setValue(QStringLiteral("Options/CheckForUpdates"), QStringLiteral("0")); // no update service here
    }

    MemorySecretStore secrets;
    TFrmMain window(&secrets);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TKxDisplayMaps &map = *window.KxDisplayMaps;
    TMapTileLayer &osm = *window.LayerOsm;

    ASSERT_TRUE(ProcessEventsUntil([&] { return AllTilesLoaded(osm); }, 20000)) << "requests: " << requests.load();
    ProcessEventsFor(std::chrono::milliseconds(50)); // the paint that follows the last arrival
    const QImage online = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb paper = TileBackground(QString()).rgb();
    EXPECT_GT(PixelsOfColour(online, paper), online.width() * online.height() / 2);

    // Rows are stored counted from the south edge.
    osm.CacheDB->Flush();
    const std::set<TTileKey> rows = CachedRows(osm.CacheFilePath());
    for (const auto &[key, tile] : osm.TileIndex) {
        const int flipped = (1 << tile->Z) - 1 - tile->Y;
        EXPECT_TRUE(rows.count({tile->Z, tile->X, flipped})) << tile->Z << "/" << tile->X << "/" << tile->Y;
    }

    OnlineMode = false;
    const int requestsBefore = requests.load();
    std::erase_if(osm.TileIndex, [](const auto &entry) { return entry.second->Loaded != TMapTileLoadedState::mtlsNotLoaded; });
    ASSERT_TRUE(osm.TileIndex.empty());
    map.update();
    const bool reloaded = ProcessEventsUntil([&] { return AllTilesLoaded(osm); }, 20000);
    ProcessEventsFor(std::chrono::milliseconds(50));
    const QImage offline = map.grab().toImage().convertToFormat(QImage::Format_RGB32);
    OnlineMode = true;
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(requests.load(), requestsBefore);
    EXPECT_EQ(offline, online);
}

} // namespace
