#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// An event that lets exactly one waiter through per Set and then closes again. Sets that
// arrive while nobody waits are remembered once, so a wake-up is never lost.
class TAutoResetEvent {
public:
    TAutoResetEvent() = default;
    TAutoResetEvent(const TAutoResetEvent &) = delete;
    TAutoResetEvent &operator=(const TAutoResetEvent &) = delete;

    void Set();
    void Wait();
    // Answers whether the event was set within the time.
    bool WaitFor(std::chrono::milliseconds Timeout);

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FSignalled = false;
};
