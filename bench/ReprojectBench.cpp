// What reprojection adds to loading a shapefile: a million points in S-JTSK / Krovak East
// North with their .prj against the same points in degrees, both read through the loader
// into a map layer. The fastest of several loads of each counts.
#include "BenchSmoke.h"
#include "LargeProjectedFiles.h"
#include "MapVectorLayer.h"
#include "VectorFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

double FastestLoadMs(const QString &Path, int Runs, std::size_t &Points)
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        TMapVectorLayer layer(nullptr, QStringLiteral("bench"));
        QElapsedTimer timer;
        timer.start();
        ReadVectorFile(Path, layer);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        Points = layer.MapVectors.size();
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The files of generate-large-files when given its folder, else written here.
    QTemporaryDir temporary;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int count = BenchSize(1'000'000, 10'000);
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/large-krovak.shp"))) {
        folder = temporary.path();
        if (!WriteLargeProjectedShapefiles(folder, count)) {
            std::fprintf(stderr, "cannot write the shapefiles into %s\n", qPrintable(folder));
            return 1;
        }
    }
    const int runs = BenchSize(7, 1);
    std::size_t degreesPoints = 0;
    std::size_t krovakPoints = 0;
    const double degrees = FastestLoadMs(folder + QStringLiteral("/large-degrees.shp"), runs, degreesPoints);
    const double krovak = FastestLoadMs(folder + QStringLiteral("/large-krovak.shp"), runs, krovakPoints);
    if (degreesPoints != krovakPoints || degreesPoints == 0) {
        std::fprintf(stderr, "the files gave %zu and %zu points\n", degreesPoints, krovakPoints);
        return 1;
    }
    std::printf("points: %zu\n", degreesPoints);
    std::printf("load_degrees_ms: %.1f\n", degrees);
    std::printf("load_krovak_ms: %.1f\n", krovak);
    std::printf("reproject_overhead_ms: %.1f\n", krovak - degrees);
    return 0;
}
