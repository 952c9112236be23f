#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/math/PerlinNoise2D.h"
#include "game/world/Noise.h"
#include "game/world/QubWorld.h"
#include "game/world/biome/Biome.h"
#include "game/world/biome/BiomeColumns.h"
#include "game/world/biome/CaveNoise.h"
#include "game/world/biome/UndergroundColumn.h"
#include "game/world/biome/NormalBiome.h"
#include "tests/game/world/biome/BiomeTestSupport.h"

namespace Qub {
namespace {

using Testing::PlainBiome;

class NormalBiomeTest : public ::testing::Test {
protected:
  void SetUp() override {
    NormalBiome::ResetOffset(1234);
    NormalBiome::Offset();
    QubWorld::ResetRandom(5);
  }
  void TearDown() override { Biome::SetBiomeList(nullptr); }

  // Installs `list` and returns the biome of id.
  static const NormalBiome& Install(std::vector<BiomeAttributes> list, std::uint32_t id) {
    Biome::SetBiomeList(std::make_shared<const Biome::BiomeList>(std::move(list)));
    return dynamic_cast<const NormalBiome&>(Biome::Create(id));
  }

  // Columns of the test area that a valley cuts (as the block function decides it).
  static std::vector<Engine::Int2> ValleyColumns(const NormalBiome& biome, std::uint32_t height) {
    std::vector<Engine::Int2> found;
    for (int x = -300; x < 300; x += 3)
      for (int z = -300; z < 300; z += 3)
        if (biome.PrepareColumn(x, z, height).valley) found.emplace_back(x, z);
    return found;
  }
};

TEST_F(NormalBiomeTest, BedrockAtTheBottomAlsoUnderValleysAndCaves) {
  std::vector<BiomeAttributes> list;
  for (std::uint32_t id = 0; id < 9; ++id) {
    BiomeAttributes a = PlainBiome(id);
    a.hasCanvas = true;
    a.airLode = {"Cave", 255, -5, 120, 0.1f, -1.0f, 0};  // every cell a cave
    list.push_back(a);
  }
  for (std::uint32_t id = 0; id < 9; ++id) {
    const NormalBiome& biome = Install(list, id);
    for (int x = -40; x < 40; x += 7) {
      EXPECT_EQ(biome.GetBlock(x, 0, x * 3, {}, 10u), NormalBiome::BedRock) << id;
      EXPECT_EQ(biome.GetBlock(x, 1, x * 3, {}, 10u), NormalBiome::Air) << id;
    }
  }
  const NormalBiome& valleyBiome = Install(list, 2);
  const auto valleys = ValleyColumns(valleyBiome, 20);
  ASSERT_FALSE(valleys.empty());
  for (const Engine::Int2 c : valleys) EXPECT_EQ(valleyBiome.GetBlock(c.x, 0, c.y, {}, 20u), NormalBiome::BedRock);
}

TEST_F(NormalBiomeTest, SurfaceLiesAtTheSeaLevelPlusOrMinusTheHeight) {
  struct Case {
    bool detailMinus;
    std::uint32_t height;
    int surface;
  };
  for (const Case c : {Case{true, 0, 45}, Case{true, 7, 38}, Case{false, 0, 45}, Case{false, 1, 46}}) {
    BiomeAttributes a = PlainBiome(8);  // id 8: no valley moves the surface
    a.detailMinus = c.detailMinus;
    std::vector<BiomeAttributes> list(8, PlainBiome(0));
    list.push_back(a);
    const NormalBiome& biome = Install(list, 8);
    EXPECT_EQ(biome.GetBlock(5, c.surface, 9, {}, c.height), 15u) << c.surface;  // the sand surface
    EXPECT_EQ(biome.GetBlock(5, c.surface + 1, 9, {}, c.height), NormalBiome::Air) << c.surface;
    EXPECT_EQ(biome.GetBlock(5, c.surface - 1, 9, {}, c.height), 16u) << c.surface;  // sandstone below
  }
}

TEST_F(NormalBiomeTest, ValleyDepthAcrossCoreAndEdge) {
  struct Case {
    float r;
    std::optional<int> depth;
  };
  for (const Case c : {Case{0.0f, 16}, Case{0.0999f, 16}, Case{0.1f, 16}, Case{0.125f, 8}, Case{0.1499f, 0},
                       Case{0.15f, std::nullopt}, Case{0.6f, std::nullopt}})
    EXPECT_EQ(NormalBiome::ValleyCut(c.r), c.depth) << c.r;
}

TEST_F(NormalBiomeTest, ValleyCoreLowersTheSurfaceBySixteenAndShowsStone) {
  const NormalBiome& biome = Install({PlainBiome(0), PlainBiome(1)}, 1);
  int cores = 0;
  const Engine::Int2 o = NormalBiome::Offset();
  for (const Engine::Int2 c : ValleyColumns(biome, 20)) {
    const float r = Noise::RidgeNoise(c.x / 20.0f, c.y / 20.0f);
    EXPECT_LT(Engine::PerlinNoise2D::Sample((c.x + o.x) / 60.0f, (c.y + o.y) / 60.0f), 0.3f);
    const auto column = biome.PrepareColumn(c.x, c.y, 20);
    EXPECT_EQ(column.surface, 65 - *NormalBiome::ValleyCut(r));
    if (r < 0.1f) {
      ++cores;
      EXPECT_EQ(column.surface, 49);
      EXPECT_EQ(biome.GetBlock(c.x, 49, c.y, {}, 20u), NormalBiome::Stone);
      EXPECT_EQ(biome.GetBlock(c.x, 50, c.y, {}, 20u), NormalBiome::Air);
    }
  }
  EXPECT_GT(cores, 0);
  // A surface at or below the valley floor bar is never cut.
  EXPECT_TRUE(ValleyColumns(biome, 1).empty());
}

TEST_F(NormalBiomeTest, BiomeEightNeverGetsValleys) {
  std::vector<BiomeAttributes> list;
  for (std::uint32_t id = 0; id < 9; ++id) list.push_back(PlainBiome(id));
  EXPECT_FALSE(ValleyColumns(Install(list, 7), 20).empty());
  EXPECT_TRUE(ValleyColumns(Install(list, 8), 20).empty());
}

TEST_F(NormalBiomeTest, StoneSurfaceRuleLetsOresReachTheSurfaceCell) {
  BiomeAttributes a = PlainBiome(0);
  a.lodes = {{"Coal", 5, 0, 128, 0.1f, -2.0f, 0}};  // everywhere underground
  a.subBlockInfo = {{3, 3, 5, 3}, {1, 2, 999, 3}};  // stone below height 5, grass above
  const NormalBiome& biome = Install({a}, 0);
  // Height 2: the stone rule; the surface cell (47) goes underground and the ore shows.
  EXPECT_EQ(biome.GetBlock(3, 47, 3, {}, 2u), 5u);
  EXPECT_EQ(biome.GetBlock(3, 46, 3, {}, 2u), 5u);
  // Height 8: grass on top and dirt below, whatever the ores say; the ore starts under them.
  EXPECT_EQ(biome.GetBlock(3, 53, 3, {}, 8u), NormalBiome::Grass);
  EXPECT_EQ(biome.GetBlock(3, 51, 3, {}, 8u), 2u);
  EXPECT_EQ(biome.GetBlock(3, 50, 3, {}, 8u), 5u);
}

TEST_F(NormalBiomeTest, OresOverrideACaveBlockThatIsNotAir) {
  BiomeAttributes a = PlainBiome(0);
  a.hasCanvas = true;
  a.airLode = {"Gravel", 4, 0, 100, 0.1f, -1.0f, 0};
  a.lodes = {{"Coal", 5, 10, 20, 0.1f, -2.0f, 0}, {"Iron", 6, 14, 16, 0.1f, -2.0f, 0}};
  const NormalBiome& biome = Install({a}, 0);
  EXPECT_EQ(biome.GetBlock(1, 30, 2, {}, 10u), 4u);
  EXPECT_EQ(biome.GetBlock(1, 12, 2, {}, 10u), 5u);
  EXPECT_EQ(biome.GetBlock(1, 15, 2, {}, 10u), 6u);  // the later lode wins
  // Bounds are exclusive.
  EXPECT_EQ(biome.GetBlock(1, 10, 2, {}, 10u), 4u);
  EXPECT_EQ(biome.GetBlock(1, 16, 2, {}, 10u), 5u);
}

// The generator's column shortcut (a column's cells as the cave and ore rules settle them, up to
// the highest cell that can reach them) gives every cell what sampling cell by cell gives: with
// overlapping lodes, a lode reaching past the top of the chunk, surfaces low and high, layers of
// stone or of grass over dirt or stone, and a cave block of air or one the ores override.
TEST_F(NormalBiomeTest, ColumnShortcutGivesWhatCellByCellSamplingGives) {
  const SubBlock layers[] = {{3, 3, 999, 4}, {1, 2, 999, 4}, {1, 3, 999, 4}, {1, 2, 999, 0}};
  for (const SubBlock& layer : layers) {
    for (const std::uint8_t caveBlock : {std::uint8_t{NormalBiome::Air}, std::uint8_t{4}}) {
      BiomeAttributes a = PlainBiome(0);
      a.subBlockInfo = {layer};
      a.hasCanvas = true;
      a.airLode = {"Cave", caveBlock, 4, 100, 0.07f, 0.55f, 3};
      a.lodes = {{"Coal", 5, 5, 72, 0.16f, 0.3f, 0}, {"Iron", 6, 3, 48, 0.2f, 0.4f, 7}, {"Gold", 7, 2, 140, 0.22f, 0.5f, 0}};
      const NormalBiome& biome = Install({a}, 0);
      const Engine::Int3 chunk(-32, 0, 48);
      const CaveNoise caves(chunk, a.airLode.noiseOffset, a.airLode.scale);
      std::array<std::uint8_t, 128> caveCells;
      UndergroundColumn settled;
      std::map<std::uint32_t, int> seen;
      for (int i = 0; i < 16; i += 5) {
        for (int j = 0; j < 16; j += 3) {
          const int x = chunk.x + i, z = chunk.z + j;
          for (const std::uint32_t height : {5u, 40u, 75u}) {
            const NormalBiome::Column plain = biome.PrepareColumn(x, z, height);
            NormalBiome::Column column = plain;
            caves.TestColumn(i, j, a.airLode.threshold, caveCells);
            settled.Fill(a, caveCells, x, z, chunk.y, NormalBiome::TopOfUnderground(column));
            column.underground = &settled;
            for (int y = 0; y < 128; ++y) {
              // Both ways draw the same plant.
              QubWorld::ResetRandom(y);
              const std::uint32_t expected = biome.GetBlock(x, y, z, chunk, plain);
              QubWorld::ResetRandom(y);
              ASSERT_EQ(biome.GetBlock(x, y, z, chunk, column), expected) << x << ", " << y << ", " << z;
              ++seen[expected];
            }
          }
        }
      }
      // The fixture meets caves, every ore and plain stone.
      for (const std::uint32_t id : {std::uint32_t{caveBlock}, 3u, 5u, 6u, 7u}) EXPECT_GT(seen[id], 0) << id;
    }
  }
}

TEST_F(NormalBiomeTest, LayerRuleIsTheFirstWhoseMaxHeightExceedsTheColumn) {
  BiomeAttributes a = PlainBiome(0);
  a.subBlockInfo = {{254, 15, 1, 3}, {15, 16, 4, 3}, {1, 2, 10, 3}};
  const NormalBiome& biome = Install({a}, 0);
  struct Case {
    std::uint32_t height, surface;
  };
  for (const Case c : {Case{0, 254}, Case{1, 15}, Case{3, 15}, Case{4, 1}, Case{9, 1}, Case{40, 1}})
    EXPECT_EQ(std::uint32_t{biome.PrepareColumn(0, 0, c.height).layer->surfaceBlock}, c.surface) << c.height;
}

TEST_F(NormalBiomeTest, PlantsGrowOnlyJustAboveGrassFromY47) {
  const NormalBiome& biome = Install({PlainBiome(0, 1, 2)}, 0);
  int plants = 0;
  for (int x = 1; x < 400; ++x) {
    const int z = -x;
    // Height 0: grass at 45, too low for plants.
    EXPECT_EQ(biome.GetBlock(x, 46, z, {}, 0u), NormalBiome::Air);
    const std::uint32_t above = biome.GetBlock(x, 48, z, {}, 2u);
    EXPECT_TRUE(above == 255 || above == 150 || above == 151 || above == 152) << above;
    plants += above != 255;
    EXPECT_EQ(biome.GetBlock(x, 49, z, {}, 2u), NormalBiome::Air);
  }
  // p = 0.5 * (1 - 3/30)^7 = 0.24 at y 48.
  EXPECT_GT(plants, 40);
  EXPECT_LT(plants, 160);
}

TEST_F(NormalBiomeTest, BiomeBeyondTheListFailsWithItsId) {
  Biome::SetBiomeList(std::make_shared<const Biome::BiomeList>(Biome::BiomeList{PlainBiome(0), PlainBiome(1)}));
  EXPECT_NO_THROW(Biome::Create(1));
  try {
    Biome::Create(2);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "2 => BiomeAttributes path not add");
  }
  EXPECT_THROW(Biome::Create(200), std::out_of_range);
}

TEST_F(NormalBiomeTest, OffsetComesFromTheSeedAndIsDerivedAgainAfterAReset) {
  NormalBiome::ResetOffset(77);
  const Engine::Int2 first = NormalBiome::Offset();
  Engine::Random reference(77);
  const int x = reference.Next(-NormalBiome::OffsetReach, NormalBiome::OffsetReach);
  EXPECT_EQ(first, Engine::Int2(x, reference.Next(-NormalBiome::OffsetReach, NormalBiome::OffsetReach)));
  NormalBiome::ResetOffset(78);
  EXPECT_NE(NormalBiome::Offset(), first);
  NormalBiome::ResetOffset(77);
  EXPECT_EQ(NormalBiome::Offset(), first);
}

}  // namespace
}  // namespace Qub
