#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "game/blocks/Block.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/MemoryBlockTables.h"

namespace Qub {
namespace {

constexpr int SX = LightPass::SizeX, SY = LightPass::SizeY, SZ = LightPass::SizeZ;
constexpr uint32_t kAir = 255, kSolidStone = 3, kLamp = 200, kDim = 201, kGlow = 202, kItem = 300;

using Grid = std::vector<uint32_t>;
using Lights = std::vector<uint8_t>;

// The light rules written plainly: bounds checks, every cell queued in column order. Without
// withEmitted every block counts as emitting nothing.
Lights ReferenceLights(const Grid& blocks, int global, bool withEmitted = true) {
  auto opaque = [&](int x, int y, int z) {
    const auto* row = Block::Create(blocks[LightPass::Index(x, y, z)])->block;
    return row && row->Opacity != 0;
  };
  auto emitted = [&](int x, int y, int z) {
    const auto* row = Block::Create(blocks[LightPass::Index(x, y, z)])->block;
    return row && withEmitted ? int(row->Light) : 0;
  };
  auto inside = [](int x, int y, int z) {
    return x >= 0 && x < SX && y >= 0 && y < SY && z >= 0 && z < SZ;
  };
  const int offsets[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  std::vector<int> light(LightPass::CellCount, 0);
  std::deque<std::array<int, 3>> queue;
  for (int x = 0; x < SX; ++x) {
    for (int z = 0; z < SZ; ++z) {
      for (int y = SY - 1; y >= 0; --y) {
        int level;
        if (y == SY - 1) {
          level = opaque(x, y, z) ? 0 : global;
        } else {
          const int above = light[LightPass::Index(x, y + 1, z)];
          level = opaque(x, y, z) ? std::max(0, above - 1) : above;
        }
        light[LightPass::Index(x, y, z)] = std::max(level, emitted(x, y, z));
        queue.push_back({x, y, z});
      }
    }
  }
  for (int x = 0; x < SX; ++x) {
    for (int y = 0; y < SY; ++y) {
      for (int z = 0; z < SZ; ++z) {
        const int level = light[LightPass::Index(x, y, z)];
        if (!opaque(x, y, z) || level == 0) continue;
        for (const auto& o : offsets) {
          const int nx = x + o[0], ny = y + o[1], nz = z + o[2];
          if (!inside(nx, ny, nz) || opaque(nx, ny, nz)) continue;
          light[LightPass::Index(nx, ny, nz)] = std::max(emitted(nx, ny, nz) - 1, level - 1);
        }
      }
    }
  }
  while (!queue.empty()) {
    const auto [x, y, z] = queue.front();
    queue.pop_front();
    const int d = light[LightPass::Index(x, y, z)];
    if (d < 2) continue;
    for (const auto& o : offsets) {
      const int nx = x + o[0], ny = y + o[1], nz = z + o[2];
      if (!inside(nx, ny, nz) || !opaque(nx, ny, nz)) continue;
      int& next = light[LightPass::Index(nx, ny, nz)];
      if (next < d - 1) {
        next = d - 1;
        queue.push_back({nx, ny, nz});
      }
    }
  }
  return Lights(light.begin(), light.end());
}

class LightPassTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    tables.AddBlock(kAir, "Air");
    tables.AddBlock(kSolidStone, "Stone", 1);
    tables.AddBlock(kLamp, "Lamp", 0, 14);
    tables.AddBlock(kDim, "Dim", 0, 1);
    tables.AddBlock(kGlow, "Glow", 1, 10);
    Block::FillRegistry(tables);
  }
  void TearDown() override { Block::ClearRegistry(); }

  Lights Run(const Grid& blocks, uint8_t global) {
    Lights lights(LightPass::CellCount, 99);
    pass->Run(std::span<const uint32_t, LightPass::CellCount>(blocks.data(), blocks.size()), global,
              std::span<uint8_t, LightPass::CellCount>(lights.data(), lights.size()));
    return lights;
  }
  Lights RunSky(const Grid& blocks) {
    Lights lights(LightPass::CellCount, 99);
    pass->RunSky(std::span<const uint32_t, LightPass::CellCount>(blocks.data(), blocks.size()),
                 std::span<uint8_t, LightPass::CellCount>(lights.data(), lights.size()));
    return lights;
  }
  static uint8_t At(const Lights& lights, int x, int y, int z) {
    return lights[LightPass::Index(x, y, z)];
  }
  static void FillLayers(Grid& blocks, int from, int to, uint32_t id) {
    for (int x = 0; x < SX; ++x)
      for (int z = 0; z < SZ; ++z)
        for (int y = from; y <= to; ++y) blocks[LightPass::Index(x, y, z)] = id;
  }

