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
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double FastestLoadMs(const QString &Path, int Runs, std::vector<TPointF> &Points)
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        TMapVectorLayer layer(nullptr, QStringLiteral("bench"));
        QElapsedTimer timer;
        timer.start();
        ReadVectorFile(Path, layer);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        Points.clear();
        for (const auto &point : layer.MapVectors)
            Points.push_back(point->LonLat);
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
    std::vector<TPointF> degreesPoints;
    std::vector<TPointF> krovakPoints;
    const double degrees = FastestLoadMs(folder + QStringLiteral("/large-degrees.shp"), runs, degreesPoints);
    const double krovak = FastestLoadMs(folder + QStringLiteral("/large-krovak.shp"), runs, krovakPoints);
    if (degreesPoints.size() != krovakPoints.size() || degreesPoints.empty()) {
        std::fprintf(stderr, "the files gave %zu and %zu points\n", degreesPoints.size(), krovakPoints.size());
        return 1;
    }
    // The same points both ways: the transformed ones must land where the degrees are.
    double worst = 0;
    for (std::size_t i = 0; i < degreesPoints.size(); ++i)
        worst = std::max({worst, std::fabs(static_cast<double>(degreesPoints[i].X - krovakPoints[i].X)),
                          std::fabs(static_cast<double>(degreesPoints[i].Y - krovakPoints[i].Y))});
    std::printf("points: %zu\n", degreesPoints.size());
    std::printf("largest_difference_deg: %.2g\n", worst);
    if (worst > 1e-5) {
        std::fprintf(stderr, "the transformed points stray from the degrees by %g°\n", worst);
        return 1;
    }
    std::printf("load_degrees_ms: %.1f\n", degrees);
    std::printf("load_krovak_ms: %.1f\n", krovak);
    std::printf("reproject_overhead_ms: %.1f\n", krovak - degrees);
    return 0;
}
