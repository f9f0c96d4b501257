/*
 * Checks the pool manager's lifetime rules and how it reports back to task owners. The tests cover
 * one singleton per exact derived class, and calls refused on the base class or off the main
 * thread. They also cover termination that cancels running and queued work, and event handlers run
 * on the main thread while the worker waits. The rest covers cancellation by owner, failures in
 * bodies and handlers, and demand-mode pools that end when idle and are set up again on the next
 * request.
 */
#include "PoolFixture.h"

#include "KxError.h"
#include "MainThreadQueue.h"
#include "MessageCapture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs Call and returns the std::logic_error message, or "no exception" when Call returns
// normally; any other exception passes through.
std::string LogicErrorOf(const std::function<void()> &Call)
{
    try {
        Call();
    } catch (const std::logic_error &Error) {
        return Error.what();
    }
    return "no exception";
}

class PoolLifecycle : public PoolFixture {};

TEST_F(PoolLifecycle, SingletonIsOnePerExactClass)
{
    // HasSingleton only reports; TestPool and Singleton create the pool, one per exact class.
    EXPECT_FALSE(TPoolManager::HasSingleton<TTestManager>());
    TTestManager &Pool = TestPool();
    EXPECT_EQ(&TestPool(), &Pool);
    EXPECT_TRUE(TPoolManager::HasSingleton<TTestManager>());
    EXPECT_FALSE(TPoolManager::HasSingleton<TDemandTestManager>());
    // The cast lets the two pointers be compared: the demand pool is a separate instance even
    // though it converts to TTestManager.
    EXPECT_NE(static_cast<TTestManager *>(&TPoolManager::Singleton<TDemandTestManager>()), &Pool);
    EXPECT_FALSE(Pool.DemandMode());
}

TEST_F(PoolLifecycle, BaseClassCallsAreRefused)
{
    EXPECT_EQ(LogicErrorOf([] { TPoolManager::Singleton<TPoolManager>(); }),
              "Singleton must be called on a derived class.");
    EXPECT_EQ(LogicErrorOf([] { TPoolManager::HasSingleton<TPoolManager>(); }),
              "HasSingleton must be called on a derived class.");
    EXPECT_EQ(LogicErrorOf([] { TPoolManager::RegisterSingletonOnDemandProc<TPoolManager>({}); }),
              "RegisterSingletonOnDemandProc must be called on a derived class.");
    std::string FromWorkerThread;
    // Calling from a fresh thread means the main-thread check is what refuses the call.
    std::thread([&] {
        FromWorkerThread = LogicErrorOf([] { TPoolManager::TerminateSingletonInstances(true); });
    }).join();
    EXPECT_EQ(FromWorkerThread, "Call TerminateSingletonInstances from the main thread");
}

TEST_F(PoolLifecycle, TerminateWithNoLivePoolReturnsAtOnce)
{
    const auto Start = std::chrono::steady_clock::now();
    TPoolManager::TerminateSingletonInstances(true);
    // A 50 ms bound shows that no waiting happens when there is nothing to end.
    EXPECT_LT(std::chrono::steady_clock::now() - Start, 50ms);
}

TEST_F(PoolLifecycle, TerminateWithWaitEndsRunningAndQueuedWork)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "running", &OwnerA, "gate 0");
    ASSERT_TRUE(WaitForStarted(1));
    Add(Pool, "queued 1", &OwnerA, "q1");
    Add(Pool, "queued 2", &OwnerB, "q2");

    // Terminating with waiting cancels the running body and drops the two queued tasks unstarted:
    // Started stays at 1, and no OnDone arrives even after events are pumped.
    TPoolManager::TerminateSingletonInstances(true);
    EXPECT_FALSE(TPoolManager::HasSingleton<TTestManager>());
    EXPECT_TRUE(Script().Runs().at(0).Canceled) << "the running body was told to give up";
    EXPECT_EQ(Script().Started(), 1);
    ProcessEventsFor(20ms);
    EXPECT_TRUE(Done.empty());
    EXPECT_EQ(TTestTask::Live.load(), 0);
    EXPECT_EQ(TTestWorker::Alive.load(), 0);

    // A pool asked for afterwards is a new one and works.
    Add(TestPool(), "later", &OwnerA, "later");
    EXPECT_TRUE(WaitForDone(1));
}

TEST_F(PoolLifecycle, TerminateWithWaitServesAWorkerWaitingForTheMainThread)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    // PostedCount counts what was posted to the main thread, so a rise shows the worker has sent
    // its OnStart.
    const std::uint64_t Posted = TMainThreadQueue::Instance().PostedCount();
    Add(Pool, "task", &OwnerA, "gate 0", WithOnStart | WithOnDone);
    // No event processing here: the worker stays blocked in its OnStart hand-over.
    const auto Deadline = std::chrono::steady_clock::now() + 10s;
    while (TMainThreadQueue::Instance().PostedCount() == Posted && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(TMainThreadQueue::Instance().PostedCount(), Posted);

    // No events were pumped, so OnStart is still waiting; the Started record made on the main
    // thread shows that terminating served it.
    TPoolManager::TerminateSingletonInstances(true);
    ASSERT_EQ(Started.size(), 1u);
    EXPECT_TRUE(Started[0].OnMainThread);
    EXPECT_TRUE(Done.empty()) << "terminating cancelled the body that OnStart let go on";
}

