#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Reading a large XML document on two threads, the scan cut into chunks that either
// thread can take and the results applied strictly in document order.
//
// Chunks need no knowledge of what precedes them, because the tag scanner ends a tag at
// the first ">" after its "<", whatever lies between: the first ">" after the first "<" at
// or after any offset therefore ends a tag in a scan from the document's start, and the
// position after it is where that scan stands between two tags. Scanning from such
// positions gives exactly the tags a single pass gives.
//
// The calling thread applies the chunks' results in order and scans chunks itself
// whenever the next result is not ready yet. The two CPUs of a virtual machine can differ
// in speed by nearly a factor of two; with work taken chunk by chunk the slower one never
// holds the other back, as one thread dedicated to scanning would.

// How a document is cut. TwoThreads false scans and applies every chunk on the calling
// thread, in order.
struct TChunking {
    std::size_t ChunkSize = std::size_t{256} << 10;
    bool TwoThreads = true;
};

// The cut for a document of Size bytes: a second thread only from 4 MB on; for smaller
// documents starting it costs more than it saves.
inline TChunking ChunkingFor(std::size_t Size)
{
    TChunking chunking;
    chunking.TwoThreads = Size >= (std::size_t{4} << 20);
    return chunking;
}

// Where each chunk of a document cut into pieces of ChunkSize bytes begins: 0, then for each
// later piece the position just after the end of the first tag whose "<" lies at or after
// the piece's first byte (see above), or Size when there is none; Size closes the list.
// One pass in document order: a "<" or ">" found from one offset serves every later offset
// that it still lies beyond, so a document whose last "<" never closes, or that holds no
// "<" for megabytes, costs one scan of those bytes, not one per chunk.
inline std::vector<std::size_t> ChunkStarts(const char *Data, std::size_t Size, std::size_t ChunkSize)
{
    const std::size_t chunks = Size == 0 ? 1 : (Size - 1) / ChunkSize + 1;
    std::vector<std::size_t> starts(chunks + 1, Size);
    starts[0] = 0;
    auto find = [&](std::size_t From, char C) {
        const auto *at = static_cast<const char *>(std::memchr(Data + From, C, Size - From));
        return at == nullptr ? Size : static_cast<std::size_t>(at - Data);
    };
    // lt is the first "<" at or after the offset it was searched from, so it answers every
    // later offset up to itself; gt likewise for "<" positions up to itself.
    std::size_t lt = 0;
    std::size_t gt = 0;
    bool haveLt = false;
    bool haveGt = false;
    for (std::size_t chunk = 1; chunk < chunks; ++chunk) {
        const std::size_t offset = chunk * ChunkSize;
        if (!haveLt || offset > lt) {
            lt = find(offset, '<');
            haveLt = true;
        }
        if (lt == Size)
            break;
        if (!haveGt || lt + 1 > gt) {
            gt = lt + 1 == Size ? Size : find(lt + 1, '>');
            haveGt = true;
        }
        if (gt == Size)
            break;
        starts[chunk] = gt + 1;
    }
    return starts;
}

// Scan(Begin, End, Output) puts into Output the results of the tags that start in
// [Begin, End), where Begin is 0 or a chunk boundary and End a chunk boundary or Size; it
// may be called on either thread, for different chunks at once. Apply(Output) runs on the
// calling thread, in document order. An exception from either stops the read and reaches
// the caller after every chunk before the failing one was applied; the second thread has
// ended when this returns or throws. TOutput needs clear().
template <typename TOutput, typename TScan, typename TApply>
void ScanChunksAndApply(const char *Data, std::size_t Size, const TChunking &Chunking, TScan &&Scan, TApply &&Apply)
{
    const std::vector<std::size_t> starts =
        ChunkStarts(Data, Size, Chunking.ChunkSize == 0 ? 1 : Chunking.ChunkSize);
    const std::size_t chunks = starts.size() - 1;
    auto scanChunk = [&](std::size_t Chunk, TOutput &Output) {
        Output.clear();
        if (starts[Chunk] < starts[Chunk + 1])
            Scan(starts[Chunk], starts[Chunk + 1], Output);
    };

    if (!Chunking.TwoThreads || chunks == 1) {
        TOutput output;
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            scanChunk(chunk, output);
            Apply(output);
        }
        return;
    }

    // Chunk n is scanned into slot n % Slots, and only once chunk n - Slots was applied;
    // that bounds the results held at once and lets every slot reuse its memory.
    constexpr std::size_t Slots = 4;
    struct TSlot {
        TOutput Output;
        bool Ready = false;
        std::exception_ptr Error;
    };
    std::vector<TSlot> results(Slots);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t nextScan = 0;  // the next chunk nobody has taken
    std::size_t nextApply = 0; // the next chunk to apply
    bool stopped = false;

    // Takes the next chunk if its slot is free; under the lock.
    auto take = [&](std::size_t &Chunk) {
        if (stopped || nextScan == chunks || nextScan >= nextApply + Slots)
            return false;
        Chunk = nextScan++;
        return true;
    };
    // Scans a taken chunk outside the lock and hands it over.
    auto scanTaken = [&](std::unique_lock<std::mutex> &Lock, std::size_t Chunk) {
        TSlot &slot = results[Chunk % Slots];
        Lock.unlock();
        std::exception_ptr error;
        try {
            scanChunk(Chunk, slot.Output);
        } catch (...) {
            error = std::current_exception();
        }
        Lock.lock();
        slot.Error = error;
        slot.Ready = true;
        changed.notify_all();
    };

    std::thread helper([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            std::size_t chunk = 0;
            bool taken = false;
            changed.wait(lock, [&] { return stopped || nextScan == chunks || (taken = take(chunk)); });
            if (!taken)
                return;
            scanTaken(lock, chunk);
        }
    });
    // Stops and joins the helper however this function is left.
    struct THelperStop {
        std::mutex &Mutex;
        std::condition_variable &Changed;
        bool &Stopped;
        std::thread &Helper;
        ~THelperStop()
        {
            {
                const std::lock_guard lock(Mutex);
                Stopped = true;
                Changed.notify_all();
            }
            Helper.join();
        }
    } stop{mutex, changed, stopped, helper};

    std::unique_lock lock(mutex);
    while (nextApply < chunks) {
        TSlot &next = results[nextApply % Slots];
        if (next.Ready) {
            lock.unlock();
            if (next.Error)
                std::rethrow_exception(next.Error);
            Apply(next.Output);
            lock.lock();
            next.Ready = false;
            ++nextApply;
            changed.notify_all();
            continue;
        }
        std::size_t chunk = 0;
        if (take(chunk))
            scanTaken(lock, chunk);
        else
            changed.wait(lock);
    }
}
