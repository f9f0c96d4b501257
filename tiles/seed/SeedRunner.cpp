/*
 * Feeds a seed job's tiles to the tile pool and records the outcome of each one. Feed keeps up to
 * QueueDepth tasks in flight, taking indices from FRetry first and then by scanning forward from
 * FNext. Each task's callbacks come back through TaskDone or TaskDropped, which update the job,
 * refill the queue and call CheckEnd to settle the final state. Start must come first: it saves
 * the job and starts the timer that writes progress whenever FDirty is set. FAlive lets callbacks
 * that arrive after destruction see that the runner is gone.
 */
#include "SeedRunner.h"

#include "KxError.h"
#include "MbTilesStore.h"
#include "TileLoading.h"
#include "TileManager.h"
#include "TilePoolTask.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <map>

namespace {
// Enough to keep the lane's workers busy between two hand-overs, few enough that a pause
// takes effect at once.
int QueueDepth() { return 4 * std::max(1, MaxConnectionsPerHost.load()) + 2; }
// Twice the connections: while one worker decodes and stores a tile, another uses the
// connection. The host's connections stay capped by the shared sessions, and half the
// pool's eight workers stay free for the tiles the map shows.
int LaneWorkers() { return std::min(4, 2 * std::max(1, MaxConnectionsPerHost.load())); }
// Failures without any answer in a row before the network counts as gone.
constexpr int UnreachableLimit = 4;
// A crash loses at most about this much progress. Tiles not yet marked done are simply fetched
// again on resumption.
constexpr int SaveEveryMs = 2000;
} // namespace

TSeedRunner::TSeedRunner(TSeedJob Job, int RefreshAfterDays, TStoreProvider Stores)
    : FJob(std::move(Job)), FRefreshAfterDays(RefreshAfterDays), FSaveTimer(std::make_unique<QTimer>())
{
    // Layers with the same cache path share one store, while FStores keeps one entry per layer so
    // item.Layer indexes it directly.
    std::map<QString, std::shared_ptr<TMbTilesStore>> byPath;
    for (const TSeedLayer &layer : FJob.Request().Layers) {
        std::shared_ptr<TMbTilesStore> &store = byPath[layer.CachePath];
        try {
            if (!store && Stores)
                store = Stores(layer);
            if (!store)
                store = TMbTilesStore::OpenCache(layer.CachePath);
        } catch (const EKxError &e) {
            // A failed open still pushes a null entry, so later layers keep their indices. Start
            // and Resume then do nothing.
            FState = TState::Failed;
            FReason = e.Message();
        }
        FStores.push_back(store);
    }
    FSaveTimer->setInterval(SaveEveryMs);
    // The lambda captures this, which is safe to use only because the timer is owned by the runner
    // and dies with it.
    QObject::connect(FSaveTimer.get(), &QTimer::timeout, [this] {
        if (FDirty)
            SaveNow();
    });
}

TSeedRunner::~TSeedRunner()
{
    // Tasks are cancelled only while the tile manager still exists.
    if (TTileManager::HasSingleton())
        TilePool().CancelTasksByOwner(this);
    // A finished job's file was already removed in CheckEnd; saving here would write it back.
    if (FState != TState::Finished && FState != TState::Failed)
        SaveNow();
}

void TSeedRunner::Start()
{
    if (FState == TState::Failed || FState == TState::Finished)
        return;
    FJob.Save(); // on disk from its start: a crash before the first tile still leaves it
    TilePool().SetLaneWorkersCount(Lane, LaneWorkers());
    FSaveTimer->start();
    Resume();
}

void TSeedRunner::Resume()
{
    if (FState == TState::Failed || FState == TState::Finished || FState == TState::Cancelled)
        return;
    FState = TState::Running;
    FStopping = false;
    FReason.clear();
    // Restarting the scan at 0 retries every tile not yet marked done, including earlier failures.
    // FFailed then counts this run only.
    FNext = 0;
    FFailed = 0;
    FUnreachableInRow = 0;
    FRetry.clear();
    Feed();
    Notify();
}

void TSeedRunner::Pause()
{
    if (FState != TState::Running)
        return;
    FState = TState::Paused;
    DropQueued();
    SaveNow();
    Notify();
}

void TSeedRunner::Cancel()
{
    if (FState == TState::Finished || FState == TState::Failed || FState == TState::Cancelled)
        return;
    // Cancel passes through Paused and becomes Cancelled only in CheckEnd, once no task is in
    // flight. With nothing in flight, that happens at once.
    FState = TState::Paused;
    FStopping = true;
    DropQueued();
    CheckEnd();
    Notify();
}

void TSeedRunner::PauseBecause(const QString &Reason)
{
    Pause();
    // The reason is set after Pause has already notified, so a second notification shows it.
    FReason = Reason;
    Notify();
}

void TSeedRunner::DropQueued()
{
    // Returning false for every queued task of this runner drops them all. Each one comes back
    // through TaskDropped into FRetry.
    if (TTileManager::HasSingleton())
        TilePool().ReviseQueuedTasks(this, [](TPoolTask &) { return false; });
}

