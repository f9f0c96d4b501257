// Paint time of a full-HD map with loaded tiles and heavy vector data, painted as the
// screen is (the vector layers' picture is reused while nothing it shows changed). Prints
// "name: value unit" lines: per case the median wall-clock time of its paints with the
// slowest single paint beside it, then the median processor time of both threads (steadier
// while others use the cores), and last "worst", the largest median over every case. Each
// kind of data (tiles only, a track of 1,000,000 points, one of 10,000,000, 100 layers of
// 10,000) is painted still, panned ("moved": every paint shows the view 8 pixels away from
// the last, as a drag does, so the vector layers' picture must follow it) and zoomed
// ("zoomed_in", "zoomed_out": a wheel step before every paint; a step in shows the picture
// before it scaled, which is painted in full once the view rests, after the frames), on
// a screen of pixel ratio 1 and of 2 ("_2x": four times the pixels). An argument runs the cases whose name starts with
// it (e.g. "10M_track" or "100_layers_zoomed_in_2x"), for a profiler.
#include "BenchSmoke.h"
#include "KxDisplayMaps.h"
#include "MapGeometry.h"
#include "MapTileLayer.h"
#include "MapVectorLayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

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
    double WallMs = 0;    // median
    double CpuMs = 0;     // median
    double SlowestMs = 0; // the slowest single paint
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
    return {times[times.size() / 2], cpu[cpu.size() / 2], times.back()};
}

// A map as the benchmark paints it: full HD at zoom 12, every tile of zooms 12 and 13 that
// a paint can ask for already loaded, so the cases measure the layers.
void Prepare(TKxDisplayMaps &map, const QString &Cache)
{
    map.resize(Width, Height);
    map.CacheFolder = Cache;
    map.SetZoomRange(0, 18);
    map.SetCenter(19.35242f, 48.54934f, 12);
    QImage warmUp(Width, Height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&warmUp);
    map.PaintMap(painter, false); // computes the viewport
    AddLoadedTileLayer(map, "base", 0xFFE0E0D0);
    AddLoadedTileLayer(map, "overlay", 0x40206080);
    map.ZoomIn();
    map.PaintMap(painter, false);
    for (const auto &layer : map.Layers)
        if (auto *tileLayer = dynamic_cast<TMapTileLayer *>(layer.get()))
            AddLoadedTiles(map, tileLayer, 0xFFE0E0D0);
    map.ZoomOut();
    map.PaintMap(painter, false); // the viewport the layers are placed in
    painter.end();
}

struct TLine {
    std::string Name;
    TPaintTimes Times;
};
} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir cache;
    const std::string only = argc > 1 ? argv[1] : "";
    std::vector<TLine> lines;

    // Still, panned and zoomed paints of one map, at each pixel ratio; a line's name is
    // Data, the case's suffix and "_2x" for the scaled screen.
    auto measure = [&](const std::string &Data, const std::function<void(TKxDisplayMaps &)> &Fill) {
        if (!only.empty() && only.rfind(Data, 0) != 0 && Data.rfind(only, 0) != 0)
            return;
        TKxDisplayMaps map;
        Prepare(map, cache.path());
        Fill(map);
        for (const qreal ratio : {1.0, 2.0}) {
            const std::string suffix = ratio == 1 ? "" : "_2x";
            auto wanted = [&](const std::string &name) { return name.rfind(only, 0) == 0; };
            if (const std::string name = Data + suffix; wanted(name))
                lines.push_back({name, MedianPaintMs(map, {}, ratio)});
            if (Data == "tiles_only")
                continue;
            // A pan that paints the layers anew in full each time misses the point of the case.
            if (const std::string name = Data + "_moved" + suffix; wanted(name)) {
                (void)MedianPaintMs(map, {}, ratio); // the picture a pan starts from
                const std::uint64_t builds = map.VectorPictureBuilds();
                int step = 0;
                lines.push_back({name, MedianPaintMs(map, [&map, &step] { PanStep(map, step); }, ratio)});
                if (const std::uint64_t full = map.VectorPictureBuilds() - builds; full > 0)
                    std::fprintf(stderr, "%s: %d of %d paints drew the layers anew in full\n", name.c_str(),
                                 static_cast<int>(full), Paints);
            }
            // A wheel's steps at the middle of the map: each measured step in (or out) comes
            // after an unmeasured step back.
            auto wheel = [&map](int Delta) {
                const QPointF middle(Width / 2.0, Height / 2.0);
                QWheelEvent event(middle, middle, QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(&map, &event);
            };
            QImage unmeasured(static_cast<int>(Width * ratio), static_cast<int>(Height * ratio),
                              QImage::Format_ARGB32_Premultiplied);
            unmeasured.setDevicePixelRatio(ratio);
            auto stepBack = [&](int Zoom, int Delta) {
                if (map.CurrZoomInt() != Zoom) {
                    wheel(Delta);
                    QPainter painter(&unmeasured);
                    map.PaintMap(painter, true);
                }
            };
            if (const std::string name = Data + "_zoomed_in" + suffix; wanted(name))
                lines.push_back({name, MedianPaintMs(map, [&] { stepBack(12, -120); wheel(120); }, ratio)});
            if (const std::string name = Data + "_zoomed_out" + suffix; wanted(name))
                lines.push_back({name, MedianPaintMs(map, [&] { stepBack(13, 120); wheel(-120); }, ratio)});
            if (map.CurrZoomInt() != 12)
                map.ZoomOut();
        }
    };

    auto addTrack = [](int Points) {
        return [Points](TKxDisplayMaps &map) {
            AddTrack(*map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("track")), map.ViewportLatLon, Points, 0);
        };
    };
    measure("tiles_only", [](TKxDisplayMaps &) {});
    measure("1M_track", addTrack(BenchSize(1'000'000, 20'000)));
    measure("10M_track", addTrack(BenchSize(10'000'000, 50'000)));
    measure("100_layers", [](TKxDisplayMaps &map) {
        for (int i = 0; i < BenchSize(100, 5); ++i)
            AddTrack(*map.Layers.AddNew<TMapVectorLayer>(QStringLiteral("layer")), map.ViewportLatLon,
                     BenchSize(10'000, 1'000), i * 0.37);
    });

    double worst = 0;
    for (const TLine &line : lines) {
        std::printf("paint_%s: %.1f ms (slowest %.1f ms)\n", line.Name.c_str(), line.Times.WallMs, line.Times.SlowestMs);
        worst = std::max(worst, line.Times.WallMs);
    }
    for (const TLine &line : lines)
        std::printf("cpu_%s: %.1f ms\n", line.Name.c_str(), line.Times.CpuMs);
    std::printf("worst: %.1f ms\n", worst);
    return 0;
}