TEST_F(PoolLifecycle, EventsRunOnTheMainThreadWhileTheWorkerWaits)
{
    Script().Body = [](TTestWorker &Worker, TTestTask &Context) {
        Script().RecordNote(Context.Note);
        Worker.Finish(true);
        // OnDone has run by now; the context task is still the worker's.
        Script().RecordNote(Context.Note);
    };
    // The handlers are replaced after MakeTask so that each also writes Note, which the body reads
    // before and after Finish.
    auto Task = MakeTask("task", &OwnerA, "x", WithOnStart | WithOnDone);
    Task->SetOnStart([this](TPoolTask &Context) {
        Record(Started, "task", Context);
        static_cast<TTestTask &>(Context).Note = "seen by OnStart";
    });
    Task->SetOnDone([this](TPoolTask &Context) {
        Record(Done, "task", Context);
        static_cast<TTestTask &>(Context).Note = "seen by OnDone";
    });
    TestPool().AddTask(std::move(Task));

    // Two notes show the order: the body saw OnStart's change before it went on, and saw OnDone's
    // change right after Finish returned.
    ASSERT_TRUE(ProcessEventsUntil([] { return Script().Notes().size() == 2; }));
    EXPECT_EQ(Script().Notes(), (std::vector<std::string>{"seen by OnStart", "seen by OnDone"}));
    ASSERT_EQ(Started.size(), 1u);
    ASSERT_EQ(Done.size(), 1u);
    EXPECT_TRUE(Started[0].OnMainThread);
    EXPECT_TRUE(Done[0].OnMainThread);
    // The state is still tsUnknown at OnStart, and only OnDone sees tsSuccess.
    EXPECT_EQ(Started[0].State, TTaskState::tsUnknown);
    EXPECT_EQ(Done[0].State, TTaskState::tsSuccess);
}

TEST_F(PoolLifecycle, CancelByOwnerDropsRunningAndQueuedTasks)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "running", &OwnerA, "gate 0", WithOnDone | WithOnCancel);
    ASSERT_TRUE(WaitForStarted(1));
    Add(Pool, "queued, no OnCancel", &OwnerA, "q1");
    Add(Pool, "queued, with OnCancel", &OwnerA, "q2", WithOnDone | WithOnCancel);
    Add(Pool, "other owner", &OwnerB, "q3");

    // This cancels OwnerA's running task and both of its queued ones; only tasks with an OnCancel
    // handler report it.
    Pool.CancelTasksByOwner(&OwnerA);
    ASSERT_TRUE(WaitForDone(1));
    EXPECT_EQ(Done[0].Name, "other owner") << "the cancelled worker is free again";
    EXPECT_TRUE(Script().Runs().at(0).Canceled);
    ASSERT_EQ(Cancelled.size(), 2u);
    EXPECT_EQ(Cancelled[0].Name, "running");
    EXPECT_EQ(Cancelled[1].Name, "queued, with OnCancel");
    for (const TEventRecord &Event : Cancelled) {
        EXPECT_TRUE(Event.OnMainThread);
        EXPECT_EQ(Event.Owner, &OwnerA) << "OnCancel gets the queued task, not a context task";
    }
    ProcessEventsFor(20ms);
    EXPECT_EQ(Done.size(), 1u);
    // Two bodies started: the cancelled "running" and "other owner"; neither queued OwnerA task
    // ever began.
    EXPECT_EQ(Script().Started(), 2);
}

TEST_F(PoolLifecycle, CancelWithNoMatchPostsNothingToTheMainThread)
{
    TTestManager &Pool = TestPool();
    const std::uint64_t Posted = TMainThreadQueue::Instance().PostedCount();
    Pool.CancelTasksByOwner(&OwnerB);
    // Requests run in order, so the cancel is done before this task's one hand-over.
    Add(Pool, "task", &OwnerA, "x");
    ASSERT_TRUE(WaitForDone(1));
    // Exactly one post was made, the task's OnDone hand-over, so the cancel that matched nothing
    // posted none.
    EXPECT_EQ(TMainThreadQueue::Instance().PostedCount() - Posted, 1u);
}

TEST_F(PoolLifecycle, CancelledSharedRunIsRedoneForTheOtherOwner)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetSpareWorkersCount(1);  // the same worker must take the task up again
    // Zero workers keeps both identical tasks queued, so they merge into one run.
    Pool.SetConcurrentWorkersCount(0);
    Add(Pool, "A", &OwnerA, "gate 0");
    Add(Pool, "B", &OwnerB, "gate 0");
    Pool.SetConcurrentWorkersCount(1);
    ASSERT_TRUE(WaitForStarted(1));

    // Cancelling A must not drop B's share, so the run starts a second time for B.
    Pool.CancelTasksByOwner(&OwnerA);
    ASSERT_TRUE(WaitForStarted(2));
    Gates[0].Open();
    ASSERT_TRUE(WaitForDone(1));
    EXPECT_EQ(Done[0].Name, "B");
    EXPECT_EQ(Done[0].State, TTaskState::tsSuccess);
    ProcessEventsFor(20ms);
    // No second OnDone arrives: A's handler never runs after its cancel.
    EXPECT_EQ(Done.size(), 1u);
}

