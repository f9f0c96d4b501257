/*
 * Caller threads put and look up tiles while one writer thread, started in the constructor, swaps
 * the waiting map into the writing map under the lock and writes it with the lock released. Two
 * counters under the lock let Flush wait for the tiles put before it.
 */
#include "TileWriteQueue.h"

TTileWriteQueue::TTileWriteQueue(TWriteBatch Write) : FWrite(std::move(Write)), FWriter([this] { Run(); }) {}

TTileWriteQueue::~TTileWriteQueue()
{
    {
        std::lock_guard lock(FLock);
        FStopping = true;
    }
    FChanged.notify_all();
    FWriter.join();
}

void TTileWriteQueue::Put(const TKey &Key, TTile Tile)
{
    {
        std::lock_guard lock(FLock);
        FWaiting[Key] = std::move(Tile);
        ++FPutCount;
    }
    FChanged.notify_all();
}

std::optional<TTileWriteQueue::TTile> TTileWriteQueue::Find(const TKey &Key) const
{
    std::lock_guard lock(FLock);
    // Waiting is searched first: a tile put after the writer took its batch is newer than the copy
    // being written.
    if (const auto it = FWaiting.find(Key); it != FWaiting.end())
        return it->second;
    if (const auto it = FWriting.find(Key); it != FWriting.end())
        return it->second;
    return std::nullopt;
}

void TTileWriteQueue::Flush()
{
    std::unique_lock lock(FLock);
    const std::uint64_t target = FPutCount;
    FChanged.wait(lock, [&] { return FWrittenCount >= target; });
}

void TTileWriteQueue::Run()
{
    std::unique_lock lock(FLock);
    for (;;) {
        FChanged.wait(lock, [this] { return FStopping || !FWaiting.empty(); });
        if (FWaiting.empty())
            return; // stopping, and nothing left to write
        FWriting.swap(FWaiting);
        const std::uint64_t taken = FPutCount;
        TBatch batch(FWriting.begin(), FWriting.end());
        lock.unlock();
        try {
            FWrite(batch);
        } catch (...) {
            // A batch that cannot be written is lost to the cache; the tiles are fetched again later.
        }
        lock.lock();
        FWriting.clear();
        // Set even when the write threw, so Flush also returns after a lost batch.
        FWrittenCount = taken;
        FChanged.notify_all();
    }
}
