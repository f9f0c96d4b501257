#include "NodeTable.h"

#include <QRandomGenerator>

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

// Keys of dense ids are themselves dense; mixing spreads them so runs form no clusters.
// The mix alone is public and invertible: a file could list ids that all land in one
// bucket and make every insert walk all the others. Keyed with a secret of the process,
// no file can know which ids collide.
std::size_t Hash(std::int64_t Key, std::uint64_t Seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(Key) ^ Seed;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

std::uint64_t ProcessSeed()
{
    static const std::uint64_t seed = QRandomGenerator::system()->generate64();
    return seed;
}

} // namespace

TNodeTable::TNodeTable(std::size_t ExpectedCount) : FSeed(ProcessSeed())
{
    Rehash(CapacityFor(ExpectedCount / Lanes + 1));
}

std::size_t TNodeTable::CapacityFor(std::size_t BucketCount)
{
    std::size_t capacity = 16;
    while (capacity * 3 < BucketCount * 4)
        capacity *= 2;
    return capacity;
}

// Lookups land anywhere in tens of megabytes; on huge pages they stop missing the TLB,
// which on a virtual machine costs more than the cache miss itself. A large table is mapped
// fresh: its pages read as zero without being cleared, and count only once written.
auto TNodeTable::AllocateBuckets(std::size_t Count) -> std::unique_ptr<TBucket[], TFree>
{
    const std::size_t bytes = Count * sizeof(TBucket);
#if defined(__linux__)
    if (bytes >= HugePage) {
        const std::size_t length = (bytes + HugePage - 1) / HugePage * HugePage;
        // One huge page more than needed, so that a start on a huge-page boundary fits.
        void *raw = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        const auto rawStart = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t start = (rawStart + HugePage - 1) & ~std::uintptr_t{HugePage - 1};
        if (start > rawStart)
            munmap(raw, start - rawStart);
        if (rawStart + HugePage > start)
            munmap(reinterpret_cast<void *>(start + length), rawStart + HugePage - start);
#if defined(MADV_HUGEPAGE)
        madvise(reinterpret_cast<void *>(start), length, MADV_HUGEPAGE);
#endif
        return std::unique_ptr<TBucket[], TFree>(reinterpret_cast<TBucket *>(start), TFree{length});
    }
#endif
    void *memory = std::malloc(bytes);
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset(memory, 0, bytes);
    return std::unique_ptr<TBucket[], TFree>(static_cast<TBucket *>(memory), TFree{0});
}

void TNodeTable::TFree::operator()(TBucket *Buckets) const
{
#if defined(__linux__)
    if (MappedBytes != 0) {
        munmap(Buckets, MappedBytes);
        return;
    }
#endif
    std::free(Buckets);
}

std::size_t TNodeTable::Probe(std::int64_t Key) const
{
    const std::size_t mask = FCapacity - 1;
    std::size_t i = Hash(Key, FSeed) & mask;
    while (FBuckets[i].Present != 0 && FBuckets[i].Key != Key)
        i = (i + 1) & mask;
    return i;
}

// Growing holds the old table and the new one, twice its size, at once. The old one's
// memory goes back to the system as the move passes through it, in whole huge pages, so
// that the peak stays near the new table alone.
void TNodeTable::Rehash(std::size_t Capacity)
{
    auto old = std::exchange(FBuckets, AllocateBuckets(Capacity));
    const std::size_t oldCapacity = std::exchange(FCapacity, Capacity);
    const bool release = old.get_deleter().MappedBytes != 0; // on huge pages of its own
    constexpr std::size_t BucketsPerRelease = HugePage / sizeof(TBucket);
    auto *base = reinterpret_cast<char *>(old.get());
    std::size_t released = 0; // bytes
    for (std::size_t i = 0; i < oldCapacity; ++i) {
        if (old[i].Present != 0)
            FBuckets[Probe(old[i].Key)] = old[i];
        if (release && (i + 1) % BucketsPerRelease == 0) {
            const std::size_t done = (i + 1) * sizeof(TBucket) / HugePage * HugePage;
#if defined(__linux__) && defined(MADV_DONTNEED)
            if (done > released)
                madvise(base + released, done - released, MADV_DONTNEED);
#endif
            released = done;
        }
    }
    (void)base;
}

bool TNodeTable::Insert(std::int64_t Id, TPointF Pos)
{
    // An arithmetic shift: negative ids get buckets of their own too.
    const std::int64_t key = Id >> LaneBits;
    const auto bit = static_cast<std::uint8_t>(1u << (Id & (Lanes - 1)));
    std::size_t at = Probe(key);
    if (FBuckets[at].Present == 0) {
        // The load limit keeps a free bucket, so probing always ends.
        if ((FUsed + 1) * 4 > FCapacity * 3) {
            Rehash(FCapacity * 2);
            at = Probe(key);
        }
        FBuckets[at].Key = key;
        ++FUsed;
    } else if ((FBuckets[at].Present & bit) != 0) {
        return false;
    }
    FBuckets[at].Present |= bit;
    FBuckets[at].Pos[Id & (Lanes - 1)] = Pos;
    return true;
}

void TNodeTable::Prefetch(std::int64_t Id) const
{
    __builtin_prefetch(&FBuckets[Hash(Id >> LaneBits, FSeed) & (FCapacity - 1)]);
}

const TPointF *TNodeTable::Find(std::int64_t Id) const
{
    const TBucket &bucket = FBuckets[Probe(Id >> LaneBits)];
    const auto bit = static_cast<std::uint8_t>(1u << (Id & (Lanes - 1)));
    return (bucket.Present & bit) != 0 ? &bucket.Pos[Id & (Lanes - 1)] : nullptr;
}
