/*
 * Exercises how a pool manager picks the next queued task and how many workers it keeps. The tests
 * cover merging identical queued tasks, ordering by priority, trimming idle workers above the
 * spare count, holding dispatch under a lowered limit, revising queued tasks and per-lane limits.
 * Each test works through the PoolFixture helpers, gating bodies so that a chosen task stays
 * running while others queue behind it. It then compares the order of recorded runs and handler
 * events with the one expected.
 */
#include "PoolFixture.h"

#include <thread>

namespace {

using namespace std::chrono_literals;

// Collects payloads in the order the script recorded the runs, one entry per body run, so merged
// tasks appear once and repeated runs appear twice.
std::vector<std::string> RunPayloads()
{
    std::vector<std::string> Payloads;
    for (const TBodyRun &Run : Script().Runs())
        Payloads.push_back(Run.Payload);
    return Payloads;
}

class PoolDispatch : public PoolFixture {};

TEST_F(PoolDispatch, IdenticalQueuedTasksRunOnceAndAllGetTheResult)
{
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(0);  // hold dispatch until all three are queued
    Add(Pool, "first", &OwnerA, "tile 1");
    Add(Pool, "other", &OwnerA, "tile 2");
    Add(Pool, "second", &OwnerB, "tile 1");
    Pool.SetConcurrentWorkersCount(1);

    ASSERT_TRUE(WaitForDone(3));
    // Three tasks give two runs: the two "tile 1" tasks were merged while queued, and the merged
    // run went first because "first" was added first.
    EXPECT_EQ(RunPayloads(), (std::vector<std::string>{"tile 1", "tile 2"}));
    const TEventRecord *First = Find(Done, "first");
    const TEventRecord *Second = Find(Done, "second");
    ASSERT_TRUE(First && Second);
    EXPECT_EQ(First->Task, Second->Task) << "both handlers get the one context task";
    EXPECT_EQ(First->State, TTaskState::tsSuccess);
    EXPECT_NE(First->Owner, &OwnerA) << "a context task belongs to its worker";
}

TEST_F(PoolDispatch, TaskAddedWhileAnIdenticalOneIsInWorkRunsAgain)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(2);
    Add(Pool, "first", &OwnerA, "gate 0");
    // Waiting for the start makes sure the first task is already in work, not queued, when the
    // identical one arrives, so the two cannot be merged.
    ASSERT_TRUE(WaitForStarted(1));
    Add(Pool, "second", &OwnerB, "gate 0");
    // Both runs wait at gate 0, so this one Open has to let both finish for two Done records to
    // arrive.
    Gates[0].Open();

    ASSERT_TRUE(WaitForDone(2));
    EXPECT_EQ(RunPayloads(), (std::vector<std::string>{"gate 0", "gate 0"}));
}

TEST_F(PoolDispatch, HigherPrioritiesRunFirstOnceTheQueueIsSorted)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "blocker", &OwnerA, "gate 0");
    ASSERT_TRUE(WaitForStarted(1));
    // The blocker holds the only worker, so all seven tasks are queued before any is chosen;
    // without it the first one added would start at once and spoil the order.
    for (const std::int16_t Priority : {0, 3, 255, 5, 1, 4, 2})
        Add(Pool, "p", &OwnerA, "priority " + std::to_string(Priority), WithOnDone, Priority);
    Gates[0].Open();

    ASSERT_TRUE(WaitForDone(8));
    // 255 leads the queued tasks, so priority is compared as a number, highest first; the blocker
    // is first only because it started before the others were queued.
    EXPECT_EQ(RunPayloads(), (std::vector<std::string>{"gate 0", "priority 255", "priority 5", "priority 4",
                                                       "priority 3", "priority 2", "priority 1", "priority 0"}));
}

TEST_F(PoolDispatch, EqualPrioritiesKeepTheirOrder)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "blocker", &OwnerA, "gate 0");
    ASSERT_TRUE(WaitForStarted(1));
    for (const char *Payload : {"a", "b", "c", "d"})
        Add(Pool, Payload, &OwnerA, Payload);
    Gates[0].Open();

    ASSERT_TRUE(WaitForDone(5));
    // All four get MakeTask's default priority of 3, so the order in which they were added is the
    // only order left to keep.
    EXPECT_EQ(RunPayloads(), (std::vector<std::string>{"gate 0", "a", "b", "c", "d"}));
}

