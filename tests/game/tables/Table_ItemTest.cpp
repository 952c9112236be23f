/*
 * Checks, on small hand-made tables, how recipe text becomes a shape and how item rows are found
 * by id. Lines of the text become the first index of the shape and comma-separated cells the
 * second, with 255 for an empty cell. The table keeps the shapes it makes and hands out references
 * to them, so a shape outlives the config it was made from. Bad text and duplicate ids surface as
 * exceptions at the time of the call.
 */
#include "game/tables/Table_Item.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Qub {
namespace {

using Shape = Lumo::Shape<std::uint32_t>;

// Each row gets the same id, 500, so tests can look for it in error messages, and two such rows in
// one table collide.
Table_Item::ItemConfig Recipe(std::string froms) {
  Table_Item::ItemConfig config;
  config.ID = 500;
  config.Froms = std::move(froms);
  return config;
}

TEST(Table_ItemTest, ThreeLinesOfCellsMakeAThreeByThreeShape) {
  const Table_Item table;
  const Shape& shape = table.GetCraftTableShape(Recipe("4,4,255\n4,4,255\n255,255,255"));
  ASSERT_EQ(shape.Size(), Engine::Int2(3, 3));
  shape.Foreach([](int i, int j, std::uint32_t id) {
    EXPECT_EQ(id, i < 2 && j < 2 ? 4u : 255u) << i << "," << j;
  });
}

TEST(Table_ItemTest, ShapesFollowLinesAndCells) {
  const struct {
    const char* froms;
    int width;
    int height;
    std::vector<std::uint32_t> cells;  // by line, then cell
  } cases[] = {
      {"7", 1, 1, {7}},
      {"1,2,3", 1, 3, {1, 2, 3}},
      {"1\n2", 2, 1, {1, 2}},
      {" 4 , 5\r\n6,7 \r\n", 3, 2, {}},  // the empty last line has no number
      {"4,5\n6", 2, 2, {4, 5, 6, 255}},   // a short line is padded with empty cells
      {"4, 5\r\n 6,\t7\r", 2, 2, {4, 5, 6, 7}},
  };
  const Table_Item table;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.froms);
    // An empty cell list marks text that must be refused; the width and height of such a case are
    // not used.
    if (each.cells.empty()) {
      EXPECT_THROW(table.GetCraftTableShape(Recipe(each.froms)), std::invalid_argument);
      continue;
    }
    const Shape& shape = table.GetCraftTableShape(Recipe(each.froms));
    ASSERT_EQ(shape.Size(), Engine::Int2(each.width, each.height));
    std::vector<std::uint32_t> cells;
    // Foreach goes through a line's cells before the next line, so "4,5\n6" is collected as 4, 5,
    // 6, 255.
    shape.Foreach([&](int, int, std::uint32_t id) { cells.push_back(id); });
    EXPECT_EQ(cells, each.cells);
  }
}

TEST(Table_ItemTest, BadRecipesAreErrors) {
  const Table_Item table;
  // In order: a cell that is no number, a later line longer than the first, a negative id, empty
  // text, an empty cell between commas, and a number too large for 32 bits.
  for (const char* froms : {"4,x", "4\n4,4", "4,-1", "", "4,,4", "99999999999"}) {
    SCOPED_TRACE(froms);
    try {
      table.GetCraftTableShape(Recipe(froms));
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("recipe of item 500"), std::string::npos) << e.what();
    }
  }
}

TEST(Table_ItemTest, AShapeIsMadeOncePerRecipe) {
  const Table_Item table;
  const Shape& first = table.GetCraftTableShape(Recipe("10,10\n10,10"));
  const Shape& again = table.GetCraftTableShape(Recipe("10,10\n10,10"));
  EXPECT_EQ(&first, &again);
  // The id is 500 here too, so the stored shape must depend on the recipe text and not on the id
  // alone.
  EXPECT_NE(&first, &table.GetCraftTableShape(Recipe("10,10")));
}

TEST(Table_ItemTest, AMissIsNotCachedAndAHitIsServedAgain) {
  Table_Item table;
  table.allItemConfigs.push_back(Recipe("1"));
  EXPECT_EQ(table.OnGetItemConfig(7), nullptr);
  EXPECT_EQ(table.OnGetItemConfig(7), nullptr);
  const auto* hit = table.OnGetItemConfig(500);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(table.OnGetItemConfig(500), hit);
}

TEST(Table_ItemTest, TwoRowsWithOneIdAreADataError) {
  Table_Item table;
  table.allItemConfigs = {Recipe("1"), Recipe("2")};
  // Filling the list does not check for duplicates; the lookup of the shared id does.
  EXPECT_THROW(table.OnGetItemConfig(500), std::runtime_error);
}

}  // namespace
}  // namespace Qub
