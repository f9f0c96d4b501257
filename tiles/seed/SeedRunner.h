#pragma once

#include "SeedJob.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QTimer;
class TMbTilesStore;
class TPoolTask;

// Runs a download for offline use on the tile pool, on the main thread's side: it keeps a
// few tiles queued at a time, in a lane of their own and below the priority of the tiles
// the map shows, so the map stays usable and a host never gets more than
// MaxConnectionsPerHost connections. Fetching, HTTP caching, back-off and the check that a
// tile is an image are the tile workers' own. What is done is written to the job's file
// every few seconds and whenever the download stops.
class TSeedRunner {
public:
    enum class TState { Running, Paused, Finished, Cancelled, Failed };
    // Stores by cache path; the map's own stores are passed in so both write through one.
    using TStoreProvider = std::function<std::shared_ptr<TMbTilesStore>(const TSeedLayer &Layer)>;

    static constexpr int Lane = 1;
    static constexpr int Priority = 1; // the map's tiles have 2

    TSeedRunner(TSeedJob Job, int RefreshAfterDays, TStoreProvider Stores = {});
    // Drops what is still queued and keeps the job for a later resumption.
    ~TSeedRunner();
    TSeedRunner(const TSeedRunner &) = delete;
    TSeedRunner &operator=(const TSeedRunner &) = delete;

    void Start();
    // Queues no more tiles; those under way finish.
    void Pause();
    // Goes on, and tries again the tiles that failed so far.
    void Resume();
    // Stops as Pause does; the job stays on disk for a later resumption.
    void Cancel();

    TState State() const { return FState; }
    // Why the download paused or failed by itself; empty otherwise.
    const QString &Reason() const { return FReason; }
    const TSeedJob &Job() const { return FJob; }
    std::int64_t Failed() const { return FFailed; }
    // Tiles handled: stored, already fresh or failed.
    std::int64_t Handled() const { return FJob.DoneCount() + FFailed; }
    int InFlight() const { return static_cast<int>(FInFlight.size()); }
    // "N tiles stored, M already fresh, K failed", the failures only when there were some.
    QString Summary() const;

    // Called on the main thread after each tile and each change of state.
    std::function<void()> OnProgress;

private:
    void Feed();
    void TaskDone(std::int64_t Index, TPoolTask &Task);
    void TaskDropped(std::int64_t Index);
    void DropQueued();
    void CheckEnd();
    void SaveNow();
    void PauseBecause(const QString &Reason);
    void Notify();

    TSeedJob FJob;
    int FRefreshAfterDays;
    std::vector<std::shared_ptr<TMbTilesStore>> FStores; // per layer
    TState FState = TState::Paused;
    QString FReason;
    bool FStopping = false; // Cancel asked: ends once nothing is under way
    std::int64_t FNext = 0;
    std::vector<std::int64_t> FRetry; // dropped from the queue by a pause
    std::unordered_set<std::int64_t> FInFlight;
    std::int64_t FFailed = 0;
    int FUnreachableInRow = 0;
    bool FDirty = false;
    std::unique_ptr<QTimer> FSaveTimer;
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};
