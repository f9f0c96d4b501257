#include "NodeTable.h"

#include <QRandomGenerator>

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
// which on a virtual machine costs more than the cache miss itself.
auto TNodeTable::AllocateBuckets(std::size_t Count) -> std::unique_ptr<TBucket[], TFree>
{
    const std::size_t bytes = Count * sizeof(TBucket);
    void *memory = nullptr;
    if (bytes >= HugePage) {
        memory = std::aligned_alloc(HugePage, (bytes + HugePage - 1) / HugePage * HugePage);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (memory != nullptr)
            madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    } else {
        memory = std::malloc(bytes);
    }
    if (memory == nullptr)
        throw std::bad_alloc();
    std::memset(memory, 0, bytes);
    return std::unique_ptr<TBucket[], TFree>(static_cast<TBucket *>(memory));
}

std::size_t TNodeTable::Probe(std::int64_t Key) const
{
    const std::size_t mask = FCapacity - 1;
    std::size_t i = Hash(Key, FSeed) & mask;
    while (FBuckets[i].Present != 0 && FBuckets[i].Key != Key)
        i = (i + 1) & mask;
    return i;
}

void TNodeTable::Rehash(std::size_t Capacity)
{
    auto old = std::exchange(FBuckets, AllocateBuckets(Capacity));
    const std::size_t oldCapacity = std::exchange(FCapacity, Capacity);
    for (std::size_t i = 0; i < oldCapacity; ++i)
        if (old[i].Present != 0)
            FBuckets[Probe(old[i].Key)] = old[i];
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
