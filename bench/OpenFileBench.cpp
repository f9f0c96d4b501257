// How long a user waits for a large file to show: the main window (1920 x 1080, offscreen)
// opens the file as the layers panel does and the time runs until the first paint of the map
// that shows the new layer; the program's resident memory before and after the GPX file
// gives the bytes each track point costs.
//
//   bench_open_file FOLDER    (large.gpx and large.osm, written by generate-large-files)
//
// A smoke run (TORVIX_BENCH_SMOKE=1) given no folder writes two small files of its own.
//
// Prints "open_gpx_1M: X ms", "open_osm_190MB: X ms", "bytes_per_point: X" and, last,
// "worst_vs_target: X", the largest of the figures divided by their targets (1000 ms,
// 2000 ms, 80 bytes): at most 1 meets every target.
#include "BenchSmoke.h"
#include "BenchWindow.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "ProcessMemory.h"
#include "SecretStore.h"
#include "TileLoading.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>


namespace {

// No keyring: the benchmark's settings hold no proxy user.
class TNoSecrets : public TSecretStore {
public:
    std::optional<QString> Read(const QString &) override { return std::nullopt; }
    bool Write(const QString &, const QString &) override { return false; }
    bool Available() override { return false; }
};


struct TOpened {
    double Ms = 0;
    std::size_t Points = 0;
    long ResidentGrowth = 0;
};

// Small files of both kinds for a smoke run, which is given no folder.
bool WriteSmokeFiles(const QString &Folder)
{
    QFile gpx(Folder + QStringLiteral("/large.gpx"));
    QFile osm(Folder + QStringLiteral("/large.osm"));
    if (!gpx.open(QIODevice::WriteOnly) || !osm.open(QIODevice::WriteOnly))
        return false;
    gpx.write("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"bench\"><trk><trkseg>\n");
    osm.write("<?xml version=\"1.0\"?>\n<osm version=\"0.6\">\n");
    constexpr int points = 2000;
    for (int i = 0; i < points; ++i) {
        const QByteArray lat = QByteArray::number(48.0 + i * 1e-4, 'f', 7);
        const QByteArray lon = QByteArray::number(17.0 + (i % 100) * 1e-4, 'f', 7);
        gpx.write("<trkpt lat=\"" + lat + "\" lon=\"" + lon + "\"/>\n");
        osm.write(" <node id=\"" + QByteArray::number(i + 1) + "\" lat=\"" + lat + "\" lon=\"" + lon + "\"/>\n");
    }
    for (int way = 0; way < points / 10; ++way) {
        osm.write(" <way id=\"" + QByteArray::number(way + 1) + "\">\n");
        for (int n = 0; n < 10; ++n)
            osm.write("  <nd ref=\"" + QByteArray::number(way * 10 + n + 1) + "\"/>\n");
        osm.write("  <tag k=\"highway\" v=\"track\"/>\n </way>\n");
    }
    gpx.write("</trkseg></trk></gpx>\n");
    osm.write("</osm>\n");
    return gpx.error() == QFile::NoError && osm.error() == QFile::NoError;
}

// Opens File in a fresh window and waits for the paint that shows it.
TOpened OpenAndShow(const QString &File)
{
    TNoSecrets secrets;
    TFrmMain window(&secrets);
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    window.KxDisplayMaps->repaint();
    const int layersBefore = window.KxDisplayMaps->Layers.Count();
    const long residentBefore = ResidentBytes();

    const std::uint64_t buildsBefore = window.KxDisplayMaps->VectorPictureBuilds();
    QElapsedTimer clock;
    clock.start();
    window.OpenFiles({File});
    // Files may load in the background: the window goes on serving its events meanwhile.
    const qint64 limitMs = BenchSize(600'000, 60'000);
    while (window.KxDisplayMaps->Layers.Count() == layersBefore && clock.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // The window may have painted the layer while it served its events; this paint is the
    // first one otherwise.
    window.KxDisplayMaps->repaint();
    TOpened opened;
    opened.Ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (window.KxDisplayMaps->VectorPictureBuilds() == buildsBefore)
        std::fprintf(stderr, "%s: no paint drew the layers\n", qPrintable(QFileInfo(File).fileName()));
    opened.ResidentGrowth = ResidentBytes() - residentBefore;
    for (const auto &layer : window.KxDisplayMaps->Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()))
            opened.Points += vectors->MapVectors.size() + vectors->MapMarkers.size();
    std::fprintf(stderr, "%s: %zu points and markers\n", qPrintable(QFileInfo(File).fileName()), opened.Points);
    // Nothing asks about the loaded work when the window goes.
    for (TMapVectorLayer *layer : window.UserVectorLayers())
        layer->MarkSaved();
    return opened;
}

} // namespace

int main(int argc, char **argv)
{
    const TBenchWindowStart start(argc, argv);
    OnlineMode = false; // the map's tiles are not what is measured

    QTemporaryDir smokeFiles;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (folder.isEmpty() && SmokeRun()) {
        folder = smokeFiles.path();
        if (!WriteSmokeFiles(folder)) {
            std::fprintf(stderr, "cannot write the smoke run's files\n");
            return 1;
        }
    }
    const QString gpx = folder + QStringLiteral("/large.gpx");
    const QString osm = folder + QStringLiteral("/large.osm");
    if (folder.isEmpty() || !QFile::exists(gpx) || !QFile::exists(osm)) {
        std::fprintf(stderr, "usage: bench_open_file FOLDER (with large.gpx and large.osm from generate-large-files)\n");
        return 2;
    }
    const TOpened gpxOpened = OpenAndShow(gpx);
    const TOpened osmOpened = OpenAndShow(osm);
    if (gpxOpened.Points == 0 || osmOpened.Points == 0) {
        std::fprintf(stderr, "a file did not load\n");
        return 1;
    }
    const double bytesPerPoint =
        gpxOpened.Points > 0 ? static_cast<double>(gpxOpened.ResidentGrowth) / static_cast<double>(gpxOpened.Points) : 0;
    std::printf("open_gpx_1M: %.0f ms\n", gpxOpened.Ms);
    std::printf("open_osm_190MB: %.0f ms\n", osmOpened.Ms);
    std::printf("bytes_per_point: %.1f\n", bytesPerPoint);
    std::printf("worst_vs_target: %.2f\n",
                std::max({gpxOpened.Ms / 1000.0, osmOpened.Ms / 2000.0, bytesPerPoint / 80.0}));
    return 0;
}
