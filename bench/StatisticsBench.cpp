// Statistics of a layer of 1,000,000 track points in 10 tracks, with times every second
// and elevations, as the layers panel asks for them: the points copied out of the layer
// and measured. Prints the median of a few rounds of each part and of the whole, the
// whole ("statistics_1M: X ms") last, after the processor time of the whole. TORVIX_BENCH_SMOKE set: 10,000 points, one round.
#include "MapVectorLayer.h"
#include "TrackStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point From) { return std::chrono::duration<double, std::milli>(Clock::now() - From).count(); }

// The processor time of this thread: steadier than the wall clock while others use the cores.
double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// A walk winding through hills, a fix a second, with the noise of a receiver.
void FillLayer(TMapVectorLayer &Layer, int Points)
{
    Layer.ReserveVectors(static_cast<std::size_t>(Points));
    const int perTrack = Points / 10;
    for (int i = 0; i < Points; ++i) {
        const double t = i;
        const float lon = static_cast<float>(19.0 + 0.00001 * t + 0.0004 * std::sin(t / 300));
        const float lat = static_cast<float>(48.5 + 0.000004 * t + 0.0004 * std::cos(t / 250));
        TMapVectorRecord &p = Layer.NewVector(lon, lat, (i + 1) % perTrack == 0);
        p.Time = 45000 + t / 86400;
        p.Ele = static_cast<float>(600 + 300 * std::sin(t / 5000) + 2 * std::sin(t * 1.7));
    }
}
} // namespace

int main()
{
    const bool smoke = std::getenv("TORVIX_BENCH_SMOKE") != nullptr;
    const int points = smoke ? 10'000 : 1'000'000;
    const int rounds = smoke ? 1 : 7;
    TMapVectorLayer layer(nullptr, QStringLiteral("bench"));
    FillLayer(layer, points);

    std::vector<double> copy, compute, whole, wholeCpu;
    double checksum = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        const std::vector<TStatisticsPoint> snapshot = StatisticsPoints(layer.MapVectors);
        copy.push_back(Ms(start));
        start = Clock::now();
        checksum += ComputeStatistics(snapshot, {}).Layer.DistanceKm;
        compute.push_back(Ms(start));
        start = Clock::now();
        const double cpu = CpuMs();
        const TLayerStatistics statistics = ComputeStatistics(layer, {});
        wholeCpu.push_back(CpuMs() - cpu);
        whole.push_back(Ms(start));
        checksum += statistics.Layer.AscentM.value_or(0);
        if (statistics.Tracks.size() != 10 || statistics.Layer.Points != static_cast<std::size_t>(points)) {
            std::fprintf(stderr, "wrong statistics\n");
            return 1;
        }
    }
    std::fprintf(stderr, "checksum %.3f\n", checksum);
    std::printf("statistics_copy_1M: %.1f ms\n", Median(copy));
    std::printf("statistics_compute_1M: %.1f ms\n", Median(compute));
    std::printf("cpu_statistics_1M: %.1f ms\n", Median(wholeCpu));
    std::printf("statistics_1M: %.1f ms\n", Median(whole));
    return 0;
}
