#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include "HugePages.h"

// AddressSanitizer cannot see inside slabs: records then come from the ordinary heap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool RecordSlabsBypassed = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool RecordSlabsBypassed = true;
#else
inline constexpr bool RecordSlabsBypassed = false;
#endif
#else
inline constexpr bool RecordSlabsBypassed = false;
#endif

// Fixed-size slots carved from 2 MiB chunks, for the records that files bring by the
// million: no heap call per record, no allocator header beside each one, and chunks large
// and aligned enough for the kernel to back them with huge pages, which spares the page
// faults that dominate loading on virtual machines. A slot's chunk is found by aligning
// its address down. Records may be freed on another thread than the one that made them,
// so the chunks sit behind one mutex. An emptied chunk goes back to the system, except
// one kept as a spare so that a record made and freed over and over does not map and
// unmap a chunk each time.
//
// Taking the mutex for every record cost a loading thread about a twentieth of its time,
// so each thread reserves slots in batches and hands freed slots back in batches. Both
// batches come from a single chunk, so a thread holds back at most two chunks, however
// the records are freed; the batches go back when the thread ends.
template <std::size_t SlotSize>
class TRecordSlab {
public:
    static void *Allocate()
    {
        TThreadCache &cache = Cache;
        if (cache.Reserved == nullptr && !Refill(cache))
            return LockedTake();
        void *slot = cache.Reserved;
        cache.Reserved = Next(slot);
        return slot;
    }

    static void Free(void *Slot)
    {
        TThreadCache &cache = Cache;
        TChunk *chunk = ChunkOf(Slot);
        if (cache.Closed) {
            LockedGive(chunk, Slot, Slot, 1);
            return;
        }
        if (chunk != cache.FreedChunk || cache.FreedCount == Batch) {
            FlushFreed(cache);
            WatchThreadEnd();
        }
        Next(Slot) = cache.Freed;
        if (cache.Freed == nullptr)
            cache.FreedLast = Slot;
        cache.Freed = Slot;
        cache.FreedChunk = chunk;
        ++cache.FreedCount;
    }

    // Makes room for about Slots more records ahead of time, faulting fresh chunks in on
    // the calling thread, so that a thread filling a layer does not stall on first
    // touches of new memory (on virtual machines the costliest part of making a record).
    // At most a few chunks are made ahead; they serve later records as any other chunk.
    // Best effort: without memory it leaves the failure to the record that needs it.
    static void Prepare(std::size_t Slots)
    {
        TRecordSlab &slab = Instance();
        std::size_t count = 0;
        {
            const std::lock_guard lock(slab.FMutex);
            const std::size_t room = slab.FCapacity - slab.FLive;
            if (room >= Slots)
                return;
            count = std::min((Slots - room) / SlotsPerChunk + 1, MaxPreparedChunks);
            slab.FCapacity += count * SlotsPerChunk; // so that others preparing meanwhile count them
        }
        TChunk *made[MaxPreparedChunks] = {};
        std::size_t madeCount = 0;
        for (; madeCount < count; ++madeCount) {
            made[madeCount] = MakeChunk(std::nothrow);
            if (made[madeCount] == nullptr)
                break;
            Touch(made[madeCount]);
        }
        const std::lock_guard lock(slab.FMutex);
        slab.FCapacity -= (count - madeCount) * SlotsPerChunk;
        for (std::size_t i = 0; i < madeCount; ++i)
            slab.Link(made[i]);
    }

private:
    static constexpr std::size_t ChunkSize = std::size_t{2} << 20;
    static constexpr std::size_t Batch = 64;
    static constexpr std::size_t MaxPreparedChunks = 4;
    static constexpr std::size_t PageSize = 4096;
    static_assert(SlotSize >= sizeof(void *) && SlotSize % alignof(void *) == 0);

    struct TChunk {
        TChunk *Prev = nullptr; // chunks with a free slot form a list
        TChunk *Next = nullptr;
        void *FreeSlots = nullptr; // freed slots, linked through their first bytes
        std::size_t Fresh = 0;     // slots never handed out start here
        std::size_t Live = 0;      // slots handed out, including those a thread holds back
        bool Listed = false;
    };
    static constexpr std::size_t FirstSlot = (sizeof(TChunk) + SlotSize - 1) / SlotSize * SlotSize;
    static constexpr std::size_t SlotsPerChunk = (ChunkSize - FirstSlot) / SlotSize;

    // Trivially destructible so that it stays readable while other thread-local and
    // static objects are torn down; TCacheCloser returns its slots when the thread ends.
    struct TThreadCache {
        void *Reserved = nullptr; // slots taken for this thread, linked, all of one chunk
        TChunk *ReservedChunk = nullptr;
        void *Freed = nullptr; // slots this thread freed, linked, all of FreedChunk
        void *FreedLast = nullptr;
        TChunk *FreedChunk = nullptr;
        std::size_t FreedCount = 0;
        bool Closed = false; // the thread is ending: no more holding back
    };

    struct TCacheCloser {
        ~TCacheCloser()
        {
            TThreadCache &cache = Cache;
            FlushFreed(cache);
            std::size_t count = 0;
            void *last = nullptr;
            for (void *slot = cache.Reserved; slot != nullptr; slot = Next(slot)) {
                last = slot;
                ++count;
            }
            if (count != 0)
                LockedGive(cache.ReservedChunk, cache.Reserved, last, count);
            cache.Reserved = nullptr;
            cache.Closed = true;
        }
    };

    static inline thread_local TThreadCache Cache;

    static void *&Next(void *Slot) { return *static_cast<void **>(Slot); }

