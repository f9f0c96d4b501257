#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Hands batches of work from a thread that scans a document to the thread that fills the
// layer, in order. At most a few batches wait at once, so a fast scanner cannot fill
// memory; emptied batches come back for reuse, so their memory is touched only once.
// TBatch needs clear().
template <typename TBatch>
class TBatchQueue {
public:
    explicit TBatchQueue(std::size_t Capacity) : FCapacity(Capacity) {}

    // Scanner side. Push waits while the queue is full; false once the reader gave up.
    TBatch TakeEmptyBatch()
    {
        const std::lock_guard lock(FMutex);
        if (FEmpty.empty())
            return {};
        TBatch batch = std::move(FEmpty.back());
        FEmpty.pop_back();
        return batch;
    }

    bool Push(TBatch &&Batch)
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FCancelled || FFull.size() < FCapacity; });
        if (FCancelled)
            return false;
        FFull.push_back(std::move(Batch));
        FChanged.notify_all();
        return true;
    }

    // The scanner is done; Error, if any, is rethrown to the reader after the last batch.
    void Finish(std::exception_ptr Error = nullptr)
    {
        const std::lock_guard lock(FMutex);
        FError = std::move(Error);
        FFinished = true;
        FChanged.notify_all();
    }

    // Reader side. False after the last batch.
    bool Pop(TBatch &Batch)
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FFinished || !FFull.empty(); });
        if (FFull.empty()) {
            if (FError)
                std::rethrow_exception(FError);
            return false;
        }
        Batch = std::move(FFull.front());
        FFull.pop_front();
        FChanged.notify_all();
        return true;
    }

    void GiveBack(TBatch &&Batch)
    {
        Batch.clear();
        const std::lock_guard lock(FMutex);
        FEmpty.push_back(std::move(Batch));
    }

    // Stops the scanner at its next push.
    void Cancel()
    {
        const std::lock_guard lock(FMutex);
        FCancelled = true;
        FChanged.notify_all();
    }

private:
    const std::size_t FCapacity;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TBatch> FFull;
    std::vector<TBatch> FEmpty;
    std::exception_ptr FError;
    bool FFinished = false;
    bool FCancelled = false;
};

// Scan(batch) fills a batch and returns false once the document has ended; Apply(batch)
// puts it into the layer. With TwoThreads the scan runs on a second thread while this one
// applies, batch by batch in document order, so an error in Apply stops the load exactly
// where a single pass would; the second thread has ended when this returns or throws.
template <typename TBatch, typename TScan, typename TApply>
void ScanAndApply(TScan &&Scan, TApply &&Apply, bool TwoThreads)
{
    constexpr std::size_t BatchesInFlight = 8;
    if (!TwoThreads) {
        TBatch batch;
        for (bool more = true; more;) {
            batch.clear();
            more = Scan(batch);
            Apply(batch);
        }
        return;
    }
    TBatchQueue<TBatch> queue(BatchesInFlight);
    const std::jthread scanner([&Scan, &queue] {
        try {
            for (bool more = true; more;) {
                TBatch batch = queue.TakeEmptyBatch();
                more = Scan(batch);
                if (!queue.Push(std::move(batch)))
                    return;
            }
            queue.Finish();
        } catch (...) {
            queue.Finish(std::current_exception());
        }
    });
    // Cancelled before the thread is joined, so a failing Apply never leaves it waiting.
    struct TCancelOnExit {
        TBatchQueue<TBatch> &Queue;
        ~TCancelOnExit() { Queue.Cancel(); }
    } cancel{queue};
    TBatch batch;
    while (queue.Pop(batch)) {
        Apply(batch);
        queue.GiveBack(std::move(batch));
    }
}
