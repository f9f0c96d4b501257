#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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
// so all of it sits behind one mutex. An emptied chunk goes back to the system, except
// one kept as a spare so that a record made and freed over and over does not map and
// unmap a chunk each time.
template <std::size_t SlotSize>
class TRecordSlab {
public:
    static void *Allocate()
    {
        TRecordSlab &slab = Instance();
        const std::lock_guard lock(slab.FMutex);
        return slab.Take();
    }

    static void Free(void *Slot)
    {
        TRecordSlab &slab = Instance();
        const std::lock_guard lock(slab.FMutex);
        slab.Give(Slot);
    }

private:
    static constexpr std::size_t ChunkSize = std::size_t{2} << 20;
    static_assert(SlotSize >= sizeof(void *) && SlotSize % alignof(void *) == 0);

    struct TChunk {
        TChunk *Prev = nullptr; // chunks with a free slot form a list
        TChunk *Next = nullptr;
        void *FreeSlots = nullptr; // freed slots, linked through their first bytes
        std::size_t Fresh = 0;     // slots never handed out start here
        std::size_t Live = 0;
        bool Listed = false;
    };
    static constexpr std::size_t FirstSlot = (sizeof(TChunk) + SlotSize - 1) / SlotSize * SlotSize;
    static constexpr std::size_t SlotsPerChunk = (ChunkSize - FirstSlot) / SlotSize;

    // Never destroyed: records may still be freed while static objects are torn down.
    static TRecordSlab &Instance()
    {
        static TRecordSlab *slab = new TRecordSlab;
        return *slab;
    }

    void *Take()
    {
        if (FAvailable == nullptr)
            Link(NewChunk());
        TChunk *chunk = FAvailable;
        void *slot = chunk->FreeSlots;
        if (slot != nullptr)
            chunk->FreeSlots = *static_cast<void **>(slot);
        else
            slot = reinterpret_cast<char *>(chunk) + FirstSlot + SlotSize * chunk->Fresh++;
        ++chunk->Live;
        if (chunk->FreeSlots == nullptr && chunk->Fresh == SlotsPerChunk)
            Unlink(chunk);
        return slot;
    }

    void Give(void *Slot)
    {
        auto *chunk = reinterpret_cast<TChunk *>(reinterpret_cast<std::uintptr_t>(Slot) & ~(ChunkSize - 1));
        *static_cast<void **>(Slot) = chunk->FreeSlots;
        chunk->FreeSlots = Slot;
        --chunk->Live;
        if (chunk->Live == 0) {
            if (chunk->Listed)
                Unlink(chunk);
            Retire(chunk);
        } else if (!chunk->Listed) {
            Link(chunk);
        }
    }

    TChunk *NewChunk()
    {
        if (FSpare != nullptr)
            return std::exchange(FSpare, nullptr);
        void *memory = std::aligned_alloc(ChunkSize, ChunkSize);
        if (memory == nullptr)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(memory, ChunkSize, MADV_HUGEPAGE);
#endif
        return new (memory) TChunk;
    }

    void Retire(TChunk *Chunk)
    {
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
};

