// Paint time of a full-HD map with loaded tiles and heavy vector data, painted as the
// screen is (the vector layers' picture is reused while nothing it shows changed). Prints
// "name: value unit" lines: the median wall-clock time of each case, the median processor
// time of both threads (steadier while others use the cores), and the worse of the two
// wall-clock medians last ("worst"), over the cases of a still and of a panned view. The
// "moved" cases pan: every paint shows the view 8 pixels away from the last, as a drag
// does, so the vector layers' picture must follow it. The "zoomed" case zooms in and out
// by a step before every paint, which paints every layer anew; it and the "2x" cases (a
// screen scaled by 2: four times the pixels) are not part of the worst figure. An
// argument "tiles", "track", "trackmoved", "layers", "moved", "zoomed", "layers2x" or
// "moved2x" runs that case alone, for a profiler.
#include "BenchSmoke.h"
#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int Width = 1920;
constexpr int Height = 1080;
const int Paints = BenchSize(25, 2);

// Every tile a paint of the view at its zoom can ask for, already loaded, in Layer.
void AddLoadedTiles(TKxDisplayMaps &map, TMapTileLayer *layer, QRgb colour)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    const int z = map.CurrZoomInt();
    for (int x = map.CurrTileX - 6; x <= map.CurrTileX + 10; ++x)
        for (int y = map.CurrTileY - 4; y <= map.CurrTileY + 7; ++y) {
            auto tile = std::make_unique<TMapTile>(&map, layer, x, y, z);
            tile->Loaded = TMapTileLoadedState::mtlsCache;
            tile->Bitmap = image;
            layer->TileIndex[{x, y, z}] = std::move(tile);
        }
}

void AddLoadedTileLayer(TKxDisplayMaps &map, const char *name, QRgb colour)
{
    TMapTileLayer *layer = map.Layers.CreateTileLayer(QString::fromLatin1(name), QString::fromLatin1(name));
    layer->BaseLayer = true;
    AddLoadedTiles(map, layer, colour);
}

// A drag's path: each step 8 pixels from the last, east, south, east, north.
void PanStep(TKxDisplayMaps &map, int &step)
{
    static const int moves[4][2] = {{8, 0}, {0, 8}, {8, 0}, {0, -8}};
    const int *move = moves[step++ % 4];
    map.SetCenter(map.CurrLon + static_cast<float>(move[0]) * map.CurrLonPerPX,
                  map.CurrLat - static_cast<float>(move[1]) * map.CurrLatPerPx, map.CurrZoom);
}

// A track that crosses the view from beyond its west edge to beyond its east edge, winding
// up and down, with the jitter of a GPS receiver (a few metres: under a pixel at zoom 12).
void AddTrack(TMapVectorLayer &layer, const TRectF &view, int points, double phase)
{
    const double west = view.Left - 0.1 * (view.Right - view.Left);
    const double span = 1.2 * (view.Right - view.Left);
    const double height = view.Top - view.Bottom;
    const double middle = view.Bottom + height * (0.2 + 0.6 * std::fmod(phase, 1.0));
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / points;
        const double lat = middle + 0.25 * height * std::sin(t * 9 + phase * 5) + 0.0003 * height * std::sin(t * 20000);
        layer.AddVector(static_cast<float>(west + span * t), static_cast<float>(lat), i == points - 1);
    }
}

// Processor time of both threads, which others' work on the shared cores changes less
// than the wall clock.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TPaintTimes {
    double WallMs = 0; // median
    double CpuMs = 0;  // median
};

