#pragma once

#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class QSocketNotifier;

// Hands closures from pool threads to the main thread (the thread of the
// QCoreApplication). The closures wait in a queue of our own and the main thread is woken
// through an eventfd watched by its event loop, so no Qt object crosses threads on the way
// and the main thread can also serve the queue directly while it waits for pools to end.
class TMainThreadQueue {
public:
    // Never destroyed: pool threads may still be posting while static objects go away.
    static TMainThreadQueue &Instance();
    // Without a QCoreApplication there is no event loop and every thread counts as main.
    static bool IsMainThread();

    // Runs Procedure on the main thread later; the caller does not wait.
    void Post(std::function<void()> Procedure);
    // Runs Procedure on the main thread and returns when it has run; on the main thread
    // itself it runs at once, since waiting there for our own event loop would never end.
    void RunAndWait(const std::function<void()> &Procedure);
    // Main thread: runs everything queued so far; answers how many ran.
    int Drain();
    // Main thread: waits until something is queued or the time is up.
    void WaitForPost(std::chrono::milliseconds Timeout);
    // How many closures were ever posted; for diagnostics.
    std::uint64_t PostedCount() const { return FPostedCount.load(); }

private:
    TMainThreadQueue();
    void EnsureWakeUp();
    void CreateWakeUp();
    void WakeUp();
    void OnWakeUp();

    std::mutex FLock;
    std::condition_variable FPosted;
    std::deque<std::function<void()>> FQueue;
    std::atomic<std::uint64_t> FPostedCount{0};
    int FWakeFd = -1;
    // Touched on the main thread only.
    QPointer<QSocketNotifier> FNotifier;
    std::atomic<bool> FWakeUpScheduled{false};
    std::atomic<bool> FMainIdKnown{false};
    std::thread::id FMainId;
};
