/*
 * Keeps one flag under a mutex: Set raises it and wakes one waiter, and a successful wait lowers
 * it again.
 */
#include "AutoResetEvent.h"

void TAutoResetEvent::Set()
{
    std::lock_guard Lock(FLock);
    FSignalled = true;
    FChanged.notify_one();
}

void TAutoResetEvent::Wait()
{
    std::unique_lock Lock(FLock);
    FChanged.wait(Lock, [this] { return FSignalled; });
    // Clearing it here lets just this waiter pass.
    FSignalled = false;
}

bool TAutoResetEvent::WaitFor(std::chrono::milliseconds Timeout)
{
    std::unique_lock Lock(FLock);
    if (!FChanged.wait_for(Lock, Timeout, [this] { return FSignalled; }))
        return false;
    FSignalled = false;
    return true;
}
