// What cubes and plants do when they are dug and when they leave a cell, on rows of their own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockRemoval.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/player/HandComponent.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

constexpr uint8_t kOre = 20, kRare = 21, kWeed = 150;

class CubeBlockTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    Block::DeserializeForwardData({});
    Block::BlockConfig ore;
    ore.ID = kOre;
    ore.BlockType = "Ore";
    ore.Time = {3, 2, 1, 0.5f};
    ore.ToolType = "Pickaxe";
    ore.DropItem = 4;
    ore.Weight = 100;
    tables.AddBlock(ore);
    Block::BlockConfig rare = ore;
    rare.ID = kRare;
    rare.Weight = -1;
    tables.AddBlock(rare);
    Block::BlockConfig weed = ore;
    weed.ID = kWeed;
    weed.IsPlant = true;
    tables.AddBlock(weed);
    Block::FillRegistry(tables);
    Engine::Time::Reset();
    Engine::Time::BeginFrame(0.25f);  // a start time that is not 0
  }
  void TearDown() override {
    HandComponent::HandInfo = {};
    Block::DeserializeForwardData({});
    Block::ClearRegistry();
    Engine::Time::Reset();
  }

  // Digs cell at the hand's pace (a sample once more than 0.3 s have passed, at 60 frames a
  // second) and returns how many samples after the first broke it, or none within 20.
  static std::optional<int> SamplesToBreak(Int3 cell) {
    Block* ore = Block::Create(kOre);
    if (ore->OnRemove(cell, true) >= 1) return 0;
    for (int sample = 1; sample <= 20; ++sample) {
      for (int frame = 0; frame < 19; ++frame) Engine::Time::BeginFrame(1.0f / 60.0f);
      if (ore->OnRemove(cell, false) >= 1) return sample;
    }
    return std::nullopt;
  }

  MemoryBlockTables tables;
};

TEST_F(CubeBlockTest, TheMatchingToolDigsWithTheTimeOfItsGrade) {
  const struct {
    std::optional<std::string> toolType;
    int grade;
    int samples;  // after the first, 0.3167 s apart
  } cases[] = {
      {std::nullopt, 0, 10},  // 3 s
      {"Pickaxe", 2, 4},      // 1 s: about 1.27 s after the first sample
      {"Axe", 2, 10},         // another kind of tool digs as a bare hand
      {"Pickaxe", 9, 2},      // a grade beyond the list takes its last time, 0.5 s
      {"Pickaxe", 0, 10},
  };
  int x = 0;
  for (const auto& c : cases) {
    HandComponent::HandInfo = {std::string("Equipment"), c.toolType, c.grade};
    EXPECT_EQ(SamplesToBreak({x++, 0, 0}), c.samples) << c.toolType.value_or("no tool") << " grade " << c.grade;
  }
  // A plant digs in its first time whatever the hand holds.
  Block* weed = Block::Create(kWeed);
  EXPECT_FLOAT_EQ(weed->OnRemove({9, 0, 0}, true), 0.0f);
  Engine::Time::BeginFrame(0.3f);
  EXPECT_NEAR(weed->OnRemove({9, 0, 0}, false), 0.1f, 1e-4f);
}

TEST_F(CubeBlockTest, TheFacingGoesWithTheBlockAndAPlacementStoresAFreshOne) {
  Block& ore = *Block::Create(kOre);
  Block::AddForward(ore, {1, 2, 3}, {0, 0, -1});
  Block::SetCreativeQuery([] { return true; });
  EXPECT_FLOAT_EQ(ore.OnRemove({1, 2, 3}, true), 1.0f) << "Creative breaks at the first sample";
  Block::SetCreativeQuery(nullptr);
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(0, 0, -1)) << "a finished dig leaves the cell to the removal";
  // A plant never stores a facing, so its leaving keeps one stored since (there is none here).
  Block::AddForward(ore, {5, 2, 3}, {1, 0, 0});
  BlockRemoval::CleanUp({5, 2, 3}, *Block::Create(kWeed));
  EXPECT_EQ(Block::GetForward({5, 2, 3}), Vec3(1, 0, 0));
  BlockRemoval::CleanUp({1, 2, 3}, ore);
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(0, 0, 1));
  // Without a loaded world nothing is written, but the facing is stored first.
  EXPECT_FALSE(ore.OnPlaced({1, 2, 3}, {1, 0, 0.2f}, {0, 1, 0}));
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(1, 0, 0));
}

TEST_F(CubeBlockTest, TheWeightDecidesTheDrop) {
  for (int i = 0; i < 50; ++i) {
    std::vector<uint32_t> items;
    EXPECT_TRUE(Block::Create(kOre)->OnDrop(items));
    EXPECT_EQ(items, std::vector<uint32_t>{4});
    items.clear();
    EXPECT_FALSE(Block::Create(kRare)->OnDrop(items));
    EXPECT_TRUE(items.empty());
  }
}

}  // namespace
}  // namespace Qub
