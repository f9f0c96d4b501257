/*
 * Runs one job at a time on a thread it owns. Start hands over a job, Wait blocks until it is
 * done, and the destructor stops and joins. One mutex and condition variable guard the job and its
 * flags.
 */
#include "BandWorker.h"

TBandWorker::TBandWorker() : FThread([this] { Run(); }) {}

TBandWorker::~TBandWorker()
{
    {
        std::lock_guard lock(FLock);
        FStopping = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TBandWorker::Start(std::function<void()> Job)
{
    {
        std::lock_guard lock(FLock);
        FJob = std::move(Job);
        FBusy = true;
    }
    FChanged.notify_all();
}

void TBandWorker::Wait()
{
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [this] { return !FBusy; });
}

void TBandWorker::Run()
{
    std::unique_lock lock(FLock);
    for (;;) {
        FChanged.wait(lock, [this] { return FStopping || FBusy; });
        // A job that is still pending runs before stopping. The thread exits only when idle.
        if (!FBusy)
            return;
        std::function<void()> job = std::move(FJob);
        // The job runs unlocked, so Start and Wait can take the lock meanwhile.
        lock.unlock();
        job();
        lock.lock();
        FBusy = false;
        FChanged.notify_all();
    }
}
