/*
 * Checks three grid operations: looking for one grid inside another, labelling the free regions
 * around an inner grid, and flood filling. In a labelled map 1 marks the full cells of the inner
 * shape and the connected free regions are numbered from 2 upwards; 0 stands for a cell not yet
 * marked, which is also what the fill looks for. An inner grid that does not fit gives no map and
 * one logged error.
 */
#include "kit/Common/ShapeUtility.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/log/Log.h"

namespace Lumo {
namespace {

using Grid = Shape<std::uint32_t>;

Grid Filled(int width, int height, std::uint32_t value) {
  Grid grid(width, height);
  grid.Reset(value);
  return grid;
}

TEST(ShapeUtilityContains, FindsExactSubRectangles) {
  // The pair lies at (1, 1) and (2, 1), away from the corner, so it is found only if the search
  // tries other offsets than (0, 0).
  Grid crafting(3, 3);
  crafting(1, 1) = 1;
  crafting(2, 1) = 2;
  Grid pair(2, 1);
  pair(0, 0) = 1;
  pair(1, 0) = 2;
  Grid swapped(2, 1);
  swapped(0, 0) = 2;
  swapped(1, 0) = 1;
  Grid one(1, 1);
  one(0, 0) = 2;
  Grid missing(1, 1);
  missing(0, 0) = 5;
  Grid tall(1, 2);
  tall(0, 0) = 1;
  tall(0, 1) = 2;  // 2 is beside 1, not above it

  struct Case {
    const char* name;
    // The references stay valid throughout the loop: brace initialisation of the cases extends the
    // life of the temporary grids to that of the array.
    const Grid& self;
    const Grid& target;
    bool expected;
  };
  const Grid small = Filled(2, 2, 0);
  const Grid big = Filled(3, 3, 0);
  const Case cases[] = {
      {"3x3 in 2x2", small, big, false},
      {"pair found wherever it lies", crafting, pair, true},
      {"no mirroring", crafting, swapped, false},
      {"1x1 value present", crafting, one, true},
      {"1x1 value absent", crafting, missing, false},
      {"no rotation", crafting, tall, false},
      {"empty cells must match too", Filled(3, 3, 4), Filled(2, 2, 0), false},
      {"equal shapes", crafting, crafting, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShapeUtility::Contains(c.self, c.target), c.expected) << c.name;
}

TEST(ShapeUtilityGetMapShape, LabelsTheFreeRegionsAroundTheInnerShape) {
  const Grid outer(3, 3);
  // The column fills x = 1 over the full height and so cuts the outer shape into a left and a
  // right region.
  const Grid column = Filled(1, 3, 1);
  const auto full = [](std::uint32_t v) { return v != 0; };
  const auto map = ShapeUtility::GetMapShape(outer, column, {1, 0}, full);
  ASSERT_TRUE(map.has_value());
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ((*map)(0, j), 2);
    EXPECT_EQ((*map)(1, j), 1);
    EXPECT_EQ((*map)(2, j), 3);
  }
}

TEST(ShapeUtilityGetMapShape, EmptyInnerCellsJoinTheRegionsAroundThem) {
  // A ring with a hole: the hole is cut off from the outside, so it gets a label of its own.
  Grid ring = Filled(3, 3, 1);
  ring(1, 1) = 0;
  const auto map =
      ShapeUtility::GetMapShape(Grid(5, 5), ring, {1, 1}, [](std::uint32_t v) { return v != 0; });
  ASSERT_TRUE(map.has_value());
  // Opposite corners share label 2 because the free border runs all round the ring. The ring
  // starts at (1, 1), so its hole at (1, 1) is cell (2, 2) of the map.
  EXPECT_EQ((*map)(0, 0), 2);
  EXPECT_EQ((*map)(4, 4), 2);
  EXPECT_EQ((*map)(2, 2), 3);
  EXPECT_EQ((*map)(1, 1), 1);
  // A 0 left over would be a cell that was neither marked as inner nor reached by a region.
  EXPECT_EQ(map->Count([](int v) { return v == 0; }), 0);
}

TEST(ShapeUtilityGetMapShape, RefusesInnerShapesThatDoNotFit) {
  struct Case {
    Grid inner;
    Engine::Int2 position;
    const char* error;
  };
  // A 2x2 shape at x = 2 would end at 4, past the width of 3. The 1x4 shape is too tall at any
  // position, and its expected message is the one about the position.
  const Case cases[] = {
      {Grid(4, 3), {0, 0}, "[Shape]: outer is smaller than inner!"},
      {Grid(2, 2), {2, 0}, "[Shape]: Innter Start Position is not right"},
      {Grid(2, 2), {0, 2}, "[Shape]: Innter Start Position is not right"},
      {Grid(1, 4), {0, 0}, "[Shape]: Innter Start Position is not right"},
      {Grid(1, 1), {-1, 0}, "[Shape]: Innter Start Position is not right"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps its lines apart from those of the case before.
    Engine::LogCapture capture;
    const auto map = ShapeUtility::GetMapShape(Grid(3, 3), c.inner, c.position,
                                               [](std::uint32_t) { return true; });
    EXPECT_FALSE(map.has_value()) << c.error;
    EXPECT_EQ(capture.Count(c.error), 1) << c.error;
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
  }
}

TEST(ShapeUtilitySearch, FillsOnlyTheConnectedZeroCells) {
  Shape<int> map(4, 3);
  for (int j = 0; j < 3; ++j) map(1, j) = 1;  // a wall at x = 1
  ShapeUtility::Search(3, 2, 5, map);
  // The wall leaves x = 2 and x = 3 on the starting side, and 2 * 3 cells make 6. The column at x
  // = 0 stays 0.
  EXPECT_EQ(map.Count([](int v) { return v == 5; }), 6);
  EXPECT_EQ(map(0, 0), 0);
  ShapeUtility::Search(1, 1, 6, map);  // a marked start changes nothing
  EXPECT_EQ(map.Count([](int v) { return v == 6; }), 0);
  ShapeUtility::Search(0, 0, 0, map);  // marking with 0 would never finish
  EXPECT_EQ(map(0, 0), 0);
}

TEST(ShapeUtilitySearch, LargeRegionsDoNotExhaustTheStack) {
  // The region has 490,000 cells. A fill that called itself for each neighbour could nest about
  // that deep.
  Shape<int> map(700, 700);
  ShapeUtility::Search(350, 350, 2, map);
  EXPECT_EQ(map.Count([](int v) { return v == 2; }), map.Count());
}

}  // namespace
}  // namespace Lumo
