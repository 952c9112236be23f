#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>

#include "game/world/ColumnMap.h"

namespace Qub {
namespace {

// Columns on both sides of the block borders at 0 and -16, far out and next to each other keep
// their own values, as an ordinary map of columns would, up to the ends of the int range.
TEST(ColumnMapTest, KeepsEveryColumnLikeAPlainMap) {
  ColumnMap columns;
  std::map<std::pair<int, int>, uint32_t> expected;
  uint32_t value = 1;
  for (const int x : {-33, -17, -16, -15, -1, 0, 1, 15, 16, 1000003, -1000003, INT32_MIN, INT32_MIN + 1, INT32_MAX}) {
    for (const int z : {-16, -1, 0, 15, 16, 77, INT32_MIN, INT32_MAX}) {
      columns.Set({x, z}, value);
      expected[{x, z}] = value++;
    }
  }
  columns.Set({-1, -1}, 999);  // replaces, does not add
  expected[{-1, -1}] = 999;
  EXPECT_EQ(columns.size(), expected.size());
  for (const auto& [column, v] : expected) {
    EXPECT_TRUE(columns.contains({column.first, column.second}));
    EXPECT_EQ(columns.at({column.first, column.second}), v) << column.first << ", " << column.second;
  }
}

TEST(ColumnMapTest, ColumnsWithoutAValueAreAbsent) {
  ColumnMap columns;
  EXPECT_THROW(columns.at({0, 0}), std::out_of_range);
  columns.Set({3, 4}, 0);
  // A neighbour in the same block of columns has no value of its own.
  EXPECT_FALSE(columns.contains({3, 5}));
  EXPECT_THROW(columns.at({3, 5}), std::out_of_range);
  EXPECT_TRUE(columns.contains({3, 4}));
  EXPECT_EQ(columns.at({3, 4}), 0u);
  EXPECT_EQ(columns.size(), 1u);
}

// Blocks beyond the kept distance are packed and read back unchanged; setting a column of a
// packed block keeps its neighbours.
TEST(ColumnMapTest, PackedBlocksKeepTheirValues) {
  ColumnMap columns;
  for (int x = -48; x < 48; ++x)
    for (int z = 0; z < 16; ++z) columns.Set({x, z}, static_cast<uint32_t>((x + 100) * 31 + z));
  const size_t unpacked = columns.ValueBytes();
  // Blocks x = -3 .. 2; around column (5, 5), block 0, one block on each side stays.
  EXPECT_EQ(columns.CompactFarFrom({5, 5}, 1), 3u);
  EXPECT_LT(columns.ValueBytes(), unpacked);
  EXPECT_EQ(columns.CompactFarFrom({5, 5}, 1), 0u);  // already packed
  columns.Set({-40, 3}, 7);
  for (int x = -48; x < 48; ++x)
    for (int z = 0; z < 16; ++z) {
      const uint32_t expected = x == -40 && z == 3 ? 7u : static_cast<uint32_t>((x + 100) * 31 + z);
      EXPECT_EQ(columns.at({x, z}), expected) << x << ", " << z;
    }
  EXPECT_EQ(columns.size(), 96u * 16u);
}

}  // namespace
}  // namespace Qub
