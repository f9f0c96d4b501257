/*
 * Shared fixture for the pool tests. Before each test it resets the test script and the count of
 * created workers. It builds TTestTask objects whose OnDone, OnStart and OnCancel handlers append
 * TEventRecord entries to the fixture's vectors, and it offers waits that pump events until a
 * condition holds. Gates let a test keep chosen bodies running. TearDown opens every gate before
 * terminating all pools, then checks that no task or worker object is left.
 */
#pragma once

#include "TestPool.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// What a task's event handler saw, recorded on the thread it ran on.
struct TEventRecord {
    std::string Name;
    // This is the address of the task the handler received; tests compare it across records to
    // show that two handlers shared one context task.
    const TPoolTask *Task = nullptr;
    TTaskState State = TTaskState::tsUnknown;
    const void *Owner = nullptr;
    // This is true when the handler ran on the application's main thread.
    bool OnMainThread = false;
};

// Each test gets fresh pools and leaves no task, worker or pool behind.
class PoolFixture : public ::testing::Test {
protected:
    // Bit flags, combined with |, that choose which handlers MakeTask attaches.
    enum TEvents { WithOnDone = 1, WithOnStart = 2, WithOnCancel = 4 };

    void SetUp() override
    {
        Script().Reset();
        TTestWorker::Created.store(0);
    }

    void TearDown() override
    {
        // The gates are opened first, so no body is left blocked at a gate while the pools are
        // terminated with waiting.
        for (TGate &Gate : Gates)
            Gate.Open();
        TPoolManager::TerminateSingletonInstances(true);
        EXPECT_EQ(TTestTask::Live.load(), 0) << "tasks left alive";
        EXPECT_EQ(TTestWorker::Alive.load(), 0) << "workers left alive";
    }

    // Events defaults to OnDone only and Priority to 3, so tasks made without those arguments are
    // equal in priority.
    std::unique_ptr<TTestTask> MakeTask(const std::string &Name, const void *Owner, const std::string &Payload,
                                        int Events = WithOnDone, std::int16_t Priority = 3)
    {
        auto Task = std::make_unique<TTestTask>(Owner, Payload, Priority);
        if (Events & WithOnDone)
            Task->SetOnDone([this, Name](TPoolTask &Context) { Record(Done, Name, Context); });
        if (Events & WithOnStart)
            Task->SetOnStart([this, Name](TPoolTask &Context) { Record(Started, Name, Context); });
        if (Events & WithOnCancel)
            Task->SetOnCancel([this, Name](TPoolTask &Task) { Record(Cancelled, Name, Task); });
        return Task;
    }

    void Add(TPoolManager &Pool, const std::string &Name, const void *Owner, const std::string &Payload,
             int Events = WithOnDone, std::int16_t Priority = 3)
    {
        Pool.AddTask(MakeTask(Name, Owner, Payload, Events, Priority));
    }

    static void Record(std::vector<TEventRecord> &Log, const std::string &Name, TPoolTask &Task)
    {
        // This records the task's state and owner as they were at the moment the handler ran, not
        // as they end up.
        Log.push_back({Name, &Task, Task.State(), Task.Owner(), QThread::currentThread() == qApp->thread()});
    }

    static const TEventRecord *Find(const std::vector<TEventRecord> &Log, const std::string &Name)
    {
        const auto Found =
            std::find_if(Log.begin(), Log.end(), [&Name](const TEventRecord &E) { return E.Name == Name; });
        // The returned pointer points into Log and holds only until Log next grows.
        return Found == Log.end() ? nullptr : &*Found;
    }

    bool WaitForDone(std::size_t Count)
    {
        return ProcessEventsUntil([&] { return Done.size() >= Count; });
    }

    bool WaitForStarted(int Count)
    {
        return ProcessEventsUntil([Count] { return Script().Started() >= Count; });
    }

    // Bodies that wait at gate N for payloads beginning with "gate N", and finish at once
    // for everything else.
    void GateBodiesByPayload()
    {
        Script().Body = [this](TTestWorker &Worker, TTestTask &Context) {
            const std::string &Payload = Context.Payload;
            // rfind at position 0 is a prefix test; the digit after "gate " picks the gate, e.g.
            // "gate 1 next" gives index 1, and at() throws for a digit beyond the three gates.
            if (Payload.rfind("gate ", 0) == 0) {
                TGate &Gate = Gates.at(static_cast<std::size_t>(Payload[5] - '0'));
                // A body whose gate wait was cut short by cancellation is noted in the script,
                // then finishes like any other.
                if (!Gate.PassUnlessCanceled(Worker))
                    Script().RecordCanceled(Payload);
            }
            Worker.Finish(true);
        };
    }

    std::vector<TEventRecord> Done;
    std::vector<TEventRecord> Started;
    std::vector<TEventRecord> Cancelled;
    std::array<TGate, 3> Gates;
    // Only the addresses of these two members serve as owner keys.
    const int OwnerA = 0;
    const int OwnerB = 0;
};
