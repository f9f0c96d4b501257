/*
 * Implements the test pool's task, worker, gate and script. Every task keeps a live count and
 * counts as the same task as another TTestTask only when their payloads match. Each worker logs
 * each start in the shared Script() object, then runs the Body a test has set there, or finishes
 * with success at once when there is none. A body can block at a TGate until the test opens it,
 * and it checks the worker's cancel flag while it waits.
 */
#include "TestPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

std::atomic<int> TTestTask::Live{0};
std::atomic<int> TTestWorker::Created{0};
std::atomic<int> TTestWorker::Alive{0};

TTestTask::TTestTask(const void *Owner, std::string Payload, std::int16_t Priority)
    : TPoolTask(Owner), Payload(std::move(Payload))
{
    // The constructor's priority goes through SetPriority, so it passes the same checks as a later
    // assignment.
    SetPriority(Priority);
    ++Live;
}

TTestTask::~TTestTask()
{
    --Live;
}

void TTestTask::Assign(const TPoolTask &Source)
{
    TPoolTask::Assign(Source);
    // Only another TTestTask gives its payload. From any other source the current payload stays.
    if (const auto *Test = dynamic_cast<const TTestTask *>(&Source))
        Payload = Test->Payload;
}

bool TTestTask::IsSame(const TPoolTask &Other) const
{
    const auto *Test = dynamic_cast<const TTestTask *>(&Other);
    // Owner and priority play no part, so two tasks with equal payloads coalesce even at different
    // priorities.
    return Test && Test->Payload == Payload;
}

std::unique_ptr<TPoolTask> TTestTask::CreateInstance(const void *Owner) const
{
    // Gives a bare TTestTask with an empty payload and priority 3, and the caller sets its data
    // afterwards.
    return std::make_unique<TTestTask>(Owner);
}

// Post-increment gives each worker its creation number: the first gets 0, the next 1, and so on.
TTestWorker::TTestWorker(TPoolManager &Owner) : TPoolWorker(Owner), Index(Created++)
{
    ++Alive;
}

TTestWorker::~TTestWorker()
{
    --Alive;
}

void TTestWorker::ExecuteTask()
{
    // Relies on the pool only running TTestTask objects, because the cast is not checked.
    auto &Context = static_cast<TTestTask &>(ContextTask());
    // Logged before the body runs, so a test can wait on Started() even while a body is blocked at
    // a gate.
    Script().RecordStart(Context.Payload, Index);
    if (Script().Body)
        Script().Body(*this, Context);
    else
        Finish(true);
}

void TGate::Open()
{
    std::lock_guard Lock(FLock);
    FOpen = true;
    FOpened.notify_all();
}

bool TGate::PassUnlessCanceled(const TPoolWorker &Worker)
{
    // Like a transfer between progress reports: look at the cancel flag now and then.
    std::unique_lock Lock(FLock);
    // The predicate form returns false on each 2 ms timeout while the gate is still shut, so the
    // cancel flag is checked about every 2 ms. It returns true as soon as Open sets FOpen.
    while (!FOpened.wait_for(Lock, std::chrono::milliseconds(2), [this] { return FOpen; }))
        if (Worker.Canceled())
            return false;
    return true;
}

void TTestScript::Reset()
{
    std::lock_guard Lock(FLock);
    Body = nullptr;
    FRuns.clear();
    FNotes.clear();
    FStarted.store(0);
}

void TTestScript::RecordStart(const std::string &Payload, int WorkerIndex)
{
    {
        std::lock_guard Lock(FLock);
        FRuns.push_back({Payload, WorkerIndex, false});
    }
    // Incremented after the run is logged, so when Started() reaches n, Runs() already holds at
    // least n entries.
    ++FStarted;
}

void TTestScript::RecordCanceled(const std::string &Payload)
{
    std::lock_guard Lock(FLock);
    // Every run with this payload is marked, and there is more than one when the same payload ran
    // twice.
    for (TBodyRun &Run : FRuns)
        if (Run.Payload == Payload)
            Run.Canceled = true;
}

void TTestScript::RecordNote(const std::string &Note)
{
    std::lock_guard Lock(FLock);
    FNotes.push_back(Note);
}

std::vector<TBodyRun> TTestScript::Runs() const
{
    std::lock_guard Lock(FLock);
    // Returns a copy made under the lock, so tests can read while workers keep logging.
    return FRuns;
}

std::vector<std::string> TTestScript::Notes() const
{
    std::lock_guard Lock(FLock);
    return FNotes;
}

TTestScript &Script()
{
    // A function-local static, created on first use and shared by every test in the process. That
    // is why each test calls Reset.
    static TTestScript Instance;
    return Instance;
}