// Before each paint, Step (when given) changes what the paint shows. Ratio is the
// screen's pixels per coordinate.
TPaintTimes MedianPaintMs(TKxDisplayMaps &map, const std::function<void()> &Step = {}, qreal Ratio = 1)
{
    QImage picture(static_cast<int>(Width * Ratio), static_cast<int>(Height * Ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(Ratio);
    std::vector<double> times;
    std::vector<double> cpu;
    for (int i = 0; i < Paints; ++i) {
        if (Step)
            Step();
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = ProcessCpuMs();
        QPainter painter(&picture);
        map.PaintMap(painter, true);
        painter.end();
        times.push_back(clock.nsecsElapsed() / 1e6);
        cpu.push_back(ProcessCpuMs() - cpuStart);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    return {times[times.size() / 2], cpu[cpu.size() / 2]};
}
} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir cache;

    auto prepare = [&](TKxDisplayMaps &map) {
        map.resize(Width, Height);
        map.CacheFolder = cache.path();
        map.SetZoomRange(0, 18);
        map.SetCenter(19.35242f, 48.54934f, 12);
        QImage warmUp(Width, Height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&warmUp);
        map.PaintMap(painter, false); // computes the viewport
        painter.end();
        AddLoadedTileLayer(map, "base", 0xFFE0E0D0);
        AddLoadedTileLayer(map, "overlay", 0x40206080);
    };

    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&only](const char *name) { return only.empty() || only == name; };

    auto addLayers = [](TKxDisplayMaps &map) {
        for (int i = 0; i < BenchSize(100, 5); ++i)
            AddTrack(*map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("layer")), map.ViewportLatLon, BenchSize(10'000, 1'000),
                     i * 0.37);
    };

    // A pan that paints the layers anew in full each time misses the point of the case.
    auto panned = [](TKxDisplayMaps &map, const char *name, qreal ratio = 1) {
        (void)MedianPaintMs(map, {}, ratio); // the picture a pan starts from
        const std::uint64_t builds = map.VectorPictureBuilds();
        int step = 0;
        const TPaintTimes times = MedianPaintMs(map, [&map, &step] { PanStep(map, step); }, ratio);
        if (const std::uint64_t full = map.VectorPictureBuilds() - builds; full > 0)
            std::fprintf(stderr, "%s: %d of %d paints drew the layers anew in full\n", name, static_cast<int>(full),
                         Paints);
        return times;
    };

    TPaintTimes tiles, track, trackMoved, layers, moved, zoomed, layers2x, moved2x;
    if (wanted("tiles")) {
        TKxDisplayMaps tilesOnly;
        prepare(tilesOnly);
        tiles = MedianPaintMs(tilesOnly);
    }
    auto addBigTrack = [](TKxDisplayMaps &map) {
        auto *big = map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("track"));
        AddTrack(*big, map.ViewportLatLon, BenchSize(1'000'000, 20'000), 0);
    };
    if (wanted("track")) {
        TKxDisplayMaps oneTrack;
        prepare(oneTrack);
        addBigTrack(oneTrack);
        track = MedianPaintMs(oneTrack);
    }
    if (wanted("trackmoved")) {
        TKxDisplayMaps oneTrack;
        prepare(oneTrack);
        addBigTrack(oneTrack);
        trackMoved = panned(oneTrack, "1M_track_moved");
    }
    if (wanted("layers")) {
        TKxDisplayMaps manyLayers;
        prepare(manyLayers);
        addLayers(manyLayers);
        layers = MedianPaintMs(manyLayers);
    }
    if (wanted("moved")) {
        TKxDisplayMaps movingLayers;
        prepare(movingLayers);
        addLayers(movingLayers);
        moved = panned(movingLayers, "100_layers_moved");
    }
    if (wanted("zoomed")) {
        TKxDisplayMaps zooming;
        prepare(zooming);
        addLayers(zooming);
        // The tiles of the next zoom are there too: the case measures the layers.
        zooming.ZoomIn();
        QImage warmUp(Width, Height, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&warmUp);
        zooming.PaintMap(painter, false);
        painter.end();
        for (const auto &layer : zooming.Layers)
            if (auto *tileLayer = dynamic_cast<TMapTileLayer *>(layer.get()))
                AddLoadedTiles(zooming, tileLayer, 0xFFE0E0D0);
        const std::uint64_t builds = zooming.VectorPictureBuilds();
        zoomed = MedianPaintMs(zooming, [&zooming] {
            if (zooming.CurrZoomInt() == 12)
                zooming.ZoomIn();
            else
                zooming.ZoomOut();
        });
        if (static_cast<int>(zooming.VectorPictureBuilds() - builds) != Paints)
            std::fprintf(stderr, "zoomed: not every paint drew the layers anew\n");
    }
    if (wanted("layers2x")) {
        TKxDisplayMaps manyLayers;
        prepare(manyLayers);
        addLayers(manyLayers);
        layers2x = MedianPaintMs(manyLayers, {}, 2);
    }
    if (wanted("moved2x")) {
        TKxDisplayMaps movingLayers;
        prepare(movingLayers);
        addLayers(movingLayers);
        moved2x = panned(movingLayers, "100_layers_moved_2x", 2);
    }

    const struct {
        const char *Case;
        const char *Name;
        TPaintTimes Times;
    } results[] = {{"tiles", "tiles_only", tiles},
                   {"track", "1M_track", track},
                   {"trackmoved", "1M_track_moved", trackMoved},
                   {"layers", "100_layers", layers},
                   {"moved", "100_layers_moved", moved},
                   {"zoomed", "100_layers_zoomed", zoomed},
                   {"layers2x", "100_layers_2x", layers2x},
                   {"moved2x", "100_layers_moved_2x", moved2x}};
    for (const auto &result : results)
        if (wanted(result.Case))
            std::printf("paint_%s: %.1f ms\n", result.Name, result.Times.WallMs);
    for (const auto &result : results)
        if (wanted(result.Case))
            std::printf("cpu_%s: %.1f ms\n", result.Name, result.Times.CpuMs);
    std::printf("worst: %.1f ms\n", std::max({track.WallMs, trackMoved.WallMs, layers.WallMs, moved.WallMs}));
    return 0;
}
