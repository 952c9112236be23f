/*
 * Checks how blocks snap and store facings, how timed digging reports its progress, and how light
 * entries are appended per face. Most of the state touched here is static in Block or in the
 * engine clock, so the fixture empties the registry and the facing map before a test and again
 * after it. The digging fixture builds on that one and moves the clock to a known start. Blocks
 * come from Block::Create, so the registry has to be filled first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "game/blocks/Block.h"
#include "game/blocks/MemoryBlockTables.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

class BlockForwardTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    Block::DeserializeForwardData({});
    tables.AddBlock(5, "Coal", 1);
    tables.AddBlock(35, "Torch");
    Block::FillRegistry(tables);
  }
  // One test leaves a creative query installed and the digging tests move the clock, so both are
  // put back here; otherwise a later test in the same process would start with them.
  void TearDown() override {
    Block::DeserializeForwardData({});
    Block::ClearRegistry();
    Block::SetCreativeQuery(nullptr);
    Engine::Time::Reset();
  }

  MemoryBlockTables tables;
};

// The y part is ignored and the longer of x and z wins, with its sign kept: {0.3, -2, 0.9} gives
// +z though y is the largest. A tie such as {1, 0, 1}, or no horizontal part at all, gives +z.
TEST_F(BlockForwardTest, CalculeteForwardSnapsToAHorizontalAxis) {
  const struct {
    Vec3 direction, expected;
  } cases[] = {
      {{1, 0, 0}, {1, 0, 0}},         {{0, 0, -1}, {0, 0, -1}},   {{-1, 5, 0}, {-1, 0, 0}},
      {{0, 1, 0}, {0, 0, 1}},         {{0, 0, 0}, {0, 0, 1}},     {{1, 0, 1}, {0, 0, 1}},
      {{1, 0, -0.0001f}, {1, 0, 0}},  {{0.3f, -2, 0.9f}, {0, 0, 1}}, {{-0.9f, 0, -0.3f}, {-1, 0, 0}},
      {{-0.2f, 0, -1}, {0, 0, -1}},   {{-1, 0, 0.9f}, {-1, 0, 0}},   {{-1, 0, 1.1f}, {0, 0, 1}},
  };
  const Block* cube = Block::Create(5);
  for (const auto& c : cases) {
    EXPECT_EQ(cube->CalculeteForward(c.direction), c.expected)
        << c.direction.x << " " << c.direction.y << " " << c.direction.z;
  }
  // The torch keeps the clicked normal as it is.
  EXPECT_EQ(Block::Create(35)->CalculeteForward({0, -1, 0}), Vec3(0, -1, 0));
}

TEST_F(BlockForwardTest, FacingMapKeepsTheFirstEntryAndForgetsDeletedOnes) {
  const Block& cube = *Block::Create(5);
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(0, 0, 1));
  // Stored snapped: {-3, 0, 0.5} becomes (-1, 0, 0). The next call for the same cell changes
  // nothing, so a facing must be deleted before AddForward can set another.
  Block::AddForward(cube, {1, 2, 3}, {-3, 0, 0.5f});
  Block::AddForward(cube, {1, 2, 3}, {1, 0, 0});
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(-1, 0, 0));
  Block::AddForward(*Block::Create(35), {1, 3, 3}, {0, 1, 0});
  EXPECT_EQ(Block::GetForward({1, 3, 3}), Vec3(0, 1, 0));
  Block::DelForward({1, 2, 3});
  Block::DelForward({9, 9, 9});
  EXPECT_EQ(Block::GetForward({1, 2, 3}), Vec3(0, 0, 1));
  EXPECT_EQ(Block::GetForward({1, 3, 3}), Vec3(0, 1, 0));
}

TEST_F(BlockForwardTest, SerializeCopiesAndDeserializeReplacesTheMap) {
  const Block& cube = *Block::Create(5);
  Block::AddForward(cube, {0, 0, 0}, {1, 0, 0});
  BlockForwardMap::Map saved = Block::SerializeForwardData();
  Block::AddForward(cube, {4, 0, 0}, {1, 0, 0});
  EXPECT_EQ(saved.size(), 1u) << "the save copy does not follow later changes";

  Block::DeserializeForwardData({{{7, 64, -3}, Vec3(0, 0, -1)}});
  EXPECT_EQ(Block::GetForward({7, 64, -3}), Vec3(0, 0, -1));
  EXPECT_EQ(Block::GetForward({0, 0, 0}), Vec3(0, 0, 1)) << "old entries are gone";
  EXPECT_EQ(Block::SerializeForwardData().size(), 1u);
}

TEST_F(BlockForwardTest, WorkersReadTheMapWhileTheMainThreadChangesIt) {
  const Block& cube = *Block::Create(5);
  std::atomic<bool> stop = false;
  std::atomic<int> odd = 0;
  std::thread reader([&] {
    while (!stop.load()) {
      for (int x = 0; x < 32; ++x) {
        // A cell is either missing, which reads as +z, or stored as +x, so a third value would
        // mean a read caught a half-made change. It is counted here and asserted on the main
        // thread after the join.
        const Vec3 facing = Block::GetForward({x, 0, 0});
        if (facing != Vec3(0, 0, 1) && facing != Vec3(1, 0, 0)) odd.fetch_add(1);
      }
      (void)Block::SerializeForwardData();
    }
  });
  for (int round = 0; round < 200; ++round) {
    for (int x = 0; x < 32; ++x) Block::AddForward(cube, {x, 0, 0}, {1, 0, 0});
    for (int x = 0; x < 32; x += 2) Block::DelForward({x, 0, 0});
    if (round % 50 == 0) Block::DeserializeForwardData({});
  }
  stop = true;
  reader.join();
  EXPECT_EQ(odd.load(), 0);
}

class OnTimeOperateTest : public BlockForwardTest {
protected:
  // Advances the game clock by seconds in frames the clock accepts.
  static void Advance(float seconds) {
    // Advance(3) runs eleven frames here and a twelfth of 0.25 below; these steps are exact in
    // binary, so no time is lost to rounding.
    for (; seconds > 0.25f; seconds -= 0.25f) Engine::Time::BeginFrame(0.25f);
    Engine::Time::BeginFrame(seconds);
  }
  float Dig(Int3 cell, bool reset, float total) {
    return Block::Create(5)->OnTimeOperate(cell, reset, [total] { return total; });
  }
  void SetUp() override {
    BlockForwardTest::SetUp();
    Engine::Time::Reset();
    Advance(3);  // a start time that is not 0
  }
};

TEST_F(OnTimeOperateTest, ProgressGrowsWithTimeOnTheSameCell) {
  EXPECT_FLOAT_EQ(Dig({1, 2, 3}, true, 2), 0);
  Advance(1);
  EXPECT_NEAR(Dig({1, 2, 3}, false, 2), 0.5f, 1e-4f);
  Advance(1);
  EXPECT_FLOAT_EQ(Dig({1, 2, 3}, false, 2), 1);
  Advance(5);
  // Seven seconds have passed on a total of two, a ratio of 3.5, yet the result stays at 1.
  EXPECT_FLOAT_EQ(Dig({1, 2, 3}, false, 2), 1);
}

TEST_F(OnTimeOperateTest, ANewCellOrResetRestarts) {
  Dig({1, 2, 3}, true, 2);
  Advance(1);
  EXPECT_FLOAT_EQ(Dig({1, 2, 4}, false, 2), 0);
  Advance(1);
  EXPECT_FLOAT_EQ(Dig({1, 2, 4}, true, 2), 0);
  Advance(0.5f);
  EXPECT_NEAR(Dig({1, 2, 4}, false, 2), 0.25f, 1e-4f);
}

TEST_F(OnTimeOperateTest, ZeroTotalOrCreativeIsDoneAtOnce) {
  EXPECT_FLOAT_EQ(Dig({0, 0, 0}, true, 0), 1);
  Block::SetCreativeQuery([] { return true; });
  EXPECT_FLOAT_EQ(Dig({0, 0, 0}, true, 100), 1);
  Block::SetCreativeQuery([] { return false; });
  EXPECT_FLOAT_EQ(Dig({0, 0, 0}, true, 100), 0);
}

TEST(BlockGetLightTest, FourEntriesPerVisibleFace) {
  // One entry is there beforehand to show that entries are appended: 1 + 2 faces x 4 = 9. The
  // empty face list below adds none.
  std::vector<Engine::Vec2> lights = {{3, 0}};
  Block::GetLight({true, false, true, false, false, false}, 7, lights);
  ASSERT_EQ(lights.size(), 9u);
  for (size_t i = 1; i < lights.size(); ++i) EXPECT_EQ(lights[i], Engine::Vec2(7, 0));
  Block::GetLight({}, 7, lights);
  EXPECT_EQ(lights.size(), 9u);
}

}  // namespace
}  // namespace Qub
