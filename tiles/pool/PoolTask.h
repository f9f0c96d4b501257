#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TPoolTask;
class TPoolWorker;

// Ordinal values are fixed.
enum class TTaskState : std::uint8_t { tsUnknown = 0, tsInWork = 1, tsError = 2, tsSuccess = 3 };

using TAnonymousNotifyEvent = std::function<void(TPoolTask &Task)>;

// One unit of work for a pool. The manager owns the queued task; a worker runs a private
// clone of it (the context task), so whatever an event handler must see of a task has to
// be copied by Assign.
class TPoolTask {
public:
    // The value Priority reads for any stored priority outside 0..5 and 255.
    static constexpr int tpCustom = -1;

    explicit TPoolTask(const void *Owner);
    virtual ~TPoolTask() = default;
    TPoolTask(const TPoolTask &) = delete;
    TPoolTask &operator=(const TPoolTask &) = delete;

    // Sorting order of the queue: negative when Left goes first. Higher priorities first,
    // then, among equal priorities, higher urgencies.
    static int Compare(const TPoolTask &Left, const TPoolTask &Right);
    // Copies priority, urgency, lane and the three events; subclasses add their own data.
    virtual void Assign(const TPoolTask &Source);
    // Whether two tasks ask for the same work and may share one run. Base: never.
    virtual bool IsSame(const TPoolTask &Other) const;
    // A new task of the same class and Owner with Assign applied.
    std::unique_ptr<TPoolTask> Clone() const;

    // Identity used to cancel a group of tasks; for a context task it is the worker.
    const void *Owner() const { return FOwner; }
    TPoolWorker *ProcessingBy() const { return FProcessingBy; }
    TTaskState State() const { return FState; }

    int Priority() const;
    // Stores the low 8 bits; tpCustom cannot be assigned.
    void SetPriority(std::int16_t Value);
    // Orders tasks of one priority; a queued task's urgency may be revised while it waits
    // (TPoolManager::ReviseQueuedTasks).
    std::int64_t Urgency() const { return FUrgency; }
    void SetUrgency(std::int64_t Value) { FUrgency = Value; }
    // Tasks of a lane share the lane's workers only (TPoolManager::SetLaneWorkersCount), so
    // long work in one lane cannot hold up another. Lane 0 unless set.
    int Lane() const { return FLane; }
    void SetLane(int Value) { FLane = Value; }

    const TAnonymousNotifyEvent &OnStart() const { return FOnStart; }
    const TAnonymousNotifyEvent &OnCancel() const { return FOnCancel; }
    const TAnonymousNotifyEvent &OnDone() const { return FOnDone; }
    void SetOnStart(TAnonymousNotifyEvent Handler) { FOnStart = std::move(Handler); }
    void SetOnCancel(TAnonymousNotifyEvent Handler) { FOnCancel = std::move(Handler); }
    void SetOnDone(TAnonymousNotifyEvent Handler) { FOnDone = std::move(Handler); }

protected:
    // The virtual constructor behind Clone: a new, empty task of the caller's own class.
    virtual std::unique_ptr<TPoolTask> CreateInstance(const void *Owner) const = 0;

private:
    friend class TPoolManager;
    friend class TPoolWorker;

    std::unique_ptr<TPoolTask> CloneFor(const void *Owner) const;

    // State and worker are written by the manager thread under its queue lock, or by the
    // worker on its own context task.
    TPoolWorker *FProcessingBy = nullptr;
    const void *FOwner;
    TAnonymousNotifyEvent FOnStart;
    TAnonymousNotifyEvent FOnCancel;
    TAnonymousNotifyEvent FOnDone;
    std::int64_t FUrgency = 0;
    int FLane = 0;
    TTaskState FState = TTaskState::tsUnknown;
    std::uint8_t FPriority = 3;
};
