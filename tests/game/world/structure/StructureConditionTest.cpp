/*
 * Asks the structures' OnCondition about small handmade grids, without building anything. Candies,
 * gift and oak tree depend on the plant at the anchor and its height. Well and castle depend on
 * the anchor's range and a 6 x 6 clearing, whose ground, level and air above are tested one after
 * another on the well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StructureTestSupport.h"
#include "game/world/structure/Structure_Candies.h"
#include "game/world/structure/Structure_Castle.h"
#include "game/world/structure/Structure_Gift.h"
#include "game/world/structure/Structure_Oak_Tree.h"
#include "game/world/structure/Structure_Well.h"

namespace Qub {
namespace {

using StructureConditionTest = Testing::StructureTest;

TEST_F(StructureConditionTest, PlantStructuresNeedAPlantBetweenTheirHeightLimits) {
  Structure_Candies candies;
  Structure_Gift gift;
  Structure_Oak_Tree oak;
  const std::vector<IStructure*> plantStructures = {&candies, &gift, &oak};
  // Heights 3 and 120 are the last that fit; 2 and 121 are the first that do not. The last three
  // rows keep a good height and change only the block.
  const struct {
    int y;
    uint32_t anchor;
    bool fits;
  } cases[] = {{2, Block::Weeds, false},   {3, Block::Weeds, true},   {64, Block::RedFlower, true},
               {120, Block::Weeds, true},  {121, Block::Weeds, false}, {127, Block::Weeds, false},
               {64, Block::Grass, false},  {64, Block::Air, false},   {64, Block::Water, false}};
  for (const auto& c : cases) {
    // Only the anchor cell is set, so a plant structure fits without any particular ground below
    // it.
    ChunkGrid grid;
    grid.Set({5, c.y, 9}, c.anchor);
    for (IStructure* structure : plantStructures)
      EXPECT_EQ(structure->OnCondition(grid, 5, c.y, 9), c.fits) << "y " << c.y << " block " << c.anchor;
  }
}

TEST_F(StructureConditionTest, ClearingAnchorsLieInsideTheirRanges) {
  Structure_Well well;
  Structure_Castle castle;
  // x and z run from 7 to 10 and y from 7 to 122, ends included. Each refused row leaves just one
  // coordinate outside.
  const struct {
    int x, y, z;
    bool fits;
  } cases[] = {{7, 64, 7, true},   {10, 64, 10, true}, {6, 64, 8, false},  {11, 64, 8, false},
               {8, 64, 6, false},  {8, 64, 11, false}, {8, 6, 8, false},   {8, 7, 8, true},
               {8, 122, 8, true},  {8, 123, 8, false}, {8, 127, 8, false}};
  for (const auto& c : cases) {
    // The grass always ends right below the tested height, so a refusal comes from the range and
    // not from missing ground.
    auto grid = GrassBelow(c.y);
    EXPECT_EQ(well.OnCondition(*grid, c.x, c.y, c.z), c.fits) << c.x << " " << c.y << " " << c.z;
    EXPECT_EQ(castle.OnCondition(*grid, c.x, c.y, c.z), c.fits) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(StructureConditionTest, ClearingNeedsAll36GrassCellsAndAll36TransparentCells) {
  Structure_Well well;
  const int x = 8, y = 40, z = 9;
  auto grid = GrassBelow(y);
  // Plants and leaves at the anchor's level are transparent and do not spoil the clearing.
  grid->Set({x + 3, y, z + 3}, Block::Weeds);
  // Leaves are registered with opacity 1, as stone is, yet they must pass here while stone fails
  // below.
  grid->Set({x - 2, y, z + 1}, Block::Leaves_OAK);
  // Without a clearing that fits to begin with, each refusal expected below would prove nothing.
  ASSERT_TRUE(well.OnCondition(*grid, x, y, z));
  int checked = 0;
  // The footprint is not centred: it reaches 2 cells down and 3 up on each axis. With x 8 and z 9
  // it covers x 6 to 11 and z 7 to 12.
  for (int a = -2; a <= 3; ++a) {
    for (int b = -2; b <= 3; ++b) {
      const Engine::Int3 ground{x + a, y - 1, z + b}, level{x + a, y, z + b};
      // Two of the level cells hold the weeds and leaves set above, so the old block is kept and
      // put back. With one cell spoiled at a time, each refusal is due to that cell alone.
      const uint32_t keptLevel = grid->Get(level);
      grid->Set(ground, Block::Dirt);
      EXPECT_FALSE(well.OnCondition(*grid, x, y, z)) << "no grass at " << a << ", " << b;
      grid->Set(ground, Block::Grass);
      grid->Set(level, Block::Stone);
      EXPECT_FALSE(well.OnCondition(*grid, x, y, z)) << "stone at " << a << ", " << b;
      grid->Set(level, keptLevel);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 36);
  // Grass just outside the footprint does not matter.
  grid->Set({x - 3, y - 1, z}, Block::Dirt);
  // x + 4 is 12, one past the footprint's last x of 11, just as x - 3 is one before its first.
  grid->Set({x + 4, y, z}, Block::Stone);
  EXPECT_TRUE(well.OnCondition(*grid, x, y, z));
}

TEST_F(StructureConditionTest, ClearingNeedsOpenAirAboveTheAnchor) {
  Structure_Well well;
  const int x = 9, y = 30, z = 8;
  // Water is refused although its opacity is 0, the same as that of air and weeds.
  const struct {
    uint32_t above;
    bool fits;
  } cases[] = {{Block::Air, true}, {Block::Weeds, true}, {Block::Water, false}, {Block::Stone, false}};
  for (const auto& c : cases) {
    auto grid = GrassBelow(y);
    // Only the cell straight above the anchor changes, at height 31; the clearing at height 30
    // stays whole.
    grid->Set({x, y + 1, z}, c.above);
    EXPECT_EQ(well.OnCondition(*grid, x, y, z), c.fits) << "block above " << c.above;
  }
}

}  // namespace
}  // namespace Qub
