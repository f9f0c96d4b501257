// How long a user waits for large files to show: the main window (1920 x 1080, offscreen)
// opens the files as the layers panel does and the time runs until the first paint of the map
// that shows every new layer; the program's resident memory before and after the GPX and
// PBF files gives the bytes each point costs.
//
//   bench_open_file FOLDER    (large.gpx, large.osm, season/ and country.osm.pbf, written by
//                              generate-large-files)
//
// A smoke run (TORVIX_BENCH_SMOKE=1) given no folder writes small files of its own.
//
// Prints "open_gpx_1M: X ms", "open_osm_190MB: X ms", "bytes_per_point: X",
// "open_gpx_500_files: X ms" (the 500 files opened together, as from one dialog),
// "open_pbf_30M: X ms", "pbf_bytes_per_point: X" and, last, "worst_vs_target: X", the
// largest of the figures divided by their targets (1000, 2000 ms, 80 bytes, 2000, 10000 ms,
// 60 bytes): at most 1 meets every target.
#include "BenchSmoke.h"
#include "BenchWindow.h"
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "ProcessMemory.h"
#include "ScaleFiles.h"
#include "SecretStore.h"
#include "TileLoading.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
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
    int Paints = 0;            // of the map, while the files loaded
    double LongestStillMs = 0; // the longest time without one
};

// Counts the map's paints and the longest wait between them (or from the start to the first).
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QWidget *Map) : FMap(Map) { Map->installEventFilter(this); }
    ~TPaintWatch() override { FMap->removeEventFilter(this); }
    void Start() { FClock.start(); FLast = 0; }
    void Stop(TOpened &Opened) const
    {
        Opened.Paints = FPaints;
        Opened.LongestStillMs = std::max(FLongest, static_cast<double>(FClock.nsecsElapsed()) / 1e6 - FLast);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint && FClock.isValid()) {
            const double now = static_cast<double>(FClock.nsecsElapsed()) / 1e6;
            FLongest = std::max(FLongest, now - FLast);
            FLast = now;
            ++FPaints;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget *FMap;
    QElapsedTimer FClock;
    double FLast = 0;
    double FLongest = 0;
    int FPaints = 0;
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

// Opens Files in a fresh window and waits for the paint that shows them all.
TOpened OpenAndShow(const QStringList &Files)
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
    const QString name = Files.size() == 1 ? QFileInfo(Files.front()).fileName() : QStringLiteral("%1 files").arg(Files.size());
    TPaintWatch paints(window.KxDisplayMaps);
    QElapsedTimer clock;
    clock.start();
    paints.Start();
    window.OpenFiles(Files);
    // Files may load in the background: the window goes on serving its events meanwhile.
    const qint64 limitMs = BenchSize(600'000, 60'000);
    while (window.KxDisplayMaps->Layers.Count() < layersBefore + Files.size() && clock.elapsed() < limitMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // The window may have painted the layer while it served its events; this paint is the
    // first one otherwise.
    window.KxDisplayMaps->repaint();
    TOpened opened;
    opened.Ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    paints.Stop(opened);
    if (window.KxDisplayMaps->VectorPictureBuilds() == buildsBefore)
        std::fprintf(stderr, "%s: no paint drew the layers\n", qPrintable(name));
    opened.ResidentGrowth = ResidentBytes() - residentBefore;
    for (const auto &layer : window.KxDisplayMaps->Layers)
        if (auto *vectors = dynamic_cast<TMapVectorLayer *>(layer.get()))
            opened.Points += vectors->MapVectors.size() + vectors->MapMarkers.size();
    std::fprintf(stderr, "%s: %zu points and markers, %d paints meanwhile, at most %.0f ms without one\n",
                 qPrintable(name), opened.Points, opened.Paints, opened.LongestStillMs);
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
    if (SmokeRun() && folder == smokeFiles.path()
        && !(QDir().mkpath(folder + QStringLiteral("/season"))
             && WriteSeasonGpx(folder + QStringLiteral("/season"), SeasonFiles(), 50)
             && WriteCountryPbf(folder + QStringLiteral("/country.osm.pbf"), 20'000, 2'000))) {
        std::fprintf(stderr, "cannot write the smoke run's files\n");
        return 1;
    }
    QStringList season;
    for (const QString &file : QDir(folder + QStringLiteral("/season")).entryList({QStringLiteral("*.gpx")}, QDir::Files, QDir::Name))
        season << folder + QStringLiteral("/season/") + file;
    const QString pbf = folder + QStringLiteral("/country.osm.pbf");
    if (season.size() != SeasonFiles() || !QFile::exists(pbf)) {
        std::fprintf(stderr, "%s: season/ or country.osm.pbf missing: write them with generate-large-files\n",
                     qPrintable(folder));
        return 2;
    }
    // A second argument ("gpx", "osm", "season" or "pbf") opens that alone, for a profiler.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!only.isEmpty()) {
        const TOpened opened = OpenAndShow(only == QLatin1String("gpx")      ? QStringList{gpx}
                                           : only == QLatin1String("osm")    ? QStringList{osm}
                                           : only == QLatin1String("season") ? season
                                                                             : QStringList{pbf});
        std::printf("%s: %.0f ms, %.1f bytes per point\n", qPrintable(only), opened.Ms,
                    static_cast<double>(opened.ResidentGrowth) / static_cast<double>(std::max<std::size_t>(1, opened.Points)));
        return 0;
    }
    const TOpened gpxOpened = OpenAndShow({gpx});
    const TOpened osmOpened = OpenAndShow({osm});
    const TOpened seasonOpened = OpenAndShow(season);
    const TOpened pbfOpened = OpenAndShow({pbf});
    if (gpxOpened.Points == 0 || osmOpened.Points == 0 || seasonOpened.Points == 0 || pbfOpened.Points == 0) {
        std::fprintf(stderr, "a file did not load\n");
        return 1;
    }
    const double bytesPerPoint =
        gpxOpened.Points > 0 ? static_cast<double>(gpxOpened.ResidentGrowth) / static_cast<double>(gpxOpened.Points) : 0;
    std::printf("open_gpx_1M: %.0f ms\n", gpxOpened.Ms);
    std::printf("open_osm_190MB: %.0f ms\n", osmOpened.Ms);
    std::printf("bytes_per_point: %.1f\n", bytesPerPoint);
    const double pbfBytesPerPoint = static_cast<double>(pbfOpened.ResidentGrowth) / static_cast<double>(pbfOpened.Points);
    std::printf("open_gpx_500_files: %.0f ms\n", seasonOpened.Ms);
    std::printf("open_pbf_30M: %.0f ms\n", pbfOpened.Ms);
    std::printf("pbf_bytes_per_point: %.1f\n", pbfBytesPerPoint);
    std::printf("worst_vs_target: %.2f\n",
                std::max({gpxOpened.Ms / 1000.0, osmOpened.Ms / 2000.0, bytesPerPoint / 80.0, seasonOpened.Ms / 2000.0,
                          pbfOpened.Ms / 10000.0, pbfBytesPerPoint / 60.0}));
    return 0;
}
