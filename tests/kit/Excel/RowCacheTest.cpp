/*
 * Checks lookups of table rows by a key member, where the cache remembers found rows but the
 * vector stays the source of truth. The caller passes the rows to every Find, so the tests can
 * change the vector between calls and see whether a remembered place is still checked against it.
 */
#include "kit/Excel/RowCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumo {
namespace {

struct Row {
  std::uint8_t ID = 0;
  std::string name;
};

TEST(RowCacheTest, FindsRowsByKeyAndMissesGiveNothing) {
  std::vector<Row> rows{{1, "grass"}, {3, "stone"}};
  RowCache<std::uint8_t, Row> cache(&Row::ID, "Table_Block", "ID");
  // Both passes ask the same questions: the first has to search, while the second can use what the
  // first remembered for key 3.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "scan" : "cached");
    ASSERT_NE(cache.Find(rows, 3), nullptr);
    EXPECT_EQ(cache.Find(rows, 3), &rows[1]);
    EXPECT_EQ(cache.Find(rows, 2), nullptr);
  }
}

TEST(RowCacheTest, AMissIsNotCachedSoALaterRowIsFound) {
  std::vector<Row> rows{{1, "grass"}};
  RowCache<std::uint8_t, Row> cache(&Row::ID, "Table_Block", "ID");
  EXPECT_EQ(cache.Find(rows, 9), nullptr);
  rows.push_back({9, "glass"});
  ASSERT_NE(cache.Find(rows, 9), nullptr);
  EXPECT_EQ(cache.Find(rows, 9)->name, "glass");
}

TEST(RowCacheTest, ACachedRowThatMovedIsLookedUpAgain) {
  std::vector<Row> rows{{1, "grass"}, {3, "stone"}};
  RowCache<std::uint8_t, Row> cache(&Row::ID, "Table_Block", "ID");
  ASSERT_NE(cache.Find(rows, 3), nullptr);
  // Erasing the first row moves key 3 from index 1 to index 0, so its old index is now past the
  // end.
  rows.erase(rows.begin());
  ASSERT_NE(cache.Find(rows, 3), nullptr);
  EXPECT_EQ(cache.Find(rows, 3)->name, "stone");
  rows.clear();
  EXPECT_EQ(cache.Find(rows, 3), nullptr);
}

TEST(RowCacheTest, TwoRowsWithOneKeyAreADataError) {
  const std::vector<Row> rows{{4, "plank"}, {5, "log"}, {4, "planks again"}};
  RowCache<std::uint8_t, Row> cache(&Row::ID, "Table_Block", "ID");
  // A duplicated key does not spoil lookups of other keys; the error comes when key 4 itself is
  // asked for.
  EXPECT_EQ(cache.Find(rows, 5)->name, "log");
  try {
    cache.Find(rows, 4);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "[Table]: Table_Block has more than one row with ID 4");
  }
}

}  // namespace
}  // namespace Lumo
