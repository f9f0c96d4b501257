#pragma once

#include "AutoResetEvent.h"

#include <atomic>
#include <thread>

// A thread that sleeps on its main signal and runs one round of its loop each time the
// signal is set, until its loop condition fails. Base of pool workers and managers.
//
// The thread is started by Start, once the object is fully built: a thread started from
// the base constructor could call the loop before the subclass exists.
class TPoolThread {
public:
    TPoolThread() = default;
    // The owner joins the thread (Join) before freeing the object.
    virtual ~TPoolThread();
    TPoolThread(const TPoolThread &) = delete;
    TPoolThread &operator=(const TPoolThread &) = delete;

    // Not inside a round of the loop.
    bool Sleeping() const { return !FInExecutionLoop.load(); }
    bool Terminated() const { return FTerminated.load(); }
    // Asks the loop to end and wakes the thread.
    virtual void Terminate();

protected:
    void Start();
    void Join();

    virtual void BeforeExecutionLoop() = 0;
    virtual bool ExecutionLoopCondition();
    virtual void ExecutionLoop() = 0;
    virtual void AfterExecutionLoop() = 0;
    // Last words of the thread, after which it must not touch the object: whoever is
    // told here may free it at once.
    virtual void ThreadEnded() {}

    TAutoResetEvent FMainSignal;

private:
    void Execute();

    std::atomic<bool> FInExecutionLoop{false};
    std::atomic<bool> FTerminated{false};
    std::thread FThread;
};
