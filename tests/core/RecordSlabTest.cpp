// Track points come from slabs of fixed-size slots. The slab is checked through a record
// of its own that always uses it: under AddressSanitizer track points bypass the slabs.
#include "MapRecords.h"
#include "RecordSlab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct TSlabRecord {
    TPointF LonLat;
    double Padding = 0;
    static void *operator new(std::size_t) { return TRecordSlab<sizeof(TPointF) + sizeof(double)>::Allocate(); }
    static void operator delete(void *Record) { TRecordSlab<sizeof(TPointF) + sizeof(double)>::Free(Record); }
};
static_assert(sizeof(TSlabRecord) == sizeof(TPointF) + sizeof(double));

using TRecords = std::vector<std::unique_ptr<TSlabRecord>>;

TRecords MakeRecords(std::size_t Count, float Tag)
{
    TRecords records;
    for (std::size_t i = 0; i < Count; ++i) {
        records.push_back(std::make_unique<TSlabRecord>());
        records.back()->LonLat = {Tag, static_cast<float>(i)};
    }
    return records;
}

void ExpectIntact(const TRecords &Records, float Tag)
{
    for (std::size_t i = 0; i < Records.size(); ++i)
        if (Records[i] && !(Records[i]->LonLat == TPointF{Tag, static_cast<float>(i)}))
            FAIL() << "record " << i << " of " << Tag << " was overwritten";
}

// Records freed in any order, on another thread than the one that made them, leave the
// others untouched, and slots come back for new records without ever being shared.
TEST(RecordSlab, RecordsSurviveFreesInAnyOrderAndOnOtherThreads)
{
    constexpr std::size_t Count = 200'000; // several chunks
    TRecords first;
    std::thread maker([&first] { first = MakeRecords(Count, 1); });
    maker.join();
    std::mt19937 random(7);
    std::vector<std::size_t> order(Count);
    for (std::size_t i = 0; i < Count; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < Count / 2; ++i)
        first[order[i]].reset();
    ExpectIntact(first, 1);

    const TRecords second = MakeRecords(Count, 2);
    ExpectIntact(first, 1);
    ExpectIntact(second, 2);
    std::set<const void *> addresses;
    for (const TRecords *records : {&std::as_const(first), &second}) {
        for (const auto &record : *records) {
            if (record) {
                EXPECT_TRUE(addresses.insert(record.get()).second) << "a slot handed out twice";
            }
        }
    }

    std::thread freer([&first] { first.clear(); });
    freer.join();
    ExpectIntact(second, 2);
}

// Threads that make and free records at the same time, each holding slots back in its own
// batches, never get the same slot, and records freed by a thread that then ends can be
// made again.
TEST(RecordSlab, ThreadsMakingAndFreeingTogetherNeverShareASlot)
{
    constexpr int Threads = 4;
    constexpr std::size_t Count = 50'000;
    std::vector<TRecords> kept(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&kept, t] {
            const auto tag = static_cast<float>(t + 10);
            for (int round = 0; round < 3; ++round) {
                TRecords records = MakeRecords(Count, tag);
                for (std::size_t i = 0; i < Count; i += 3)
                    records[i].reset();
                ExpectIntact(records, tag);
                kept[t] = std::move(records);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    std::set<const void *> addresses;
    for (int t = 0; t < Threads; ++t) {
        ExpectIntact(kept[t], static_cast<float>(t + 10));
        for (const auto &record : kept[t]) {
            if (record) {
                ASSERT_TRUE(addresses.insert(record.get()).second) << "a slot handed out twice";
            }
        }
    }
    std::thread freer([&kept] { kept.clear(); });
    freer.join();
    const TRecords again = MakeRecords(Count, 3);
    ExpectIntact(again, 3);
}

// Room made ahead on other threads, while records are made and freed, and far more than
// it ever makes at once, serves records like any other slot.
TEST(RecordSlab, RoomMadeAheadOnOtherThreadsServesRecords)
{
    using TSlab = TRecordSlab<sizeof(TPointF) + sizeof(double)>;
    constexpr std::size_t Count = 300'000;
    std::thread preparer([] {
        for (std::size_t wanted : {std::size_t{0}, std::size_t{1}, std::size_t{100'000}, std::size_t{1} << 40})
            TSlab::Prepare(wanted);
    });
    TRecords records = MakeRecords(Count, 4);
    preparer.join();
    std::thread([] { TSlab::Prepare(Count); }).join();
    TRecords more = MakeRecords(Count, 5);
    ExpectIntact(records, 4);
    ExpectIntact(more, 5);
    std::set<const void *> addresses;
    for (const TRecords *list : {&std::as_const(records), &std::as_const(more)}) {
        for (const auto &record : *list) {
            ASSERT_TRUE(addresses.insert(record.get()).second) << "a slot handed out twice";
        }
    }
}

TEST(RecordSlab, MadeAndFreedOverAndOverStaysUsable)
{
    for (int i = 0; i < 100'000; ++i) {
        auto record = std::make_unique<TMapVectorRecord>();
        record->EndOfTrack = true;
        ASSERT_TRUE(record->EndOfTrack);
    }
}

// A class derived from a track point does not fit a slot and lives on the ordinary heap.
TEST(RecordSlab, LargerDerivedRecordsUseTheHeap)
{
    struct TTaggedRecord : TMapVectorRecord {
        char Extra[64] = {};
    };
    std::vector<std::unique_ptr<TMapPointRecord>> records;
    for (int i = 0; i < 1000; ++i) {
        records.push_back(std::make_unique<TTaggedRecord>());
        records.push_back(std::make_unique<TMapVectorRecord>());
    }
    records.clear();
}

} // namespace
