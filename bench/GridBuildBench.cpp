// Building an elevation grid from four 1 arc-second tiles (3601 x 3601 samples each), read
// from files the page cache holds. Prints "grid_build: X ms" (best of a few rounds) and
// "grid_build_mb_per_s: X", megabytes of tile data per second.
#include "BenchSmoke.h"
#include "ElevationGridBuilder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
using Clock = std::chrono::steady_clock;
const int Rounds = BenchSize(3, 1);

// Terrain-like heights with a few voids, big-endian as tiles store them.
QByteArray SyntheticTile(int Seed)
{
    const int samples = BenchSize(THgtTile::Samples1, THgtTile::Samples3);
    QByteArray bytes(static_cast<qsizetype>(THgtTile::BytesFor(samples)), '\0');
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (int r = 0; r < samples; ++r)
        for (int c = 0; c < samples; ++c, p += 2) {
            const int h = (r * 7 + c * 3 + Seed * 101) % 2500;
            const auto value = static_cast<std::uint16_t>((r * 31 + c) % 9973 == 0 ? THgtTile::Void : h);
            p[0] = static_cast<unsigned char>(value >> 8);
            p[1] = static_cast<unsigned char>(value & 0xff);
        }
    return bytes;
}
} // namespace

int main()
{
    QTemporaryDir dir;
    QStringList files;
    std::int64_t tileBytes = 0;
    for (const char *name : {"N48E017.hgt", "N48E018.hgt", "N47E017.hgt", "N47E018.hgt"}) {
        const QByteArray tile = SyntheticTile(static_cast<int>(files.size()));
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(tile) != tile.size()) {
            std::fprintf(stderr, "cannot write %s\n", name);
            return 1;
        }
        files << file.fileName();
        tileBytes += tile.size();
    }
    const QString output = dir.filePath(QStringLiteral("grid.ele"));
    double best = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        THgtFileSource source(files);
        const auto start = Clock::now();
        const TGridBuildResult result = BuildElevationGrid(source, output, [](const QString &) {});
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!result.Written || result.TileBytes != tileBytes) {
            std::fprintf(stderr, "the grid was not built\n");
            return 1;
        }
        best = std::min(best, ms);
    }
    std::printf("grid_build: %.0f ms\n", best);
    std::printf("grid_build_mb_per_s: %.0f\n", static_cast<double>(tileBytes) / 1e6 / (best / 1000.0));
    return 0;
}
