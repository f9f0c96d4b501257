#include "NodeTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TPointF PosOf(std::int64_t Id)
{
    return {static_cast<float>(Id % 1000), static_cast<float>(Id % 777)};
}

// Ids that share buckets, cross zero, sit at the ends of the range or lie far apart.
std::vector<std::int64_t> MixedIds()
{
    std::vector<std::int64_t> ids;
    for (std::int64_t id = -20; id <= 20; ++id)
        ids.push_back(id);
    for (std::int64_t i = 1; i <= 5000; ++i) {
        ids.push_back(1'000'000 + i * 7);
        ids.push_back(i << 40);
        ids.push_back(-(i << 40) - 3);
    }
    for (std::int64_t id : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1,
                            std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max() - 1})
        ids.push_back(id);
    return ids;
}

TEST(NodeTable, FindsEveryIdItHoldsThroughGrowthAndNothingElse)
{
    const std::vector<std::int64_t> ids = MixedIds();
    TNodeTable table(0); // far too small a guess: the table must grow many times
    for (std::int64_t id : ids)
        ASSERT_TRUE(table.Insert(id, PosOf(id))) << id;
    for (std::int64_t id : ids) {
        const TPointF *pos = table.Find(id);
        ASSERT_NE(pos, nullptr) << id;
        EXPECT_EQ(*pos, PosOf(id)) << id;
    }
    // Neighbours of held ids share their buckets but are not in the table.
    for (std::int64_t id : std::initializer_list<std::int64_t>{21, -21, 1'000'001, (std::int64_t{1} << 40) + 1, -(std::int64_t{1} << 40) - 2, 999'999'999})
        EXPECT_EQ(table.Find(id), nullptr) << id;
}

TEST(NodeTable, AnIdGoesInOnceAndKeepsItsFirstPosition)
{
    TNodeTable table(100);
    for (std::int64_t id : {std::int64_t{5}, std::int64_t{-5}, std::int64_t{0}, std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_TRUE(table.Insert(id, {1, 2})) << id;
        EXPECT_FALSE(table.Insert(id, {3, 4})) << id;
        EXPECT_EQ(*table.Find(id), (TPointF{1, 2})) << id;
    }
}

} // namespace
