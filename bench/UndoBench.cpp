// Undo and autosave on a layer of 1,000,000 track points: deleting a selection of 10,000
// points, undoing and redoing it, and taking the copy autosave writes from. Prints the median
// of a few rounds of each, then, last, "worst_vs_target: X", the largest of undo / 100 ms,
// redo / 100 ms and copy / 50 ms (target: at most 1). TORVIX_BENCH_SMOKE set: 20,000 points,
// one round.
#include "AutosaveCopy.h"
#include "BenchSmoke.h"
#include "MapLayers.h"
#include "MapVectorLayer.h"
#include "history/EditHistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point From) { return std::chrono::duration<double, std::milli>(Clock::now() - From).count(); }

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}
} // namespace

int main()
{
    const int points = BenchSize(1'000'000, 20'000);
    const int selected = points / 100;
    const int rounds = BenchSize(5, 1);
    TMapLayers layers(nullptr);
    auto *layer = layers.AddNew<TMapVectorLayer>(QStringLiteral("bench"));
    layer->EditableTrack = true;
    layer->ReserveVectors(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        TMapVectorRecord &p = layer->NewVector(19.0f + 1e-6f * static_cast<float>(i), 48.5f, (i + 1) % 100'000 == 0);
        p.Time = 45000 + i / 86400.0;
        p.Ele = 600;
    }
    TEditHistory history(layers);

    std::vector<double> deletes, undos, redos, copies;
    std::size_t checksum = 0;
    for (int round = 0; round < rounds; ++round) {
        const int step = points / selected;
        for (int i = 0; i < selected; ++i)
            layer->MapVectors[static_cast<std::size_t>(i * step + round)]->Selected = true;
        auto start = Clock::now();
        history.DeleteSelected({layer});
        deletes.push_back(Ms(start));
        start = Clock::now();
        history.Undo();
        undos.push_back(Ms(start));
        start = Clock::now();
        history.Redo();
        redos.push_back(Ms(start));
        start = Clock::now();
        const TLayerCopy copy = CopyLayer(*layer);
        copies.push_back(Ms(start));
        checksum += copy.Points.size();
        history.Undo();
    }
    const double undo = Median(undos);
    const double redo = Median(redos);
    const double copy = Median(copies);
    std::printf("points: %d, selected: %d, rounds: %d, checksum: %zu\n", points, selected, rounds, checksum);
    std::printf("delete_selection: %.2f ms\n", Median(deletes));
    std::printf("undo: %.2f ms\n", undo);
    std::printf("redo: %.2f ms\n", redo);
    std::printf("autosave_copy: %.2f ms\n", copy);
    std::printf("history_bytes: %zu\n", history.Bytes());
    std::printf("worst_vs_target: %.3f\n", std::max({undo / 100, redo / 100, copy / 50}));
    return 0;
}