  MemoryBlockTables tables;
  std::unique_ptr<LightPass> pass = std::make_unique<LightPass>();
};

TEST_F(LightPassTest, OpenSkyLightsEveryCellAtTheGlobalLevel) {
  const Grid air(LightPass::CellCount, kAir);
  for (const uint8_t global : {15, 7, 0}) {
    const Lights lights = Run(air, global);
    EXPECT_TRUE(std::all_of(lights.begin(), lights.end(), [&](uint8_t l) { return l == global; }))
        << int(global);
  }
}

TEST_F(LightPassTest, StoneLayersDimBelowAndSpillIntoTheAirAroundThem) {
  Grid blocks(LightPass::CellCount, kAir);
  FillLayers(blocks, 60, 62, kSolidStone);
  const Lights lights = Run(blocks, 15);
  for (const auto& [x, z] : {std::pair{0, 0}, {7, 9}, {15, 15}}) {
    EXPECT_EQ(At(lights, x, 63, z), 13) << "air above the top stone: 14 - 1, not 15";
    EXPECT_EQ(At(lights, x, 64, z), 15);
    EXPECT_EQ(At(lights, x, 62, z), 14);
    EXPECT_EQ(At(lights, x, 61, z), 13);
    EXPECT_EQ(At(lights, x, 60, z), 12);
    EXPECT_EQ(At(lights, x, 59, z), 11) << "the spill from the bottom stone replaces 12";
    EXPECT_EQ(At(lights, x, 58, z), 12) << "the cave keeps the column's level";
  }
}

TEST_F(LightPassTest, AnEmitterFloodsSolidStoneOneLevelLessPerStep) {
  // At the bottom of a stone chunk nothing lights the emitter's neighbours before the flood.
  Grid blocks(LightPass::CellCount, kSolidStone);
  blocks[LightPass::Index(4, 0, 5)] = kLamp;
  const Lights lights = Run(blocks, 15);
  for (int x = 0; x < SX; ++x) {
    for (int y = 0; y < SY; ++y) {
      for (int z = 0; z < SZ; ++z) {
        const int distance = std::abs(x - 4) + y + std::abs(z - 5);
        ASSERT_EQ(At(lights, x, y, z), std::max(0, 14 - distance)) << x << " " << y << " " << z;
      }
    }
  }
}

TEST_F(LightPassTest, LitStoneUnderAnEmitterLowersItInTheSpill) {
  // The column step carries the lamp's light down into the stone below it (13); that stone
  // then spills back into the lamp's cell: max(14 - 1, 13 - 1) = 13.
  Grid blocks(LightPass::CellCount, kSolidStone);
  blocks[LightPass::Index(8, 64, 8)] = kLamp;
  const Lights lights = Run(blocks, 15);
  EXPECT_EQ(At(lights, 8, 64, 8), 13);
  EXPECT_EQ(At(lights, 8, 63, 8), 13);
  EXPECT_EQ(At(lights, 8, 62, 8), 12);
  EXPECT_EQ(At(lights, 8, 65, 8), 12);
  EXPECT_EQ(At(lights, 7, 64, 8), 12);
  EXPECT_EQ(At(lights, 8, 64, 9), 12);
  EXPECT_EQ(At(lights, 8, 66, 8), 11);
  EXPECT_EQ(At(lights, 8, 127, 8), 0) << "the stone top holds no sky light";
}

TEST_F(LightPassTest, LevelOneNeverFloodsAndLightStopsAtTheChunkBorder) {
  Grid blocks(LightPass::CellCount, kSolidStone);
  blocks[LightPass::Index(3, 0, 3)] = kDim;
  // A lamp in the corner: the padded copy must not leak it into the opposite side's cells.
  blocks[LightPass::Index(15, 0, 15)] = kLamp;
  const Lights lights = Run(blocks, 15);
  EXPECT_EQ(At(lights, 3, 0, 3), 1);
  EXPECT_EQ(At(lights, 4, 0, 3), 0);
  EXPECT_EQ(At(lights, 3, 1, 3), 0);
  EXPECT_EQ(At(lights, 14, 0, 15), 13);
  EXPECT_EQ(At(lights, 15, 0, 14), 13);
  EXPECT_EQ(At(lights, 0, 0, 15), 0);
  EXPECT_EQ(At(lights, 15, 0, 0), 0);
  EXPECT_EQ(At(lights, 0, 1, 0), 0);
}

TEST_F(LightPassTest, MatchesThePlainRulesOnMixedChunks) {
  std::mt19937 random(12345);
  const uint32_t palette[] = {kAir,        kAir,        kAir,        kSolidStone,
                              kSolidStone, kSolidStone, kSolidStone, kLamp,
                              kDim,        kGlow,       kItem};
  for (int round = 0; round < 4; ++round) {
    Grid blocks(LightPass::CellCount, kAir);
    // Terrain-like: solid below a surface with random caves, lamps and loose blocks above.
    const int surface = 40 + round * 20;
    for (int x = 0; x < SX; ++x) {
      for (int y = 0; y < SY; ++y) {
        for (int z = 0; z < SZ; ++z) {
          uint32_t id = y <= surface ? kSolidStone : kAir;
          if (random() % 5 == 0) id = palette[random() % std::size(palette)];
          blocks[LightPass::Index(x, y, z)] = id;
        }
      }
    }
    for (const uint8_t global : {15, 4}) {
      const Lights expected = ReferenceLights(blocks, global);
      const Lights actual = Run(blocks, global);
      ASSERT_EQ(actual, expected) << "round " << round << " global " << int(global);
    }
    // The sky's share: a full sky, and the lamps as if they were dark.
    ASSERT_EQ(RunSky(blocks), ReferenceLights(blocks, 15, false)) << "round " << round;
  }
}

// The sky's share tells open ground from caves whatever the hour and whatever burns in them.
TEST_F(LightPassTest, TheSkyShareSeesOnlyTheSky) {
  Grid blocks(LightPass::CellCount, kAir);
  FillLayers(blocks, 0, 60, kSolidStone);
  // A cave from y 30 to 33 under 27 cells of stone, a lamp in it; a shaft from the surface
  // down to y 55.
  for (int x = 2; x <= 6; ++x)
    for (int z = 2; z <= 6; ++z)
      for (int y = 30; y <= 33; ++y) blocks[LightPass::Index(x, y, z)] = kAir;
  blocks[LightPass::Index(4, 30, 4)] = kLamp;
  for (int y = 55; y <= 60; ++y) blocks[LightPass::Index(12, y, 12)] = kAir;
  const Lights sky = RunSky(blocks);
  EXPECT_EQ(At(sky, 8, 60, 8), 14) << "the surface stone";
  EXPECT_EQ(At(sky, 8, 61, 8), 13) << "the air on it, after the spill";
  EXPECT_EQ(At(sky, 12, 54, 12), 14) << "the floor of an open shaft";
  EXPECT_EQ(At(sky, 4, 31, 4), 0) << "a cave deep under rock";
  EXPECT_EQ(At(sky, 4, 29, 4), 0) << "the cave's floor";
  EXPECT_EQ(At(sky, 4, 30, 4), 0) << "the lamp's own cell";
  // The same chunk at midnight: the lamp lights the cave, the sky nothing.
  const Lights night = Run(blocks, 0);
  EXPECT_EQ(At(night, 4, 29, 4), 13);
  EXPECT_EQ(At(night, 8, 60, 8), 0);
}

// A torch in a cave lights it the same at night whether the cave is open to the sky or closed:
// at light 0 the sky adds nothing, so every cell the opening leaves as it was holds the same
// level. Torches on the floor, high on a wall over the floor and in a corner.
TEST_F(LightPassTest, ATorchLightsAnOpenCaveAtNightAsAClosedOne) {
  Grid closed(LightPass::CellCount, kAir);
  FillLayers(closed, 0, 80, kSolidStone);
  for (int x = 2; x <= 13; ++x)
    for (int z = 2; z <= 13; ++z)
      for (int y = 40; y <= 44; ++y) closed[LightPass::Index(x, y, z)] = kAir;
  Grid open = closed;
  // A shaft from the roof to the sky, away from the torches.
  for (int x = 3; x <= 5; ++x)
    for (int z = 3; z <= 5; ++z)
      for (int y = 45; y <= 80; ++y) open[LightPass::Index(x, y, z)] = kAir;
  for (const auto& [x, y, z] : {std::array{9, 40, 9}, std::array{13, 44, 8}, std::array{13, 40, 13}}) {
    SCOPED_TRACE(testing::Message() << "torch at " << x << " " << y << " " << z);
    Grid closedCave = closed, openCave = open;
    closedCave[LightPass::Index(x, y, z)] = kLamp;
    openCave[LightPass::Index(x, y, z)] = kLamp;
    const Lights dark = Run(closedCave, 0), lit = Run(openCave, 0);
    EXPECT_EQ(At(dark, x, 39, z), 13) << "the floor under the lamp's column";
    for (int i = 0; i < LightPass::CellCount; ++i) {
      if (closedCave[i] == openCave[i]) {
        ASSERT_EQ(lit[i], dark[i]) << "cell " << i;
      }
    }
    // By day the opening only adds light.
    const Lights closedNoon = Run(closedCave, 15), openNoon = Run(openCave, 15);
    for (int i = 0; i < LightPass::CellCount; ++i) {
      if (closedCave[i] == openCave[i]) {
        ASSERT_GE(openNoon[i], closedNoon[i]) << "cell " << i;
      }
    }
  }
}

TEST_F(LightPassTest, ARunLeavesNoTraceInTheNext) {
  Grid lit(LightPass::CellCount, kSolidStone);
  for (int x = 0; x < SX; x += 3) lit[LightPass::Index(x, 70, 8)] = kLamp;
  Run(lit, 15);
  const Grid air(LightPass::CellCount, kAir);
  const Lights lights = Run(air, 6);
  EXPECT_TRUE(std::all_of(lights.begin(), lights.end(), [](uint8_t l) { return l == 6; }));
}

}  // namespace
}  // namespace Qub
