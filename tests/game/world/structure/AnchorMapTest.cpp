/*
 * Compares the anchor map built from a chunk grid with direct reads of the same grid, height by
 * height in each column. The first test pins what the three anchor kinds hold, and the second runs
 * the structures' own conditions and requires the map to admit each cell they accept. Both walk
 * the same grids from Grids(). The last test takes the map's set of heights alone, without a grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StructureTestSupport.h"
#include "engine/math/Random.h"
#include "game/world/structure/AnchorMap.h"
#include "game/world/structure/StructureCondition.h"
#include "game/world/structure/Structure_Candies.h"
#include "game/world/structure/Structure_Castle.h"
#include "game/world/structure/Structure_Gift.h"
#include "game/world/structure/Structure_Oak_Tree.h"
#include "game/world/structure/Structure_Well.h"

namespace Qub {
namespace {

using Testing::StructureTest;
constexpr int SizeX = ChunkGrid::SizeX, SizeY = ChunkGrid::SizeY, SizeZ = ChunkGrid::SizeZ;

class AnchorMapTest : public StructureTest {
protected:
  // Grids with plants, grass, water and a voxel id (300, beyond the table ids) mixed cell by
  // cell, and grass clearings with plants on them.
  static std::vector<std::unique_ptr<ChunkGrid>> Grids() {
    std::vector<std::unique_ptr<ChunkGrid>> grids;
    // The fixed seed gives the same mixed grid on each call, so both tests that use Grids() see
    // the same cells.
    Engine::Random random(7);
    // Grass and air are listed twice, so each fills about 2 of 9 cells and plants often have grass
    // or air next to them.
    const uint32_t ids[] = {Block::Grass, Block::Grass, Block::Weeds, Block::RedFlower, Block::Air,
                            Block::Air,   Block::Stone, Block::Water, 300};
    auto mixed = std::make_unique<ChunkGrid>();
    for (int x = 0; x < SizeX; ++x)
      for (int y = 0; y < SizeY; ++y)
        for (int z = 0; z < SizeZ; ++z) mixed->Set({x, y, z}, ids[random.Next(0, static_cast<int>(std::size(ids)))]);
    grids.push_back(std::move(mixed));
    // A clearing needs 36 grass cells at once, which the mixed grid practically never has, so
    // these grids supply them. Heights 7 and 122 are the ends of the clearing range, while 3 and
    // 127 lie outside it. The plant at (8, y, 9) shares its column with a clearing anchor; the one
    // at (3, y, 12) stands outside the clearing columns.
    for (const int y : {3, 7, 64, 122, 127}) {
      auto clearing = GrassBelow(y);
      clearing->Set({8, y, 9}, Block::Weeds);
      clearing->Set({3, y, 12}, Block::RedFlower);
      grids.push_back(std::move(clearing));
    }
    return grids;
  }
};

TEST_F(AnchorMapTest, PlantCellsAreThePlantAnchorsAndClearingCellsHoldEveryClearing) {
  for (const auto& grid : Grids()) {
    const AnchorMap anchors(*grid);
    for (int x = 0; x < SizeX; ++x)
      for (int z = 0; z < SizeZ; ++z)
        for (int y = 0; y < SizeY; ++y) {
          // The range check comes first, so the cell at y - 1 is read only where it holds.
          const bool clearingCell = StructureCondition::InClearingRange(x, y, z) && grid->Get({x, y - 1, z}) == Block::Grass;
          EXPECT_EQ(anchors.Of(StructureAnchor::Plant, x, z).Has(y), StructureCondition::IsPlantAnchor(*grid, x, y, z))
              << x << " " << y << " " << z;
          EXPECT_EQ(anchors.Of(StructureAnchor::Clearing, x, z).Has(y), clearingCell) << x << " " << y << " " << z;
          // This holds one way only: the map looks at the range and the single grass cell below,
          // while IsClearing looks at the whole footprint. The map may therefore hold cells that
          // are no clearing, but must not miss one that is.
          if (StructureCondition::IsClearing(*grid, x, y, z)) {
            EXPECT_TRUE(anchors.Of(StructureAnchor::Clearing, x, z).Has(y)) << x << " " << y << " " << z;
          }
          EXPECT_TRUE(anchors.Of(StructureAnchor::Anywhere, x, z).Has(y));
        }
  }
}

// The generator asks a structure only where its anchor may hold: that must never hide a cell
// where OnCondition holds.
TEST_F(AnchorMapTest, EveryStructureFitsOnlyWhereItsAnchorMayHold) {
  Structure_Candies candies;
  Structure_Gift gift;
  Structure_Oak_Tree oak;
  Structure_Well well;
  Structure_Castle castle;
  const std::vector<const IStructure*> structures = {&candies, &gift, &oak, &well, &castle};
  int fits = 0;
  for (const auto& grid : Grids()) {
    const AnchorMap anchors(*grid);
    for (const IStructure* structure : structures)
      for (int x = 0; x < SizeX; ++x)
        for (int z = 0; z < SizeZ; ++z)
          for (int y = 0; y < SizeY; ++y) {
            // Cells that the structure refuses are skipped, since the map is allowed to admit more
            // than the condition does.
            if (!structure->OnCondition(*grid, x, y, z)) continue;
            ++fits;
            EXPECT_TRUE(anchors.Of(structure->Anchor(), x, z).Has(y)) << x << " " << y << " " << z;
          }
  }
  // With no fit at all, the loops above would pass without having compared anything.
  EXPECT_GT(fits, 0);
}

TEST(AnchorMapCellsTest, NextFromFindsTheLowestHeightAtOrAbove) {
  AnchorMap::Cells cells;
  // SizeY is the answer for "no height left", one past the highest valid height.
  EXPECT_EQ(cells.NextFrom(0), SizeY);
  // The lowest and highest heights, and the neighbours 63 and 64 on both sides of the middle. From
  // 1 the search must skip to 63, and from 65 to 127.
  for (const int y : {0, 63, 64, 127}) cells.Add(y);
  const struct {
    int from, next;
  } cases[] = {{0, 0}, {1, 63}, {63, 63}, {64, 64}, {65, 127}, {127, 127}, {128, SizeY}};
  for (const auto& c : cases) EXPECT_EQ(cells.NextFrom(c.from), c.next) << "from " << c.from;
  AnchorMap::Cells more;
  more.Add(5);
  // The union keeps 5 and gains 0, 63, 64 and 127, so the search from 1 now stops at 5 instead of
  // 63.
  more |= cells;
  EXPECT_EQ(more.NextFrom(1), 5);
  EXPECT_TRUE(more.Has(127));
  EXPECT_FALSE(more.Has(6));
  EXPECT_EQ(AnchorMap::Cells(true).NextFrom(77), 77);
}

}  // namespace
}  // namespace Qub
