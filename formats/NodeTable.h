#pragma once

#include "GeoTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Node positions by 64-bit id for the OSM readers. Files number their nodes in dense
// runs, so ids go in buckets of eight neighbours: a way's nodes mostly share buckets, and
// a lookup touches one cache line where a table of single ids touched one per node. The
// buckets form one flat open-addressing table (linear probing on a mixed bucket key), so
// spread-out ids cost memory, never quadratic time, and the bucket of an id depends on a
// secret of the process, so a file cannot choose ids that pile up in one place.
class TNodeTable {
public:
    // ExpectedCount only sizes the first table; it grows with what it holds.
    explicit TNodeTable(std::size_t ExpectedCount = 0);

    // False when Id is already in the table.
    bool Insert(std::int64_t Id, TPointF Pos);
    const TPointF *Find(std::int64_t Id) const;
    // Asks for the bucket of Id ahead of its Insert or Find: buckets lie anywhere in tens of
    // megabytes, and a few lookups in flight at once wait far less than one after another.
    void Prefetch(std::int64_t Id) const;

private:
    static constexpr int LaneBits = 3;
    static constexpr std::int64_t Lanes = std::int64_t{1} << LaneBits;

    struct TBucket {
        std::int64_t Key;
        std::uint8_t Present; // one bit per lane; 0 = free bucket
        TPointF Pos[Lanes];
    };
    // Large tables are mapped on their own (MappedBytes), small ones come from the heap.
    struct TFree {
        std::size_t MappedBytes; // 0 for heap memory
        void operator()(TBucket *Buckets) const;
    };

    static std::size_t CapacityFor(std::size_t BucketCount);
    static std::unique_ptr<TBucket[], TFree> AllocateBuckets(std::size_t Count);
    std::size_t Probe(std::int64_t Key) const;
    void Rehash(std::size_t Capacity);

    std::uint64_t FSeed;
    std::unique_ptr<TBucket[], TFree> FBuckets;
    std::size_t FCapacity = 0;
    std::size_t FUsed = 0;
};