TEST_F(PoolLifecycle, FailedBodyEndsAsErrorAndTheWorkerGoesOn)
{
    struct Case {
        const char *Name;
        TTestScript::TBody Body;
    };
    // Three ways a body can fail: it throws, returns without calling Finish, or calls
    // Finish(false); each must end the task as tsError.
    const Case Cases[] = {
        {"throws", [](TTestWorker &, TTestTask &) { throw std::runtime_error("disk on fire"); }},
        {"forgets DoneTask", [](TTestWorker &, TTestTask &) {}},
        {"reports failure", [](TTestWorker &Worker, TTestTask &) { Worker.Finish(false); }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Script().Reset();
        Done.clear();
        Script().Body = [&C](TTestWorker &Worker, TTestTask &Context) {
            if (Context.Payload == "bad")
                C.Body(Worker, Context);
            else
                Worker.Finish(true);
        };
        TTestManager &Pool = TestPool();
        Pool.SetConcurrentWorkersCount(1);
        Pool.SetSpareWorkersCount(1);
        Add(Pool, "bad", &OwnerA, "bad");
        Add(Pool, "good", &OwnerA, "good");
        ASSERT_TRUE(WaitForDone(2));
        EXPECT_EQ(Done[0].Name, "bad");
        EXPECT_EQ(Done[0].State, TTaskState::tsError);
        EXPECT_EQ(Done[1].State, TTaskState::tsSuccess);
        EXPECT_EQ(TTestWorker::Created.load(), 1) << "the same worker served both";
        // Each case terminates the pool and resets the counter so the next case starts with a new
        // pool and a Created count of 0.
        TPoolManager::TerminateSingletonInstances(true);
        TTestWorker::Created.store(0);
    }
}

TEST_F(PoolLifecycle, FailingHandlerIsShownAndDoesNotStopTheWorker)
{
    // Messages collects the text of the EKxError that the failing handler throws, as the
    // expectation below checks.
    MessageCapture Messages;
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Pool.SetSpareWorkersCount(1);
    auto Failing = MakeTask("failing", &OwnerA, "a");
    Failing->SetOnDone([](TPoolTask &) { throw EKxError(QStringLiteral("Tile could not be shown.")); });
    Pool.AddTask(std::move(Failing));
    Add(Pool, "next", &OwnerA, "b");

    // Only "next" records Done, because the failing task's OnDone was replaced by one that throws
    // before recording anything.
    ASSERT_TRUE(WaitForDone(1));
    EXPECT_EQ(Done[0].Name, "next");
    EXPECT_EQ(Messages.Messages, QStringList{QStringLiteral("Tile could not be shown.")});
    EXPECT_EQ(TTestWorker::Created.load(), 1);
}

TEST_F(PoolLifecycle, DemandModePoolEndsWhenIdleAndComesBackOnDemand)
{
    // Shared, since the registration outlives this test if it stops early.
    auto SetUpCalls = std::make_shared<std::vector<TPoolManager *>>();
    TPoolManager::RegisterSingletonOnDemandProc<TDemandTestManager>([SetUpCalls](TPoolManager &Manager) {
        SetUpCalls->push_back(&Manager);
        Manager.SetConcurrentWorkersCount(2);
        Manager.SetSpareWorkersCount(0);
    });

    // The first Singleton call creates the pool and runs the registered procedure on it once.
    TDemandTestManager &Pool = TPoolManager::Singleton<TDemandTestManager>();
    ASSERT_EQ(SetUpCalls->size(), 1u);
    EXPECT_EQ(SetUpCalls->at(0), &Pool);
    EXPECT_TRUE(Pool.DemandMode());
    EXPECT_EQ(Pool.ConcurrentWorkersCount(), 2);
    Add(Pool, "first", &OwnerA, "x");
    ASSERT_TRUE(WaitForDone(1));
    // A demand-mode pool with no work and no spares goes away by itself, taking its workers with
    // it.
    EXPECT_TRUE(ProcessEventsUntil([] { return !TPoolManager::HasSingleton<TDemandTestManager>(); }));
    EXPECT_EQ(TTestWorker::Alive.load(), 0);

    Add(TPoolManager::Singleton<TDemandTestManager>(), "second", &OwnerA, "y");
    // The second request re-creates the pool and runs the set-up procedure again.
    EXPECT_EQ(SetUpCalls->size(), 2u);
    EXPECT_TRUE(WaitForDone(2));
    // Registering an empty procedure keeps later tests from running this test's set-up.
    TPoolManager::RegisterSingletonOnDemandProc<TDemandTestManager>({});
}

} // namespace
