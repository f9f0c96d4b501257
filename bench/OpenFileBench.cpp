// How long a user waits for a large file to show: the main window (1920 x 1080, offscreen)
// opens the file as the layers panel does and the time runs until the first paint of the map
// that shows the new layer; the program's resident memory before and after the GPX file
// gives the bytes each track point costs.
//
//   bench_open_file FOLDER    (large.gpx and large.osm, written by generate-large-files)
//
// Prints "open_gpx_1M: X ms", "open_osm_190MB: X ms", "bytes_per_point: X" and, last,
// "worst_vs_target: X", the largest of the figures divided by their targets (1000 ms,
// 2000 ms, 80 bytes): at most 1 meets every target.
#include "FrmMain.h"
#include "KxDisplayMaps.h"
#include "MapVectorLayer.h"
#include "ProcessMemory.h"
#include "SecretStore.h"
#include "TileLoading.h"

#include <QApplication>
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
    while (window.KxDisplayMaps->Layers.Count() == layersBefore && clock.elapsed() < 600'000)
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
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir settings; // the benchmark leaves the user's settings alone
    setenv("XDG_CONFIG_HOME", qPrintable(settings.path()), 1);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Torvix"));
    OnlineMode = false; // the map's tiles are not what is measured

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString gpx = folder + QStringLiteral("/large.gpx");
    const QString osm = folder + QStringLiteral("/large.osm");
    if (folder.isEmpty() || !QFile::exists(gpx) || !QFile::exists(osm)) {
        std::fprintf(stderr, "usage: bench_open_file FOLDER (with large.gpx and large.osm from generate-large-files)\n");
        return 2;
    }
    const TOpened gpxOpened = OpenAndShow(gpx);
    const TOpened osmOpened = OpenAndShow(osm);
    const double bytesPerPoint =
        gpxOpened.Points > 0 ? static_cast<double>(gpxOpened.ResidentGrowth) / static_cast<double>(gpxOpened.Points) : 0;
    std::printf("open_gpx_1M: %.0f ms\n", gpxOpened.Ms);
    std::printf("open_osm_190MB: %.0f ms\n", osmOpened.Ms);
    std::printf("bytes_per_point: %.1f\n", bytesPerPoint);
    std::printf("worst_vs_target: %.2f\n",
                std::max({gpxOpened.Ms / 1000.0, osmOpened.Ms / 2000.0, bytesPerPoint / 80.0}));
    return 0;
}