TEST_F(PoolDispatch, IdleWorkersBeyondTheSpareCountEndFirstInListOrder)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(3);
    Pool.SetSpareWorkersCount(1);
    // The "gate 0 " prefix holds all three bodies at gate 0, so three workers are busy at once.
    for (const char *Name : {"a", "b", "c"})
        Add(Pool, Name, &OwnerA, std::string("gate 0 ") + Name);
    ASSERT_TRUE(WaitForStarted(3));
    EXPECT_EQ(TTestWorker::Alive.load(), 3);
    Gates[0].Open();
    ASSERT_TRUE(WaitForDone(3));
    // With one spare allowed, two of the three idle workers must end.
    ASSERT_TRUE(ProcessEventsUntil([] { return TTestWorker::Alive.load() == 1; }));

    Add(Pool, "d", &OwnerA, "d");
    ASSERT_TRUE(WaitForDone(4));
    // Index 2 is the third worker: the first two in the list were the ones ended, and a Created
    // count of 3 shows no new worker was made for "d".
    EXPECT_EQ(Script().Runs().back().WorkerIndex, 2) << "the last worker in the list is the one kept";
    EXPECT_EQ(TTestWorker::Created.load(), 3);
}

TEST_F(PoolDispatch, BusyWorkersAreNeverTrimmed)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(2);
    Pool.SetSpareWorkersCount(0);
    Add(Pool, "slow", &OwnerA, "gate 0");
    ASSERT_TRUE(WaitForStarted(1));
    Add(Pool, "quick", &OwnerA, "quick");
    ASSERT_TRUE(WaitForDone(1));
    // With no spares, the worker that ran "quick" ends once idle; Alive stopping at 1, not 0,
    // shows the worker held at the gate was kept.
    ASSERT_TRUE(ProcessEventsUntil([] { return TTestWorker::Alive.load() == 1; }));

    Gates[0].Open();
    ASSERT_TRUE(WaitForDone(2));
    EXPECT_EQ(Done[1].Name, "slow");
    EXPECT_EQ(Done[1].State, TTaskState::tsSuccess);
    // Once its body returns, that worker is idle too and, with no spares, it goes as well.
    EXPECT_TRUE(ProcessEventsUntil([] { return TTestWorker::Alive.load() == 0; }));
}

TEST_F(PoolDispatch, LoweredConcurrentCountHoldsDispatchUntilWorkersDropToIt)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(2);
    Pool.SetSpareWorkersCount(2);
    Add(Pool, "a", &OwnerA, "gate 0");
    Add(Pool, "b", &OwnerA, "gate 1");
    ASSERT_TRUE(WaitForStarted(2));
    // Both workers are busy when the limit drops to 1, so "c" has to wait: the pool is already
    // above the new limit.
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "c", &OwnerA, "c");

    Gates[0].Open();
    ASSERT_TRUE(WaitForDone(1));
    // A fixed wait is used because the claim here is that nothing more starts.
    ProcessEventsFor(100ms);
    EXPECT_EQ(Script().Started(), 2) << "one worker is still busy: no room for a second";
    // The idle worker above the lowered count goes, or dispatch would wait for ever.
    EXPECT_TRUE(ProcessEventsUntil([] { return TTestWorker::Alive.load() == 1; }));

    Gates[1].Open();
    ASSERT_TRUE(WaitForDone(3));
    // "c" finishes last because it could start only once "b" let its worker go and the count fell
    // to the limit.
    EXPECT_EQ(Done[2].Name, "c");
}

TEST_F(PoolDispatch, CountsPerProcessor)
{
    TTestManager &Pool = TestPool();
    const int Processors = static_cast<int>(std::thread::hardware_concurrency());
    // The expectations pin the rules. A per-CPU concurrency of 0 gives 2 workers. A spare factor
    // of 2 gives twice the processor count, or 2 when std::thread::hardware_concurrency reports 0.
    Pool.SetConcurrentWorkersCountPerCPU(0);
    Pool.SetSpareWorkersCountPerCPU(2);
    EXPECT_EQ(Pool.ConcurrentWorkersCount(), 2);
    EXPECT_EQ(Pool.SpareWorkersCount(), Processors > 0 ? 2 * Processors : 2);
}

