/*
 * Tests how pool tasks store and check their priority, copy themselves through Clone and order
 * themselves through Compare, and how TThreadProcedures runs and closes its queue. The tasks are
 * TTestTask objects from TestPool.h, with a payload and a priority of 3 unless one is given. Each
 * TThreadProcedures test posts procedures with Add, drains them with Execute, and checks the order
 * they ran in and the count Execute returns.
 */
#include "TestPool.h"
#include "ThreadProcedures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(PoolTask, PriorityReadsBackOnlyTheNamedValues)
{
    struct Case {
        std::int16_t Written;
        int Read;
    };
    // Values 0 to 5 and 255 read back as written, and other values read -1. The expected results
    // match a check on the low eight bits only: 256 reads 0, 261 reads 5, and 300 (low byte 44)
    // reads -1.
    const Case Cases[] = {{0, 0},     {3, 3},    {5, 5},     {255, 255}, {6, -1},
                          {254, -1},  {-2, -1},  {256, 0},   {261, 5},   {300, -1}};
    for (const Case &C : Cases) {
        TTestTask Task(nullptr);
        Task.SetPriority(C.Written);
        EXPECT_EQ(Task.Priority(), C.Read) << "written " << C.Written;
    }
}

TEST(PoolTask, CustomPriorityCannotBeAssigned)
{
    TTestTask Task(nullptr, "x", 4);
    try {
        Task.SetPriority(TPoolTask::tpCustom);
        // Reached only if SetPriority accepts tpCustom.
        FAIL() << "no exception";
    } catch (const std::logic_error &Error) {
        EXPECT_STREQ(Error.what(), "The priority \"tpCustom\" can't be assigned.");
    }
    // The refused assignment keeps the priority of 4 given to the constructor.
    EXPECT_EQ(Task.Priority(), 4);
}

TEST(PoolTask, NewTaskIsUnstartedWithPriorityThree)
{
    const TTestTask Task(nullptr);
    EXPECT_EQ(Task.State(), TTaskState::tsUnknown);
    // The 3 comes from the default Priority argument of TTestTask, which the constructor passes to
    // SetPriority.
    EXPECT_EQ(Task.Priority(), 3);
    EXPECT_EQ(Task.ProcessingBy(), nullptr);
}

TEST(PoolTask, CloneIsOfTheSubclassWithOwnerAndAssignedData)
{
    int Owner = 0;
    int Fired = 0;
    TTestTask Task(&Owner, "tile 3/4/5", 255);
    Task.SetOnDone([&Fired](TPoolTask &) { ++Fired; });

    const std::unique_ptr<TPoolTask> Copy = Task.Clone();
    const auto *Test = dynamic_cast<const TTestTask *>(Copy.get());
    ASSERT_NE(Test, nullptr);
    EXPECT_EQ(Test->Owner(), &Owner);
    EXPECT_EQ(Test->Payload, "tile 3/4/5");
    EXPECT_EQ(Test->Priority(), 255);
    ASSERT_TRUE(Test->OnDone());
    // The copy's OnDone is called with the copy, and it must still increment the original's
    // counter.
    Test->OnDone()(*Copy);
    EXPECT_EQ(Fired, 1);
    // OnStart was never set on the original, so the copy's must be empty too.
    EXPECT_FALSE(Test->OnStart());
    EXPECT_TRUE(Task.IsSame(*Copy));
}

TEST(PoolTask, CompareSortsHigherPriorityFirst)
{
    const TTestTask Low(nullptr, "", 0);
    const TTestTask High(nullptr, "", 255);
    // Compare returns the second priority minus the first: 0 - 255 = -255, so High sorts before
    // Low.
    EXPECT_EQ(TPoolTask::Compare(High, Low), -255);
    EXPECT_EQ(TPoolTask::Compare(Low, High), 255);
    EXPECT_EQ(TPoolTask::Compare(Low, Low), 0);
}

TEST(ThreadProcedures, RunInPostingOrderAndCountThem)
{
    TThreadProcedures Procedures;
    std::vector<int> Order;
    for (int I = 0; I < 3; ++I)
        Procedures.Add([&Order, I] { Order.push_back(I); });
    // One that fails must not keep the later ones from running.
    Procedures.Add([] { throw std::runtime_error("request failed"); });
    Procedures.Add([&Order] { Order.push_back(4); });

    // Five procedures were posted, and the one that threw still counts toward the five.
    EXPECT_EQ(Procedures.Execute(), 5);
    EXPECT_EQ(Order, (std::vector<int>{0, 1, 2, 4}));
    // The first Execute emptied the queue, so the second has nothing to run.
    EXPECT_EQ(Procedures.Execute(), 0);
}

TEST(ThreadProcedures, ClosesOnlyWhenNothingIsPending)
{
    TThreadProcedures Procedures;
    Procedures.Add([] {});
    EXPECT_FALSE(Procedures.CloseIfEmpty());
    Procedures.Execute();
    // Closing works only once Execute has emptied the queue, and after that Add refuses with false
    // and queues nothing.
    EXPECT_TRUE(Procedures.CloseIfEmpty());
    EXPECT_FALSE(Procedures.Add([] {}));
    EXPECT_EQ(Procedures.Execute(), 0);
}

} // namespace
