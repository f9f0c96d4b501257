#pragma once

#include "EventWait.h"

// A small pool for the tests: tasks carry a payload (identical payloads coalesce) and the
// workers run whatever body the running test has put into Script().

#include "PoolManager.h"
#include "PoolTask.h"
#include "PoolWorker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TTestTask : public TPoolTask {
public:
    explicit TTestTask(const void *Owner, std::string Payload = {}, std::int16_t Priority = 3);
    ~TTestTask() override;

    void Assign(const TPoolTask &Source) override;
    bool IsSame(const TPoolTask &Other) const override;

    std::string Payload;
    // Written by handlers and bodies on the context task, to show who saw what when.
    std::string Note;

    // Every task object alive, clones included.
    static std::atomic<int> Live;

protected:
    std::unique_ptr<TPoolTask> CreateInstance(const void *Owner) const override;
};

class TTestWorker : public TPoolWorker {
public:
    explicit TTestWorker(TPoolManager &Owner);
    ~TTestWorker() override;

    void Finish(bool Success) { DoneTask(Success); }
    const int Index;

    static std::atomic<int> Created;
    static std::atomic<int> Alive;

protected:
    void ExecuteTask() override;
};

class TTestManager : public TPoolManager {
public:
    TTestManager() { SetSortTasks(true); }

protected:
    std::unique_ptr<TPoolWorker> CreateWorker() override { return std::make_unique<TTestWorker>(*this); }
};

// A second pool class, to show that singletons are per exact class; the demand-mode
// tests register their procedure on it.
class TDemandTestManager : public TTestManager {};

// The pool accessor, as each pool's own unit provides one.
inline TTestManager &TestPool()
{
    return TPoolManager::Singleton<TTestManager>();
}

// A door that bodies wait at until the test opens it.
class TGate {
public:
    void Open();
    // Waits until the gate opens or the worker is told to give up; answers whether it
    // opened.
    bool PassUnlessCanceled(const TPoolWorker &Worker);

private:
    std::mutex FLock;
    std::condition_variable FOpened;
    bool FOpen = false;
};

struct TBodyRun {
    std::string Payload;
    int WorkerIndex = -1;
    bool Canceled = false;
};

// What the workers do and what they saw; set up by each test before its first task.
class TTestScript {
public:
    using TBody = std::function<void(TTestWorker &Worker, TTestTask &Context)>;

    void Reset();
    TBody Body;  // empty: finish with success at once

    void RecordStart(const std::string &Payload, int WorkerIndex);
    void RecordCanceled(const std::string &Payload);
    void RecordNote(const std::string &Note);
    std::vector<TBodyRun> Runs() const;
    std::vector<std::string> Notes() const;
    int Started() const { return FStarted.load(); }

private:
    mutable std::mutex FLock;
    std::vector<TBodyRun> FRuns;
    std::vector<std::string> FNotes;
    std::atomic<int> FStarted{0};
};

TTestScript &Script();

