#include "PoolManager.h"

#include "HandlerFailure.h"
#include "MainThreadQueue.h"
#include "PoolRegistry.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>

namespace {

int PerCPU(int Value)
{
    const long long Count = static_cast<long long>(Value) * std::thread::hardware_concurrency();
    if (Count == 0)
        return 2;
    return static_cast<int>(std::clamp<long long>(Count, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool IsIdle(const TPoolWorker &Worker)
{
    return Worker.State() == TWorkerState::wsReady && !Worker.Terminated();
}

} // namespace

TPoolManager::TPoolManager() = default;

TPoolManager::~TPoolManager()
{
    Join();
}

// ---- Singletons --------------------------------------------------------------------

TPoolManager &TPoolManager::SingletonOf(std::type_index Type, const TFactory &Factory)
{
    return TPoolRegistry::Instance().Singleton(Type, Factory);
}

bool TPoolManager::HasSingletonOf(std::type_index Type)
{
    return TPoolRegistry::Instance().HasSingleton(Type);
}

void TPoolManager::RegisterSingletonOnDemandProcOf(std::type_index Type, TDemandProc DemandProc)
{
    TPoolRegistry::Instance().RegisterDemandProc(Type, std::move(DemandProc));
}

void TPoolManager::TerminateSingletonInstances(bool Wait)
{
    TPoolRegistry::Instance().TerminateAll(Wait);
}

// ---- Requests from any thread --------------------------------------------------------

void TPoolManager::AddTask(std::unique_ptr<TPoolTask> Task)
{
    if (!Task)
        return;
    // std::function must be copyable, so the task travels in a shared holder.
    auto Holder = std::make_shared<std::unique_ptr<TPoolTask>>(std::move(Task));
    if (FContextProcedures.Add([this, Holder] { DoAddTask(std::move(*Holder)); }))
        return;
    // This manager has just ended; the task goes to the instance that replaces it rather
    // than vanish without an event.
    if (TPoolManager *Next = TPoolRegistry::Instance().Successor(*this))
        Next->AddTask(std::move(*Holder));
}

void TPoolManager::CancelTasksByOwner(const void *Owner)
{
    FContextProcedures.Add([this, Owner] { DoCancelTasksByOwner(Owner); });
}

void TPoolManager::ReviseQueuedTasks(const void *Owner, TTaskReviser Revise)
{
    FContextProcedures.Add([this, Owner, Revise = std::move(Revise)] { DoReviseQueuedTasks(Owner, Revise); });
}

void TPoolManager::Terminate()
{
    FContextProcedures.Add([this] { DoTerminate(); });
}

void TPoolManager::SetConcurrentWorkersCount(int Value)
{
    if (FConcurrentWorkersCount.exchange(Value) != Value)
        FMainSignal.Set();
}

void TPoolManager::SetSpareWorkersCount(int Value)
{
    if (FSpareWorkersCount.exchange(Value) != Value)
        FMainSignal.Set();
}

void TPoolManager::SetLaneWorkersCount(int Lane, int Count)
{
    FContextProcedures.Add([this, Lane, Count] { FLaneWorkersCounts[Lane] = Count; });
}

void TPoolManager::SetConcurrentWorkersCountPerCPU(int Value)
{
    SetConcurrentWorkersCount(PerCPU(Value));
}

void TPoolManager::SetSpareWorkersCountPerCPU(int Value)
{
    SetSpareWorkersCount(PerCPU(Value));
}

// ---- Manager thread --------------------------------------------------------------------

void TPoolManager::BeforeExecutionLoop()
{
    FDynamicTerminateEnabled = false;
}

bool TPoolManager::ExecutionLoopCondition()
{
    // A stopping manager still serves its workers' last reports; it ends only with no
    // worker left and, decided under the request lock, no request left unserved.
    if (!Stopping() || !FWorkers.empty())
        return true;
    return !FContextProcedures.CloseIfEmpty();
}

void TPoolManager::ExecutionLoop()
{
    const int Concurrent = FConcurrentWorkersCount.load();
    const int Spare = FSpareWorkersCount.load();
    FContextProcedures.Execute();
    if (!Stopping())
        Dispatch(Concurrent);
    TrimWorkers(Concurrent, Spare);
    if (!Stopping() && FDynamicTerminateEnabled && Spare == 0 && QueueEmpty()) {
        FDynamicallyEnded = true;
        FMainSignal.Set();
    }
}

void TPoolManager::ThreadEnded()
{
    // The registry frees this manager on the main thread; nothing here may touch it after.
    TPoolManager *Self = this;
    TMainThreadQueue::Instance().Post([Self] { TPoolRegistry::Instance().ManagerEnded(*Self); });
}

void TPoolManager::DoAddTask(std::unique_ptr<TPoolTask> Task)
{
    {
        std::unique_lock Lock(FTasksLock);
        FTasks.push_back(std::move(Task));
        FTasksSorted = false;
    }
    // Work arrived before the idle pool had gone: it stays.
    if (FDynamicallyEnded && !Terminated())
        FDynamicallyEnded = false;
}

void TPoolManager::DoCancelTasksByOwner(const void *Owner)
{
    auto Cancelled = std::make_shared<std::vector<std::unique_ptr<TPoolTask>>>();
    std::vector<TPoolWorker *> Busy;
    {
        std::unique_lock Lock(FTasksLock);
        std::erase_if(FTasks, [&](std::unique_ptr<TPoolTask> &Task) {
            if (Task->Owner() != Owner)
                return false;
            if (Task->FState == TTaskState::tsInWork && Task->FProcessingBy)
                Busy.push_back(Task->FProcessingBy);
            if (Task->OnCancel())
                Cancelled->push_back(std::move(Task));
            return true;
        });
    }
    for (TPoolWorker *Worker : Busy)
        if (!Worker->Canceled() && Worker->State() == TWorkerState::wsBusy)
            Worker->CancelTask();
    PostCancelEvents(std::move(Cancelled));
}

void TPoolManager::DoReviseQueuedTasks(const void *Owner, const TTaskReviser &Revise)
{
    auto Cancelled = std::make_shared<std::vector<std::unique_ptr<TPoolTask>>>();
    {
        std::unique_lock Lock(FTasksLock);
        std::erase_if(FTasks, [&](std::unique_ptr<TPoolTask> &Task) {
            if (Task->Owner() != Owner || Task->FState != TTaskState::tsUnknown)
                return false;
            bool Keep = true;
            // A failing reviser keeps the task: dropping it would lose its result.
            RunGuarded([&] { Keep = Revise(*Task); }, "pool task revision");
            if (Keep)
                return false;
            if (Task->OnCancel())
                Cancelled->push_back(std::move(Task));
            return true;
        });
        FTasksSorted = false;
    }
    PostCancelEvents(std::move(Cancelled));
}

void TPoolManager::PostCancelEvents(std::shared_ptr<std::vector<std::unique_ptr<TPoolTask>>> Cancelled)
{
    if (Cancelled->empty())
        return;
    TMainThreadQueue::Instance().Post([Cancelled] {
        for (const std::unique_ptr<TPoolTask> &Task : *Cancelled)
            RunGuarded([&Task] { Task->OnCancel()(*Task); }, "task cancel event", TFailureReport::ShowUser);
        Cancelled->clear();
    });
}

void TPoolManager::DoTerminate()
{
    for (const std::unique_ptr<TPoolWorker> &Worker : FWorkers)
        Worker->Terminate();
    TPoolThread::Terminate();
}

void TPoolManager::DoWorkerTaskDone(TPoolWorker &Worker, TWorkerState State)
{
    RunGuarded(
        [&] {
            std::unique_lock Lock(FTasksLock);
            if (State == TWorkerState::wsTaskDone)
                std::erase_if(FTasks, [&Worker](const std::unique_ptr<TPoolTask> &Task) {
                    return Task->FProcessingBy == &Worker && Task->FState == TTaskState::tsInWork;
                });
            else
                // A cancelled run: tasks of other owners that shared it are still owed a
                // result, so they go back to be run again.
                RequeueBatchOf(Worker);
        },
        "pool batch end");
    Worker.FState.store(TWorkerState::wsReady);
    Worker.Release();
}

void TPoolManager::DoWorkerTerminated(TPoolWorker &Worker)
{
    {
        std::unique_lock Lock(FTasksLock);
        RequeueBatchOf(Worker);
    }
    const auto Found = std::find_if(FWorkers.begin(), FWorkers.end(),
                                    [&Worker](const auto &Entry) { return Entry.get() == &Worker; });
    std::unique_ptr<TPoolWorker> Ended;
    if (Found != FWorkers.end()) {
        Ended = std::move(*Found);
        FWorkers.erase(Found);
    }
    Worker.Release();
    // After the release the worker's thread only returns, so this join is immediate.
    if (Ended)
        Ended->Join();
}

void TPoolManager::RequeueBatchOf(const TPoolWorker &Worker)
{
    for (const std::unique_ptr<TPoolTask> &Task : FTasks) {
        if (Task->FProcessingBy == &Worker && Task->FState == TTaskState::tsInWork) {
            Task->FState = TTaskState::tsUnknown;
            Task->FProcessingBy = nullptr;
        }
    }
}

bool TPoolManager::CanGetWorker(int Concurrent) const
{
    if (static_cast<long long>(FWorkers.size()) < Concurrent)
        return true;
    return std::any_of(FWorkers.begin(), FWorkers.end(), [](const auto &Worker) { return IsIdle(*Worker); });
}

bool TPoolManager::LaneFull(int Lane) const
{
    const auto Limit = FLaneWorkersCounts.find(Lane);
    if (Limit == FLaneWorkersCounts.end())
        return false;
    // A worker still winding down a cancelled batch holds its connection, so it counts.
    const auto Busy = std::count_if(FWorkers.begin(), FWorkers.end(), [Lane](const auto &Worker) {
        return Worker->State() == TWorkerState::wsBusy && Worker->FLane == Lane;
    });
    return Busy >= Limit->second;
}

TPoolWorker *TPoolManager::GetWorker(int Concurrent)
{
    const auto Count = static_cast<long long>(FWorkers.size());
    if (Concurrent < Count)
        return nullptr;
    for (const std::unique_ptr<TPoolWorker> &Worker : FWorkers)
        if (IsIdle(*Worker))
            return Worker.get();
    if (Count >= Concurrent)
        return nullptr;
    std::unique_ptr<TPoolWorker> Worker = CreateWorker();
    if (!Worker)
        return nullptr;
    Worker->Start();
    FWorkers.push_back(std::move(Worker));
    return FWorkers.back().get();
}

void TPoolManager::Dispatch(int Concurrent)
{
    if (!CanGetWorker(Concurrent))
        return;
    std::unique_lock Lock(FTasksLock);
    if (FSortTasks.load() && !FTasksSorted) {
        // Stable, so tasks of equal priority keep the order they were asked for in.
        std::stable_sort(FTasks.begin(), FTasks.end(), [](const auto &Left, const auto &Right) {
            return TPoolTask::Compare(*Left, *Right) < 0;
        });
        FTasksSorted = true;
    }
    bool FoundUnstarted = false;
    try {
        for (std::size_t Index = 0; Index < FTasks.size(); ++Index) {
            TPoolTask &First = *FTasks[Index];
            if (First.FState != TTaskState::tsUnknown)
                continue;
            FoundUnstarted = true;
            if (LaneFull(First.FLane))
                continue; // later tasks of other lanes may still go
            TPoolWorker *Worker = GetWorker(Concurrent);
            if (!Worker)
                break;
            std::vector<TPoolTask *> Batch{&First};
            for (std::size_t Later = Index + 1; Later < FTasks.size(); ++Later) {
                TPoolTask &Candidate = *FTasks[Later];
                if (Candidate.FState == TTaskState::tsUnknown && Candidate.FLane == First.FLane
                    && First.IsSame(Candidate))
                    Batch.push_back(&Candidate);
            }
            std::unique_ptr<TPoolTask> Context = First.CloneFor(Worker);
            for (TPoolTask *Task : Batch) {
                Task->FProcessingBy = Worker;
                Task->FState = TTaskState::tsInWork;
            }
            Worker->FLane = First.FLane;
            Worker->HandOver(std::move(Batch), std::move(Context));
        }
    } catch (const std::exception &Error) {
        // No worker or no clone to be had now: the tasks wait for the next round.
        qWarning("Torvix: pool dispatch failed: %s", Error.what());
    }
    if (FoundUnstarted)
        FDynamicTerminateEnabled = FDemandMode;
}

void TPoolManager::TrimWorkers(int Concurrent, int Spare)
{
    long long Idle = 0;
    long long Live = 0;
    for (const std::unique_ptr<TPoolWorker> &Worker : FWorkers) {
        Idle += IsIdle(*Worker) ? 1 : 0;
        Live += Worker->Terminated() ? 0 : 1;
    }
    // Idle workers above the spare count go, first in list order first; so do idle
    // workers above a lowered concurrent count, or dispatch would wait for them for ever.
    for (const std::unique_ptr<TPoolWorker> &Worker : FWorkers) {
        if (Idle <= Spare && Live <= Concurrent)
            break;
        if (!IsIdle(*Worker))
            continue;
        Worker->Terminate();
        --Idle;
        --Live;
    }
}

bool TPoolManager::QueueEmpty() const
{
    std::shared_lock Lock(FTasksLock);
    return FTasks.empty();
}

// ---- Worker side -------------------------------------------------------------------------

void TPoolManager::WorkerTaskDone(TPoolWorker &Worker, TWorkerState State)
{
    if (FContextProcedures.Add([this, &Worker, State] { DoWorkerTaskDone(Worker, State); }))
        Worker.FReleaseSignal.Wait();
}

void TPoolManager::WorkerTerminated(TPoolWorker &Worker)
{
    if (FContextProcedures.Add([this, &Worker] { DoWorkerTerminated(Worker); }))
        Worker.FReleaseSignal.Wait();
}

std::vector<std::unique_ptr<TPoolTask>>
TPoolManager::CloneBatchTasks(const TPoolWorker &Worker, const TPoolWorker::TFireEventFilter &Filter) const
{
    std::vector<std::unique_ptr<TPoolTask>> Clones;
    std::shared_lock Lock(FTasksLock);
    for (TPoolTask *Task : Worker.FProcessTasks) {
        // A cancelled task is gone from the queue: look for the pointer before touching
        // the task. A new task at a reused address is not in this worker's batch.
        const bool Queued = std::any_of(FTasks.begin(), FTasks.end(),
                                        [Task](const auto &Entry) { return Entry.get() == Task; });
        if (!Queued || Task->FProcessingBy != &Worker || Task->FState != TTaskState::tsInWork)
            continue;
        if (Filter && !Filter(*Task))
            continue;
        Clones.push_back(Task->Clone());
    }
    return Clones;
}
