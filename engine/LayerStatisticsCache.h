#pragma once

#include "TrackStatistics.h"

#include <QObject>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

class TMapVectorLayer;

// The statistics of vector layers, each computed once per edit of the layer's records
// (its EditVersion: selecting points or hiding tracks changes no figure) and options.
// A layer of ThreadedPoints or more is measured on a thread of the cache's own, from a
// copy of its points, so the window never waits; Ready tells when its figures arrived.
// Main thread only, but for the computations it starts. Its thread starts with the first
// large layer; the answers come back through the main thread's queue of the worker pools
// (TMainThreadQueue), whose locks ThreadSanitizer sees, unlike Qt's own.
class TLayerStatisticsCache : public QObject {
    Q_OBJECT
public:
    explicit TLayerStatisticsCache(std::size_t ThreadedPoints = 100000, QObject *Parent = nullptr);
    ~TLayerStatisticsCache() override; // waits for a computation under way

    void SetOptions(const TTrackStatisticsOptions &Options) { FOptions = Options; }
    const TTrackStatisticsOptions &Options() const { return FOptions; }

    struct TAnswer {
        // The figures of the layer as it is now when Current; otherwise those of an
        // earlier version (or none), while the new ones are computed.
        std::shared_ptr<const TLayerStatistics> Statistics;
        bool Current = false;
    };
    TAnswer Statistics(const TMapVectorLayer &Layer);

signals:
    // New figures of the layer with this serial: ask again.
    void Ready(std::uint64_t Serial);

private:
    struct TEntry {
        std::shared_ptr<const TLayerStatistics> Statistics;
        std::uint64_t Edits = 0;
        TTrackStatisticsOptions Options;
        bool Computing = false;
        std::uint64_t Used = 0; // when last asked, to let the oldest go
    };
    void Keep(TEntry &Entry, std::shared_ptr<const TLayerStatistics> Statistics,
              std::uint64_t Edits, const TTrackStatisticsOptions &Options);
    void Arrived(std::uint64_t Serial, std::shared_ptr<const TLayerStatistics> Statistics, std::uint64_t Edits,
                 TTrackStatisticsOptions Options);
    void LetOldestGo();
    void Run(std::function<void()> Job);
    void Work();

    static constexpr std::size_t KeptLayers = 16;
    const std::size_t FThreadedPoints;
    TTrackStatisticsOptions FOptions;
    std::unordered_map<std::uint64_t, TEntry> FEntries;
    std::uint64_t FAsked = 0;
    // Answers posted to the main thread hold this weakly: one that arrives after the cache
    // went finds nobody.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FJobs;
    bool FStopping = false;
    std::thread FWorker;
};
