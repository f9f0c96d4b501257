#include "PoolThread.h"

#include "HandlerFailure.h"

TPoolThread::~TPoolThread()
{
    Join();
}

void TPoolThread::Terminate()
{
    FTerminated.store(true);
    FMainSignal.Set();
}

void TPoolThread::Start()
{
    FThread = std::thread([this] { Execute(); });
}

void TPoolThread::Join()
{
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

bool TPoolThread::ExecutionLoopCondition()
{
    return !Terminated();
}

void TPoolThread::Execute()
{
    // An exception that escapes the loop ends the thread, but the thread still says
    // goodbye through AfterExecutionLoop so its owner is never left waiting.
    RunGuarded(
        [this] {
            BeforeExecutionLoop();
            while (ExecutionLoopCondition()) {
                FMainSignal.Wait();
                FInExecutionLoop.store(true);
                try {
                    ExecutionLoop();
                } catch (...) {
                    FInExecutionLoop.store(false);
                    throw;
                }
                FInExecutionLoop.store(false);
            }
        },
        "pool thread");
    RunGuarded([this] { AfterExecutionLoop(); }, "pool thread end");
    ThreadEnded();
}
