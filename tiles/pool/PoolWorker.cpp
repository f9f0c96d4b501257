/*
 * Runs batches handed over by the manager. HandOver parks the next batch under a lock and wakes
 * the thread; each round takes it up, fires OnStart, runs the body and makes sure the batch ends
 * in DoneTask. Events run on the main thread, once for each clone the manager returns.
 */
#include "PoolWorker.h"

#include "HandlerFailure.h"
#include "MainThreadQueue.h"
#include "PoolManager.h"

TPoolWorker::TPoolWorker(TPoolManager &Owner) : FOwner(Owner) {}

TPoolWorker::~TPoolWorker() = default;

void TPoolWorker::CancelTask()
{
    FCanceled.store(true);
}

void TPoolWorker::Terminate()
{
    CancelTask();
    TPoolThread::Terminate();
}

void TPoolWorker::HandOver(std::vector<TPoolTask *> Tasks, std::unique_ptr<TPoolTask> Context)
{
    std::unique_ptr<TPoolTask> Unused;
    {
        std::lock_guard Lock(FNextBatchLock);
        FNextProcessTasks = std::move(Tasks);
        Unused = std::exchange(FNextContextTask, std::move(Context));
        FHasNextBatch = true;
    }
    // Cleared only once the new batch is in place, so a cancel of the previous batch does not
    // carry over to this one.
    FCanceled.store(false);
    FState.store(TWorkerState::wsBusy);
    FMainSignal.Set();
}

void TPoolWorker::TakeUpNextBatch()
{
    std::unique_ptr<TPoolTask> Previous;
    std::lock_guard Lock(FNextBatchLock);
    if (!FHasNextBatch)
        return;
    FHasNextBatch = false;
    FProcessTasks = std::move(FNextProcessTasks);
    // Previous outlives the lock guard, so the old context task is destroyed outside the lock.
    Previous = std::exchange(FContextTask, std::move(FNextContextTask));
}

void TPoolWorker::ExecutionLoop()
{
    TakeUpNextBatch();
    // A wake-up with no batch to run does no work.
    if (!FContextTask || State() != TWorkerState::wsBusy)
        return;
    FReported = false;
    try {
        FireEvent([](TPoolTask &Clone, TPoolTask &Context) { Clone.OnStart()(Context); },
                  [](const TPoolTask &Queued) { return static_cast<bool>(Queued.OnStart()); });
        ExecuteTask();
    } catch (...) {
        // A body that fails ends its batch as failed; the worker goes on serving.
    }
    // Also a body that forgot DoneTask: its tasks must not stay in work for ever.
    if (!FReported)
        DoneTask(false);
}

void TPoolWorker::AfterExecutionLoop()
{
    FOwner.WorkerTerminated(*this);
}

void TPoolWorker::FireEvent(const TFireEventProc &EventProc, const TFireEventFilter &Filter)
{
    if (FReported || !FContextTask)
        return;
    const std::vector<std::unique_ptr<TPoolTask>> Clones = FOwner.CloneBatchTasks(*this, Filter);
    if (Clones.empty())
        return;
    TPoolTask &Context = *FContextTask;
    // The worker blocks in RunAndWait, so the Context reference stays valid; each handler is
    // guarded alone, so one that throws does not skip the rest.
    TMainThreadQueue::Instance().RunAndWait([&] {
        for (const std::unique_ptr<TPoolTask> &Clone : Clones)
            RunGuarded([&] { EventProc(*Clone, Context); }, "task event", TFailureReport::ShowUser);
    });
}

void TPoolWorker::DoneTask(bool Success)
{
    if (FReported || !FContextTask)
        return;
    TWorkerState Report = TWorkerState::wsReady;
    // A cancelled batch keeps its state, fires no OnDone and is reported as wsReady instead of
    // wsTaskDone.
    if (!Canceled()) {
        FContextTask->FState = Success ? TTaskState::tsSuccess : TTaskState::tsError;
        FireEvent([](TPoolTask &Clone, TPoolTask &Context) { Clone.OnDone()(Context); },
                  [](const TPoolTask &Queued) { return static_cast<bool>(Queued.OnDone()); });
        Report = TWorkerState::wsTaskDone;
    }
    // Set only after OnDone fired, since FireEvent does nothing once the batch is reported; it
    // also turns the fallback call after the body into a no-op.
    FReported = true;
    FOwner.WorkerTaskDone(*this, Report);
}
