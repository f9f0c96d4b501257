#pragma once

#include "PoolTask.h"
#include "PoolThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TPoolManager;

// Ordinal values are fixed.
enum class TWorkerState : std::uint8_t { wsReady = 0, wsBusy = 1, wsTaskDone = 2 };

// A pool thread that runs one batch of identical tasks at a time. Subclasses do the work
// in ExecuteTask, on the context task, and end every batch with DoneTask.
class TPoolWorker : public TPoolThread {
public:
    explicit TPoolWorker(TPoolManager &Owner);
    ~TPoolWorker() override;

    TPoolManager &Owner() const { return FOwner; }
    TWorkerState State() const { return FState.load(); }
    // Whether the running batch was cancelled or the worker is ending: the body should
    // give up at its next step.
    bool Canceled() const { return FCanceled.load(); }
    void CancelTask();
    void Terminate() override;

protected:
    // Called with a queued task's clone (whose handlers to call) and the context task
    // (what to pass them).
    using TFireEventProc = std::function<void(TPoolTask &Clone, TPoolTask &Context)>;
    using TFireEventFilter = std::function<bool(const TPoolTask &Queued)>;

    // The work of one batch, on ContextTask(); it ends by calling DoneTask.
    virtual void ExecuteTask() = 0;
    // Runs EventProc on the main thread, and waits for it, once for every batch task
    // still queued (and accepted by Filter). Handlers get the context task, which the
    // worker leaves alone while it waits.
    void FireEvent(const TFireEventProc &EventProc, const TFireEventFilter &Filter = {});
    // Ends the batch: unless cancelled, records the outcome in the context task and
    // fires OnDone. Then tells the manager and waits until it has taken note.
    void DoneTask(bool Success);
    TPoolTask &ContextTask() const { return *FContextTask; }

private:
    friend class TPoolManager;

    void BeforeExecutionLoop() override {}
    void ExecutionLoop() override;
    void AfterExecutionLoop() override;
    // Manager side: the next batch, taken up by the worker at the start of its next round,
    // so a body that is still winding down after DoneTask keeps its context task.
    void HandOver(std::vector<TPoolTask *> Tasks, std::unique_ptr<TPoolTask> Context);
    void TakeUpNextBatch();
    // Manager side: lets the worker go on after a report it waits for.
    void Release() { FReleaseSignal.Set(); }

    TPoolManager &FOwner;
    std::atomic<TWorkerState> FState{TWorkerState::wsReady};
    std::atomic<bool> FCanceled{false};
    // The lane of the batch handed over last; manager thread only.
    int FLane = 0;
    // The running batch (non-owning, the queue owns the tasks) and its context task;
    // worker thread only.
    std::vector<TPoolTask *> FProcessTasks;
    std::unique_ptr<TPoolTask> FContextTask;
    std::mutex FNextBatchLock;
    bool FHasNextBatch = false;
    std::vector<TPoolTask *> FNextProcessTasks;
    std::unique_ptr<TPoolTask> FNextContextTask;
    // Worker thread only: whether the running batch has been reported.
    bool FReported = false;
    TAutoResetEvent FReleaseSignal;
};