    static TChunk *ChunkOf(void *Slot)
    {
        return reinterpret_cast<TChunk *>(reinterpret_cast<std::uintptr_t>(Slot) & ~(ChunkSize - 1));
    }

    static bool Refill(TThreadCache &Cache)
    {
        if (Cache.Closed)
            return false;
        WatchThreadEnd();
        TRecordSlab &slab = Instance();
        const std::lock_guard lock(slab.FMutex);
        Cache.Reserved = slab.TakeBatch(Cache.ReservedChunk);
        return true;
    }

    static void WatchThreadEnd()
    {
        static thread_local TCacheCloser closer;
        (void)closer;
    }

    static void FlushFreed(TThreadCache &Cache)
    {
        if (Cache.FreedCount == 0)
            return;
        LockedGive(Cache.FreedChunk, Cache.Freed, Cache.FreedLast, Cache.FreedCount);
        Cache.Freed = Cache.FreedLast = nullptr;
        Cache.FreedChunk = nullptr;
        Cache.FreedCount = 0;
    }

    static void *LockedTake()
    {
        TRecordSlab &slab = Instance();
        const std::lock_guard lock(slab.FMutex);
        return slab.Take();
    }

    static void LockedGive(TChunk *Chunk, void *First, void *Last, std::size_t Count)
    {
        TRecordSlab &slab = Instance();
        const std::lock_guard lock(slab.FMutex);
        slab.Give(Chunk, First, Last, Count);
    }

    // Never destroyed: records may still be freed while static objects are torn down.
    static TRecordSlab &Instance()
    {
        static TRecordSlab *slab = new TRecordSlab;
        return *slab;
    }

    TChunk *AvailableChunk()
    {
        if (FAvailable == nullptr)
            Link(NewChunk());
        return FAvailable;
    }

    void *TakeFrom(TChunk *Chunk)
    {
        ++FLive;
        void *slot = Chunk->FreeSlots;
        if (slot != nullptr)
            Chunk->FreeSlots = Next(slot);
        else
            slot = reinterpret_cast<char *>(Chunk) + FirstSlot + SlotSize * Chunk->Fresh++;
        ++Chunk->Live;
        if (Chunk->FreeSlots == nullptr && Chunk->Fresh == SlotsPerChunk)
            Unlink(Chunk);
        return slot;
    }

    void *Take() { return TakeFrom(AvailableChunk()); }

    // Up to a batch of slots from one chunk, linked in the order taken so that records
    // made one after another still lie at rising addresses; the chunk goes to Chunk.
    void *TakeBatch(TChunk *&Chunk)
    {
        Chunk = AvailableChunk();
        void *first = nullptr;
        void **tail = &first;
        for (std::size_t i = 0; i < Batch && Chunk->Listed; ++i) {
            void *slot = TakeFrom(Chunk);
            *tail = slot;
            tail = &Next(slot);
        }
        *tail = nullptr;
        return first;
    }

    // First..Last is a linked run of Count slots, all of Chunk.
    void Give(TChunk *Chunk, void *First, void *Last, std::size_t Count)
    {
        Next(Last) = Chunk->FreeSlots;
        Chunk->FreeSlots = First;
        Chunk->Live -= Count;
        FLive -= Count;
        if (Chunk->Live == 0) {
            if (Chunk->Listed)
                Unlink(Chunk);
            Retire(Chunk);
        } else if (!Chunk->Listed) {
            Link(Chunk);
        }
    }

    TChunk *NewChunk()
    {
        FCapacity += SlotsPerChunk;
        if (FSpare != nullptr)
            return std::exchange(FSpare, nullptr);
        TChunk *chunk = MakeChunk(std::nothrow);
        if (chunk == nullptr) {
            FCapacity -= SlotsPerChunk;
            throw std::bad_alloc();
        }
        return chunk;
    }

    static TChunk *MakeChunk(std::nothrow_t)
    {
        void *memory = std::aligned_alloc(ChunkSize, ChunkSize);
        if (memory == nullptr)
            return nullptr;
        AdviseHugePages(memory, ChunkSize);
        return new (memory) TChunk;
    }

    // One write per page faults the whole chunk in (a single fault when it is a huge page).
    static void Touch(TChunk *Chunk)
    {
        auto *bytes = reinterpret_cast<volatile char *>(Chunk);
        for (std::size_t offset = FirstSlot; offset < ChunkSize; offset += PageSize)
            bytes[offset] = 0;
    }

    void Retire(TChunk *Chunk)
    {
        FCapacity -= SlotsPerChunk;
        if (FSpare != nullptr) {
            Chunk->~TChunk();
            std::free(Chunk);
            return;
        }
        *Chunk = TChunk{};
        FSpare = Chunk;
    }

    void Link(TChunk *Chunk)
    {
        Chunk->Prev = nullptr;
        Chunk->Next = FAvailable;
        if (FAvailable != nullptr)
            FAvailable->Prev = Chunk;
        FAvailable = Chunk;
        Chunk->Listed = true;
    }

    void Unlink(TChunk *Chunk)
    {
        (Chunk->Prev != nullptr ? Chunk->Prev->Next : FAvailable) = Chunk->Next;
        if (Chunk->Next != nullptr)
            Chunk->Next->Prev = Chunk->Prev;
        Chunk->Listed = false;
    }

    std::mutex FMutex;
    TChunk *FAvailable = nullptr;
    TChunk *FSpare = nullptr;
    std::size_t FCapacity = 0; // slots of the chunks in use or made ahead, the spare aside
    std::size_t FLive = 0;     // slots handed out
};