void TSeedRunner::Feed()
{
    if (FState != TState::Running)
        return;
    if (!OnlineMode) {
        PauseBecause(QCoreApplication::translate("OfflineDownload",
                                                 "The program is offline. Switch online mode on and resume the download."));
        return;
    }
    // For example, 2 connections per host give 4*2+2 = 10 tasks in flight.
    const int depth = QueueDepth();
    while (InFlight() < depth) {
        std::int64_t index = -1;
        if (!FRetry.empty()) {
            index = FRetry.back();
            FRetry.pop_back();
        } else {
            // Skips tiles that are already done or already queued.
            while (FNext < FJob.Total() && (FJob.IsDone(FNext) || FInFlight.count(FNext)))
                ++FNext;
            if (FNext >= FJob.Total())
                break;
            index = FNext++;
        }
        // A retried index may have been finished or re-queued since it was dropped.
        if (FJob.IsDone(index) || FInFlight.count(index))
            continue;
        const TSeedJob::TItem &item = FJob.Items()[static_cast<std::size_t>(index)];
        const TSeedLayer &layer = FJob.Request().Layers[static_cast<std::size_t>(item.Layer)];
        auto task = std::make_unique<TTilePoolTask>(this);
        task->SetPriority(Priority);
        task->SetLane(Lane);
        // Lower indices get higher urgency: index 0 gets 0, index 5 gets -5.
        task->SetUrgency(-index); // in the job's order
        task->Seeding = true;
        // TileUrl advances the layer's switch turn, so consecutive tasks spread over the switch
        // hosts.
        task->FURL = layer.TileUrl(item.Tile.X, item.Tile.Y, item.Tile.Z);
        task->X = item.Tile.X;
        task->Y = item.Tile.Y;
        task->Z = item.Tile.Z;
        task->MbTilesDatabase = FStores[static_cast<std::size_t>(item.Layer)];
        task->CacheRefreshAfterDays = FRefreshAfterDays;
        const std::weak_ptr<int> alive = FAlive;
        task->SetOnDone([alive, this, index](TPoolTask &done) {
            if (!alive.expired())
                TaskDone(index, done);
        });
        task->SetOnCancel([alive, this, index](TPoolTask &) {
            if (!alive.expired())
                TaskDropped(index);
        });
        // Recorded before AddTask, so a callback that arrives at once finds the index.
        FInFlight.insert(index);
        TilePool().AddTask(std::move(task));
    }
    // Ends the job here when nothing was left to queue and nothing is in flight.
    CheckEnd();
}

void TSeedRunner::TaskDone(std::int64_t Index, TPoolTask &Task)
{
    // An index no longer in flight has already been settled, so a second callback for it is
    // ignored.
    if (!FInFlight.erase(Index))
        return;
    auto &task = static_cast<TTilePoolTask &>(Task);
    if (Task.State() == TTaskState::tsSuccess && task.LoadedState == TMapTileLoadedState::mtlsOnline) {
        FJob.MarkStored(Index, task.SeedBytes);
        FUnreachableInRow = 0;
    } else if (Task.State() == TTaskState::tsSuccess && task.LoadedState == TMapTileLoadedState::mtlsCache) {
        FJob.MarkFresh(Index);
        FUnreachableInRow = 0;
    } else {
        ++FFailed;
        // Only consecutive Unreachable failures count; any other failure or any success resets the
        // count. Four in a row pause the job.
        FUnreachableInRow = task.ServerContact == TTileServerContact::Unreachable ? FUnreachableInRow + 1 : 0;
    }
    FDirty = true;
    if (FState == TState::Running && FUnreachableInRow >= UnreachableLimit)
        PauseBecause(QCoreApplication::translate("OfflineDownload",
                                                 "The tile server cannot be reached. Resume the download once the "
                                                 "connection is back."));
    // After PauseBecause the state is no longer Running, so this Feed queues nothing.
    Feed();
    CheckEnd();
    Notify();
}

void TSeedRunner::TaskDropped(std::int64_t Index)
{
    if (!FInFlight.erase(Index))
        return;
    // A dropped tile is not a failure: it is queued again before the scan goes on.
    FRetry.push_back(Index);
    Feed();
    CheckEnd();
    Notify();
}

void TSeedRunner::CheckEnd()
{
    if (!FInFlight.empty())
        return;
    // The cancel path. The job is saved rather than removed, so it can still be resumed.
    if (FStopping && FState == TState::Paused) {
        FStopping = false;
        FState = TState::Cancelled;
        FSaveTimer->stop();
        SaveNow();
        Notify();
        return;
    }
    // Finishes only while Running, with no retries left and the scan past the last item.
    if (FState != TState::Running || !FRetry.empty() || FNext < FJob.Total())
        return;
    FState = TState::Finished;
    FSaveTimer->stop();
    // Stores are flushed before Remove, so the tiles reach their cache files before the job record
    // disappears.
    for (const auto &store : FStores)
        if (store)
            store->Flush();
    FJob.Remove();
    Notify();
}

void TSeedRunner::SaveNow()
{
    // A tile marked done must be in its cache file before the record says so.
    for (const auto &store : FStores)
        if (store)
            store->Flush();
    FJob.Save();
    FDirty = false;
}

void TSeedRunner::Notify()
{
    if (OnProgress)
        OnProgress();
}

QString TSeedRunner::Summary() const
{
    const QString stored = QString::number(FJob.Stored());
    const QString fresh = QString::number(FJob.Fresh());
    // The failure count is left out when it is zero.
    if (FFailed == 0)
        return QCoreApplication::translate("OfflineDownload", "%1 tiles stored, %2 already fresh").arg(stored, fresh);
    return QCoreApplication::translate("OfflineDownload", "%1 tiles stored, %2 already fresh, %3 failed")
        .arg(stored, fresh, QString::number(FFailed));
}
