#pragma once

#include "PoolTask.h"
#include "PoolThread.h"
#include "PoolWorker.h"
#include "ThreadProcedures.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <vector>

// The manager thread of one worker pool. It alone changes the task queue and the worker
// list; every other thread posts its requests to it as closures, run in posting order.
// Each subclass exists at most once: reach it through Singleton<TheSubclass>().
class TPoolManager : public TPoolThread {
public:
    using TDemandProc = std::function<void(TPoolManager &Manager)>;

    ~TPoolManager() override;

    // The live instance of exactly T, created on first use. T needs a default
    // constructor that is public or open to TPoolManager as a friend.
    template <class T>
    static T &Singleton();
    // Whether a live instance of exactly T exists; creates nothing.
    template <class T>
    static bool HasSingleton();
    // Set-up run on each new instance of T; a later registration replaces it.
    template <class T>
    static void RegisterSingletonOnDemandProc(TDemandProc DemandProc);
    // Main thread only. Terminates every live pool; with Wait, returns when all have
    // ended, serving their last hand-overs to the main thread meanwhile.
    static void TerminateSingletonInstances(bool Wait);

    // Takes ownership of Task and queues it.
    void AddTask(std::unique_ptr<TPoolTask> Task);
    // Drops every task of Owner: OnCancel (when set) runs later on the main thread,
    // OnDone never; a worker running such a task is told to give up.
    void CancelTasksByOwner(const void *Owner);
    // Visits every task of Owner that no worker has taken yet; Revise may change its
    // urgency, and drops it by returning false (OnCancel then runs later on the main
    // thread, OnDone never). Tasks already taken are left alone. Revise runs on the
    // manager thread.
    using TTaskReviser = std::function<bool(TPoolTask &Task)>;
    void ReviseQueuedTasks(const void *Owner, TTaskReviser Revise);
    // Ends all workers, then the manager; queued tasks are dropped without events.
    void Terminate() override;

    int ConcurrentWorkersCount() const { return FConcurrentWorkersCount.load(); }
    void SetConcurrentWorkersCount(int Value);
    int SpareWorkersCount() const { return FSpareWorkersCount.load(); }
    void SetSpareWorkersCount(int Value);
    // At most Count workers run tasks of Lane at once; a lane without a count is bound by
    // the concurrent count alone. Tasks of a full lane wait while other lanes go on.
    void SetLaneWorkersCount(int Lane, int Count);
    // Value per processor; 2 when that comes to 0.
    void SetConcurrentWorkersCountPerCPU(int Value);
    void SetSpareWorkersCountPerCPU(int Value);
    // Created through a registered demand procedure: such a pool with no spare workers
    // ends itself when it runs out of work.
    bool DemandMode() const { return FDemandMode; }

protected:
    TPoolManager();
    // Sorting by TPoolTask::Compare (higher priority first); off means first in, first out.
    void SetSortTasks(bool On) { FSortTasks.store(On); }
    // A new worker of this pool's own class, not yet started. Runs on the manager thread.
    virtual std::unique_ptr<TPoolWorker> CreateWorker() = 0;

private:
    friend class TPoolWorker;
    friend class TPoolRegistry;
    using TFactory = std::function<std::unique_ptr<TPoolManager>()>;

    static TPoolManager &SingletonOf(std::type_index Type, const TFactory &Factory);
    static bool HasSingletonOf(std::type_index Type);
    static void RegisterSingletonOnDemandProcOf(std::type_index Type, TDemandProc DemandProc);

    void BeforeExecutionLoop() override;
    bool ExecutionLoopCondition() override;
    void ExecutionLoop() override;
    void AfterExecutionLoop() override {}
    void ThreadEnded() override;

    // Requests, run on the manager thread.
    void DoAddTask(std::unique_ptr<TPoolTask> Task);
    void DoCancelTasksByOwner(const void *Owner);
    void DoReviseQueuedTasks(const void *Owner, const TTaskReviser &Revise);
    void PostCancelEvents(std::shared_ptr<std::vector<std::unique_ptr<TPoolTask>>> Cancelled);
    void DoTerminate();
    void DoWorkerTaskDone(TPoolWorker &Worker, TWorkerState State);
    void DoWorkerTerminated(TPoolWorker &Worker);

    void Dispatch(int Concurrent);
    bool CanGetWorker(int Concurrent) const;
    bool LaneFull(int Lane) const;
    TPoolWorker *GetWorker(int Concurrent);
    void TrimWorkers(int Concurrent, int Spare);
    bool QueueEmpty() const;
    // Puts the worker's unfinished batch tasks back to be dispatched again. Needs the
    // write lock.
    void RequeueBatchOf(const TPoolWorker &Worker);
    bool Stopping() const { return Terminated() || FDynamicallyEnded; }

    // Worker side of the two reports a worker waits for.
    void WorkerTaskDone(TPoolWorker &Worker, TWorkerState State);
    void WorkerTerminated(TPoolWorker &Worker);
    // Worker side of FireEvent: clones of the worker's batch tasks still queued.
    std::vector<std::unique_ptr<TPoolTask>> CloneBatchTasks(const TPoolWorker &Worker,
                                                            const TPoolWorker::TFireEventFilter &Filter) const;

    TThreadProcedures FContextProcedures{&FMainSignal};
    bool FDemandMode = false;
    std::atomic<bool> FSortTasks{false};
    bool FTasksSorted = false;
    bool FDynamicTerminateEnabled = false;
    // Ended itself for lack of work; withdrawn if work arrives before the loop ends.
    bool FDynamicallyEnded = false;
    std::vector<std::unique_ptr<TPoolWorker>> FWorkers;
    std::vector<std::unique_ptr<TPoolTask>> FTasks;
    mutable std::shared_mutex FTasksLock;
    std::atomic<int> FConcurrentWorkersCount{8};
    std::atomic<int> FSpareWorkersCount{0};
    std::map<int, int> FLaneWorkersCounts; // manager thread only
};

template <class T>
T &TPoolManager::Singleton()
{
    if constexpr (std::is_same_v<T, TPoolManager>) {
        throw std::logic_error("Singleton must be called on a derived class.");
    } else {
        static_assert(std::is_base_of_v<TPoolManager, T>);
        // new instead of make_unique: a subclass may keep its constructor for its friends.
        return static_cast<T &>(SingletonOf(typeid(T), [] { return std::unique_ptr<TPoolManager>(new T()); }));
    }
}

template <class T>
bool TPoolManager::HasSingleton()
{
    if constexpr (std::is_same_v<T, TPoolManager>)
        throw std::logic_error("HasSingleton must be called on a derived class.");
    else
        return HasSingletonOf(typeid(T));
}

template <class T>
void TPoolManager::RegisterSingletonOnDemandProc(TDemandProc DemandProc)
{
    if constexpr (std::is_same_v<T, TPoolManager>)
        throw std::logic_error("RegisterSingletonOnDemandProc must be called on a derived class.");
    else
        RegisterSingletonOnDemandProcOf(typeid(T), std::move(DemandProc));
}
