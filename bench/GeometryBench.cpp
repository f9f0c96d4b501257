// Tile conversions run for every painted tile and every pointer move.
#include "MapGeometry.h"
#include "TextFields.h"

#include <benchmark/benchmark.h>

static void BM_LonLatToTile(benchmark::State &state)
{
    double lon = 19.35242, lat = 48.54934;
    // Both coordinates drift by 1e-6 per iteration so each conversion gets new input;
    // DoNotOptimize keeps the unused results from being dropped.
    for (auto _ : state) {
        benchmark::DoNotOptimize(LonToTileX(12, lon));
        benchmark::DoNotOptimize(LatToTileY(12, lat));
        lon += 1e-6;
        lat -= 1e-6;
    }
}
BENCHMARK(BM_LonLatToTile);

static void BM_TileBBox(benchmark::State &state)
{
    int x = 2268;
    // x & 4095 wraps the column into 0..4095, the 4096 columns of zoom 12.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTileBBoxLonLat(x++ & 4095, 1414, 12));
}
BENCHMARK(BM_TileBBox);

static void BM_ExtractSwitchField(benchmark::State &state)
{
    const QString list = QStringLiteral("t1,t2,t3,t4");
    int n = 0;
    // 1 + (n & 3) cycles through field numbers 1 to 4.
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractField(1 + (n++ & 3), list, u","));
}
BENCHMARK(BM_ExtractSwitchField);
