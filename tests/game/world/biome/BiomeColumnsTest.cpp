/*
 * Checks that BiomeColumns gives the same biome and height whether columns are asked for one by
 * one or as an area, first on small made-up lists and then on the shipped assets. The noise offset
 * is static state on NormalBiome, so the tests that sample terrain set it with ResetOffset before
 * they build their columns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/world/Noise.h"
#include "game/world/biome/BiomeColumns.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/world/biome/BiomeTestSupport.h"

namespace Qub {
namespace {

using Testing::PlainBiome;

// The three biomes differ in scale, heights and weights, so a mix-up between their settings can
// change a column's result.
std::shared_ptr<const Biome::BiomeList> ThreeBiomes() {
  BiomeAttributes low = PlainBiome(0), hills = PlainBiome(1), peaks = PlainBiome(2);
  low.heightWeight = 0.55f;
  hills.scale = 1.7f;
  hills.terrainHeight = 30;
  hills.detailHeight = 8;
  hills.terrainScale = 0.3f;
  hills.detailHeightCurve = Engine::AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}});
  hills.heightWeight = 0.7f;
  peaks.scale = 0.6f;
  peaks.terrainHeight = 60;
  peaks.increaseHeightLimit = 9;
  return std::make_shared<const Biome::BiomeList>(Biome::BiomeList{low, hills, peaks});
}

TEST(BiomeColumnsTest, AreaGivesWhatEachColumnGives) {
  NormalBiome::ResetOffset(99);
  const BiomeColumns columns(ThreeBiomes());
  std::vector<ColumnBiome> area(37 * 23);
  columns.Area({-1000, 311}, 37, 23, area);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 37; ++i)
    for (int j = 0; j < 23; ++j) {
      // The area is stored with z running fastest: column (i, j) sits at i * 23 + j, so i = 2, j =
      // 3 is entry 49.
      EXPECT_EQ(area[i * 23 + j], columns.Get(-1000 + i, 311 + j)) << i << ", " << j;
      seen.insert(area[i * 23 + j].biomeId);
    }
  // One 37 x 23 patch need not hold all three biomes, so twenty more patches are sampled along a
  // diagonal to show that each one can come out.
  std::vector<ColumnBiome> wide(16 * 16);
  for (int x = -4000; x < 4000; x += 400) {
    columns.Area({x, -x}, 16, 16, wide);
    for (const ColumnBiome& c : wide) seen.insert(c.biomeId);
    // Entry 17 is 1 * 16 + 1, the column one step along both axes, which checks the stride at each
    // patch.
    EXPECT_EQ(wide[17], columns.Get(x + 1, -x + 1));
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(BiomeColumnsTest, OneBiomeIsItsWeightTimesItsTerrainHeight) {
  NormalBiome::ResetOffset(3);
  const Engine::Int2 o = NormalBiome::Offset();
  const BiomeColumns columns(std::make_shared<const Biome::BiomeList>(Biome::BiomeList{PlainBiome(0)}));
  for (int x = -500; x < 500; x += 37) {
    const float w = Noise::GetBiomeWeight({x, 2 * x}, o, 1.0f);
    // With a single biome the height is the weight times 10, rounded to the nearest whole number
    // with halves to even under the default rounding mode: a weight of 0.25 gives 2.5 and so 2.
    EXPECT_EQ(columns.Get(x, 2 * x), (ColumnBiome{0, static_cast<std::uint32_t>(std::nearbyint(w * 10))}));
  }
}

TEST(BiomeColumnsTest, EmptyListFailsLikeAMissingBiome) {
  // The list is empty, not a null pointer. Building the columns has to succeed, as only Get stands
  // inside the expected throw.
  const BiomeColumns columns(std::make_shared<const Biome::BiomeList>());
  EXPECT_THROW(columns.Get(0, 0), std::runtime_error);
}

// The shipped biome assets: one per id, every block they name exists, all nine show up near the
// spawn of a few seeds, and the ground stays low enough for trees.
class ShippedBiomesTest : public Testing::GameTest {};

TEST_F(ShippedBiomesTest, NineBiomesWithRealBlocksAllPresentAndLowEnough) {
  // The asset system has to exist before LoadDefaultList, which reads the shipped biomes through
  // it.
  Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
  const auto list = std::make_shared<const Biome::BiomeList>(BiomeAttributes::LoadDefaultList());
  ASSERT_EQ(list->size(), 9u);
  const std::vector<std::string> names{"Desert", "Forest", "Grasslands", "Mountain", "MountainLow"};
  for (std::size_t id = 0; id < 9; ++id) {
    // Each biome's id must equal its place in the list; names are pinned for the first five only.
    EXPECT_EQ((*list)[id].id, id);
    if (id < names.size()) {
      EXPECT_EQ((*list)[id].biomeName, names[id]);
    }
  }
  std::ifstream in(std::string(QUB_RESOURCES_DIR) + "/Tables/Table_Block.json");
  std::set<int> blocks;
  const nlohmann::json table = nlohmann::json::parse(in);
  // The ids come straight from the shipped JSON table, so this check needs no block registry.
  for (const auto& row : table.at("allBlockConfigs")) blocks.insert(row.at("ID").get<int>());
  ASSERT_FALSE(blocks.empty());
  for (const BiomeAttributes& a : *list) {
    for (const SubBlock& rule : a.subBlockInfo) {
      EXPECT_TRUE(blocks.contains(rule.surfaceBlock)) << a.biomeName;
      EXPECT_TRUE(blocks.contains(rule.subSurfaceBlock)) << a.biomeName;
    }
    if (a.hasCanvas) {
      EXPECT_TRUE(blocks.contains(a.airLode.blockID)) << a.biomeName;
    }
    for (const Lode& lode : a.lodes) EXPECT_TRUE(blocks.contains(lode.blockID)) << a.biomeName << " " << lode.nodeName;
  }
  for (const int seed : {1, 2, 3}) {
    NormalBiome::ResetOffset(seed);
    const BiomeColumns columns(list);
    std::set<std::uint32_t> seen;
    std::vector<ColumnBiome> area(32 * 32);
    // Patches of 32 x 32 every 128 blocks sample a sixteenth of the 2048-block square, enough to
    // meet all nine biomes without computing each column.
    for (int x = -1024; x < 1024; x += 128)
      for (int z = -1024; z < 1024; z += 128) {
        columns.Area({x, z}, 32, 32, area);
        for (const ColumnBiome& c : area) {
          seen.insert(c.biomeId);
          EXPECT_LE(c.height, 65u) << "seed " << seed << " biome " << c.biomeId;
        }
      }
    EXPECT_EQ(seen.size(), 9u) << "seed " << seed;
  }
}

}  // namespace
}  // namespace Qub
