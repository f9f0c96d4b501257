#include "LayerStatisticsCache.h"

#include "MainThreadQueue.h"
#include "MapVectorLayer.h"

#include <algorithm>
#include <utility>

TLayerStatisticsCache::TLayerStatisticsCache(std::size_t ThreadedPoints, QObject *Parent)
    : QObject(Parent), FThreadedPoints(ThreadedPoints)
{
    // The queue's wake-up is made here, on the main thread, not by the first answer.
    TMainThreadQueue::Instance();
}

// A computation under way ends first; an answer it posted finds the cache gone.
TLayerStatisticsCache::~TLayerStatisticsCache()
{
    {
        const std::lock_guard lock(FLock);
        FStopping = true;
        FJobs.clear();
    }
    FWake.notify_all();
    if (FWorker.joinable())
        FWorker.join();
}

void TLayerStatisticsCache::Run(std::function<void()> Job)
{
    {
        const std::lock_guard lock(FLock);
        FJobs.push_back(std::move(Job));
    }
    FWake.notify_one();
    if (!FWorker.joinable())
        FWorker = std::thread([this] { Work(); });
}

void TLayerStatisticsCache::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStopping || !FJobs.empty(); });
            if (FStopping)
                return;
            job = std::move(FJobs.front());
            FJobs.pop_front();
        }
        job();
    }
}

TLayerStatisticsCache::TAnswer TLayerStatisticsCache::Statistics(const TMapVectorLayer &Layer)
{
    const std::uint64_t serial = Layer.Serial();
    const std::uint64_t edits = Layer.EditVersion();
    if (!FEntries.contains(serial))
        LetOldestGo();
    TEntry &entry = FEntries[serial];
    entry.Used = ++FAsked;
    if (entry.Statistics && entry.Edits == edits && entry.Options == FOptions)
        return {entry.Statistics, true};
    if (Layer.MapVectors.size() < FThreadedPoints) {
        Keep(entry, std::make_shared<const TLayerStatistics>(ComputeStatistics(Layer, FOptions)), edits,
             FOptions);
        return {entry.Statistics, true};
    }
    // One computation at a time per layer; when it arrives, whoever shows the layer asks
    // again and starts the next one if the layer changed meanwhile.
    if (!entry.Computing) {
        entry.Computing = true;
        auto points = std::make_shared<std::vector<TStatisticsPoint>>(StatisticsPoints(Layer.MapVectors));
        Run([this, alive = std::weak_ptr<int>(FAlive), serial, edits, options = FOptions, points] {
            auto statistics = std::make_shared<const TLayerStatistics>(ComputeStatistics(*points, options));
            TMainThreadQueue::Instance().Post([this, alive, serial, statistics, edits, options] {
                if (!alive.expired())
                    Arrived(serial, statistics, edits, options);
            });
        });
    }
    return {entry.Statistics, false};
}

void TLayerStatisticsCache::Keep(TEntry &Entry, std::shared_ptr<const TLayerStatistics> Statistics,
                                 std::uint64_t Edits, const TTrackStatisticsOptions &Options)
{
    Entry.Statistics = std::move(Statistics);
    Entry.Edits = Edits;
    Entry.Options = Options;
}

void TLayerStatisticsCache::Arrived(std::uint64_t Serial, std::shared_ptr<const TLayerStatistics> Statistics,
                                    std::uint64_t Edits, TTrackStatisticsOptions Options)
{
    const auto found = FEntries.find(Serial);
    if (found == FEntries.end())
        return;
    found->second.Computing = false;
    Keep(found->second, std::move(Statistics), Edits, Options);
    emit Ready(Serial);
}

// Layers are deleted without telling the cache: it keeps the figures of the few layers
// asked for last.
void TLayerStatisticsCache::LetOldestGo()
{
    if (FEntries.size() < KeptLayers)
        return;
    auto oldest = FEntries.end();
    for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
        if (!it->second.Computing && (oldest == FEntries.end() || it->second.Used < oldest->second.Used))
            oldest = it;
    if (oldest != FEntries.end())
        FEntries.erase(oldest);
}
