// The elevation lookup runs for every added point and every pointer move over the map.
#include "KxFormatElevation.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {
// A grid the size of the country grid: 5.4 x 2.3 degrees of 1/1200 degree cells.
QString WriteCountryGrid(const QTemporaryDir &dir)
{
    const std::int32_t left = 16 * 1200, right = left + 6480 - 1, bottom = 47 * 1200, top = bottom + 2760 - 1;
    QByteArray bytes(20 + 2 * 6480 * 2760, '\0');
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    p[0] = 1;
    qToLittleEndian<std::uint16_t>(1200, p + 1);
    qToLittleEndian<std::int32_t>(left, p + 3);
    qToLittleEndian<std::int32_t>(top, p + 7);
    qToLittleEndian<std::int32_t>(right, p + 11);
    qToLittleEndian<std::int32_t>(bottom, p + 15);
    p[19] = 10;
    const QString path = dir.filePath(QStringLiteral("country.ele"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}
} // namespace

static void BM_GetEleForLatLon(benchmark::State &state)
{
    QTemporaryDir dir;
    TKxFormatElevation grid;
    grid.LoadFromFile(WriteCountryGrid(dir));
    float lon = 17.0f, lat = 48.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.GetEleForLatLon(lon, lat));
        lon = lon > 21.0f ? 17.0f : lon + 0.0137f;
        lat = lat > 49.0f ? 48.0f : lat + 0.0071f;
    }
}
BENCHMARK(BM_GetEleForLatLon);