// The reviser sees only the owner's tasks that wait: the running one is neither dropped
// nor reordered though the reviser would drop it, and the kept ones run by urgency.
TEST_F(PoolDispatch, RevisingQueuedTasksDropsAndReordersOnlyThoseNoWorkerTook)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    Pool.SetConcurrentWorkersCount(1);
    Add(Pool, "running", &OwnerA, "gate 0", WithOnDone | WithOnCancel);
    ASSERT_TRUE(WaitForStarted(1));
    for (const char *Payload : {"a", "b", "c", "d"})
        Add(Pool, Payload, &OwnerA, Payload, WithOnDone | WithOnCancel);
    Add(Pool, "other owner", &OwnerB, "b");
    // The reviser sets urgency and returns whether to keep each task. "b" is dropped, and "gate 0"
    // would be too, but it is running, so it is left alone.
    Pool.ReviseQueuedTasks(&OwnerA, [](TPoolTask &Task) {
        const std::string &Payload = static_cast<TTestTask &>(Task).Payload;
        Task.SetUrgency(Payload == "c" ? 10 : Payload == "d" ? 5 : 1);
        return Payload != "b" && Payload != "gate 0";
    });
    Gates[0].Open();

    ASSERT_TRUE(WaitForDone(5));
    // c (urgency 10), d (5) and a (1) run in that order; the final "b" is OwnerB's task, which the
    // revise for OwnerA did not touch.
    EXPECT_EQ(RunPayloads(), (std::vector<std::string>{"gate 0", "c", "d", "a", "b"}));
    EXPECT_EQ(Done.back().Name, "other owner");
    ASSERT_EQ(Cancelled.size(), 1u);
    EXPECT_EQ(Cancelled[0].Name, "b");
    EXPECT_TRUE(Cancelled[0].OnMainThread);
}

// A lane with a count of its own keeps long work from taking every worker: its tasks wait
// for its own worker while the other lane's tasks run past them, and cancelling the long
// one frees the lane for the next.
TEST_F(PoolDispatch, AFullLaneWaitsWhileOtherLanesGoOn)
{
    GateBodiesByPayload();
    TTestManager &Pool = TestPool();
    constexpr int Downloads = 1;
    Pool.SetConcurrentWorkersCount(3);
    // Lane 1 may use only one of the three workers, while lane 0 may use the rest.
    Pool.SetLaneWorkersCount(Downloads, 1);
    const auto AddInLane = [&](const std::string &Name, const void *Owner, const std::string &Payload, int Lane) {
        std::unique_ptr<TTestTask> Task = MakeTask(Name, Owner, Payload, WithOnDone | WithOnCancel);
        Task->SetLane(Lane);
        Pool.AddTask(std::move(Task));
    };
    AddInLane("long download", &OwnerA, "gate 0 long", Downloads);
    ASSERT_TRUE(WaitForStarted(1));
    AddInLane("next download", &OwnerB, "gate 1 next", Downloads);
    AddInLane("search", &OwnerB, "search", 0);
    AddInLane("route", &OwnerB, "route", 0);

    ASSERT_TRUE(WaitForDone(2));
    // Search and route may finish in either order, so the check takes whichever record is not
    // "search" and expects it to be "route".
    EXPECT_EQ(Done[0].Name == "search" ? Done[1].Name : Done[0].Name, "route");
    ProcessEventsFor(100ms);
    EXPECT_EQ(Script().Started(), 3) << "the second download waits for the lane's one worker";

    // Only the long download belongs to OwnerA, so this cancel frees lane 1's single worker.
    Pool.CancelTasksByOwner(&OwnerA);
    ASSERT_TRUE(ProcessEventsUntil([this] { return !Cancelled.empty(); }));
    ASSERT_TRUE(WaitForStarted(4)) << "the cancelled download freed the lane";
    EXPECT_EQ(Script().Runs().back().Payload, "gate 1 next");
    Gates[1].Open();
    ASSERT_TRUE(WaitForDone(3));
    EXPECT_EQ(Done[2].Name, "next download");
}

} // namespace
