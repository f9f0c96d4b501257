// How long a full-HD map takes to fill with the OpenStreetMap base layer of the catalogue:
// from SetCenter to the paint that follows the arrival of the last tile that paint asked
// for, with a local tile server that answers each tile after 5 ms. Cold: empty cache;
// warm: every tile in the cache file, none in memory. Prints medians and, last, the worse
// of the two against its target.
#include "BenchSmoke.h"
#include "KxDisplayMaps.h"
#include "LayerCatalogue.h"
#include "MapTileLayer.h"
#include "LocalTileServer.h"
#include "TileRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {
const int Width = BenchSize(1920, 512);
const int Height = BenchSize(1080, 512);
const int Runs = BenchSize(7, 1);
constexpr int ServerDelayMs = 5;
constexpr double ColdTargetMs = 400;
constexpr double WarmTargetMs = 150;

// Notes the end of every paint in which each tile it drew of the current zoom had arrived.
class TFillWatchingMap : public TKxDisplayMaps {
public:
    TMapTileLayer *Watched = nullptr;
    bool Filled = false;

    void PaintMap(QPainter &painter, bool ToScreen) override
    {
        TKxDisplayMaps::PaintMap(painter, ToScreen);
        if (!Watched)
            return;
        int drawn = 0;
        for (const auto &[key, tile] : Watched->TileIndex) {
            if (tile->Z != CurrZoomInt() || tile->LastPaint != PaintCount())
                continue;
            if (tile->Bitmap.isNull())
                return;
            ++drawn;
        }
        Filled = drawn > 0;
    }
};

// A handful of distinct tiles, so decoding costs what real tiles cost, served without
// rendering on the shared cores.
TLocalTileServer::TTileSource PreRenderedTiles()
{
    auto tiles = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < 16; ++i)
        tiles->push_back(RenderTile({QString(), 12, 2000 + i, 1400 + i, false}).Body.toStdString());
    return [tiles](const std::string &path, std::string &body, std::string &contentType) {
        const auto address = ParseTilePath(QString::fromStdString(path));
        if (!address)
            return false;
        body = (*tiles)[static_cast<std::size_t>((address->X * 7 + address->Y) & 15)];
        contentType = "image/png";
        return true;
    };
}

std::unique_ptr<TFillWatchingMap> CreateMap(const QString &cacheFolder, int port)
{
    auto map = std::make_unique<TFillWatchingMap>();
    map->resize(Width, Height);
    map->CacheFolder = cacheFolder;
    map->CacheRefreshAfterDays = 3;
    map->SetZoomRange(3, 18);
    const QString host = QStringLiteral("localhost:%1").arg(port);
    const auto base = CreateBaseLayers(*map, TServerHosts{host, host});
    for (std::size_t i = 1; i < base.size(); ++i)
        base[i]->Visible = false;
    map->Watched = base[0];
    map->show();
    return map;
}

double FillMs(TFillWatchingMap &map, float lon, float lat, float zoom)
{
    map.Filled = false;
    QElapsedTimer timer;
    timer.start();
    map.SetCenter(lon, lat, zoom);
    map.update();
    while (!map.Filled) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (timer.elapsed() > 30000) {
            int loaded = 0;
            for (const auto &[key, tile] : map.Watched->TileIndex)
                loaded += !tile->Bitmap.isNull();
            std::fprintf(stderr, "the map did not fill within 30 s: %d of %zu tiles arrived, %llu paints\n", loaded,
                         map.Watched->TileIndex.size(), static_cast<unsigned long long>(map.PaintCount()));
            std::exit(1);
        }
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Everything in memory goes; the cache file keeps its rows.
void DropLoadedTiles(TMapTileLayer &layer)
{
    std::erase_if(layer.TileIndex, [](const auto &entry) { return entry.second->Loaded != TMapTileLoadedState::mtlsNotLoaded; });
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TLocalTileServer server(PreRenderedTiles(), std::chrono::milliseconds(ServerDelayMs));
    if (!server.Start()) {
        std::fprintf(stderr, "cannot start the tile server\n");
        return 1;
    }

    std::vector<double> cold;
    std::vector<double> warm;
    for (int run = 0; run < Runs; ++run) {
        // A new cache and a new place each time, so nothing of an earlier run helps.
        QTemporaryDir cacheFolder;
        auto map = CreateMap(cacheFolder.path(), server.Port());
        const float lon = 17.0f + 0.7f * static_cast<float>(run);
        const float lat = 48.0f + 0.3f * static_cast<float>(run);
        cold.push_back(FillMs(*map, lon, lat, 12));
        DropLoadedTiles(*map->Watched);
        warm.push_back(FillMs(*map, lon, lat, 12));
    }
    const double coldMs = Median(cold);
    const double warmMs = Median(warm);
    std::printf("fill_cold: %.1f ms\n", coldMs);
    std::printf("fill_warm: %.1f ms\n", warmMs);
    std::printf("worst_vs_target: %.2f\n", std::max(coldMs / ColdTargetMs, warmMs / WarmTargetMs));
    return 0;
}
