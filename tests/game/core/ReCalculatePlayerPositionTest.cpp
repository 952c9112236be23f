#include "game/core/ReCalculatePlayerPosition.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Scheduler.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/blocks/MemoryBlockTables.h"

namespace Qub {
namespace {

using Engine::Int3;
using Testing::GameTest;

constexpr uint8_t kStone = Block::Stone, kWater = Block::Water, kAir = Block::Air;

// A small world: flat stone up to y = 64, a pond at x = 3 (water at 65 and 66), a hill at x = 5
// (stone up to 80) with a cave at 70 and 71, an ungenerated column of air at x = 100, and a cell
// at (7, 65, 0) that reports no block at all.
ReCalculatePlayerPosition::Probe FixtureBlock(Int3 cell) {
  if (cell.x == 7 && cell.y == 65 && cell.z == 0) return {nullptr, true};
  if (cell.x == 100) return {Block::Create(kAir), false};
  uint8_t id = kAir;
  if (cell.x == 5) {
    id = (cell.y <= 80 && cell.y != 70 && cell.y != 71) ? kStone : kAir;
  } else if (cell.y <= 64) {
    id = kStone;
  } else if (cell.x == 3 && cell.y <= 66) {
    id = kWater;
  }
  return {Block::Create(id), true};
}

class ReCalculatePlayerPositionTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Block::ClearRegistry();
    tables.AddBlock(kStone, "Stone", 15);
    tables.AddBlock(kWater, "Water", 2);
    tables.AddBlock(kAir, "Air");
    Block::FillRegistry(tables);
  }
  void TearDown() override {
    Block::ClearRegistry();
    GameTest::TearDown();
  }

  // Runs the search to its end; frames counts the frames it took.
  Int3 Search(Int3 start, int& frames) {
    auto result = std::make_shared<std::optional<Int3>>();
    auto search = [](Int3 from, std::shared_ptr<std::optional<Int3>> out) -> Engine::Task<void> {
      *out = co_await ReCalculatePlayerPosition::GetAirBlockPosition(from, {0, 0, 0}, FixtureBlock);
    };
    Engine::Scheduler::Start(search(start, result), "search");
    frames = RunUntil([&] { return result->has_value(); }, 1000);
    return result->value_or(Int3(-999));
  }

  MemoryBlockTables tables;
};

// Probes of generated chunks cost no frame; each probe of a chunk not generated yet costs one.
TEST_F(ReCalculatePlayerPositionTest, SearchFindsTheFreeCellWaitingOnlyForUngeneratedChunks) {
  const struct {
    const char* what;
    Int3 start, expected;
    int frames;
  } cases[] = {
      {"standing on the ground stays", {0, 65, 0}, {0, 65, 0}, 0},
      {"buried rises to the first air cell", {0, 60, 0}, {0, 65, 0}, 0},
      {"floating sinks onto the ground", {0, 70, 0}, {0, 65, 0}, 0},
      {"a fresh world's start drops to the surface", {0, 80, 0}, {0, 65, 0}, 0},
      {"water is not air: rises out of the pond", {3, 65, 0}, {3, 67, 0}, 0},
      {"in a cave sinks to its floor", {5, 71, 0}, {5, 70, 0}, 0},
      {"buried under the cave rises into it", {5, 68, 0}, {5, 70, 0}, 0},
      {"buried in the hill above the cave rises past its top", {5, 75, 0}, {5, 81, 0}, 0},
      {"a cell without a block counts as solid", {7, 65, 0}, {7, 66, 0}, 0},
      {"an ungenerated column stops at the lowest cell", {100, 3, 0}, {100, 0, 0}, 4},
      {"below the world nothing pulls further down", {100, -5, 0}, {100, -5, 0}, 1},
  };
  for (const auto& c : cases) {
    int frames = 0;
    EXPECT_EQ(Search(c.start, frames), c.expected) << c.what;
    EXPECT_EQ(frames, c.frames) << c.what;
  }
}

// A chunk published while the search waits on it is read from the next probe on.
TEST_F(ReCalculatePlayerPositionTest, SearchReadsAChunkOnceItIsGenerated) {
  auto generated = std::make_shared<bool>(false);
  const ReCalculatePlayerPosition::BlockSource late = [generated](Int3 cell) -> ReCalculatePlayerPosition::Probe {
    if (!*generated) return {Block::Create(kAir), false};
    return {Block::Create(cell.y <= 64 ? kStone : kAir), true};
  };
  auto result = std::make_shared<std::optional<Int3>>();
  auto search = [](ReCalculatePlayerPosition::BlockSource blocks, std::shared_ptr<std::optional<Int3>> out)
      -> Engine::Task<void> { *out = co_await ReCalculatePlayerPosition::GetAirBlockPosition({0, 80, 0}, {0, 0, 0}, blocks); };
  Engine::Scheduler::Start(search(late, result), "search");
  RunFrames(3);
  EXPECT_FALSE(result->has_value());
  *generated = true;
  RunUntil([&] { return result->has_value(); }, 100);
  EXPECT_EQ(result->value_or(Int3(-999)), Int3(0, 65, 0));
}

TEST_F(ReCalculatePlayerPositionTest, ProcessRoundsThePlayerHalvesToEvenAndPlacesIt) {
  const struct {
    Engine::Vec3 start;
    Engine::Vec3 expected;
  } cases[] = {
      {{2.5f, 70.4f, 3.5f}, {2, 65, 4}},     // 2.5 -> 2, 3.5 -> 4, then down to the ground
      {{-2.5f, 64.5f, 0.49f}, {-2, 65, 0}},  // 64.5 -> 64 is stone: up one
      {{0.6f, 65.5f, -0.5f}, {1, 65, 0}},    // 65.5 -> 66 is air over air: down one
  };
  for (const auto& c : cases) {
    Engine::GameObject* player = nullptr;
    Engine::SceneManager::RegisterScene(0, "Place", [&](Engine::Scene& scene) {
      player = scene.CreateGameObject("Player");
      player->SetTag("Player");
      player->transform()->SetPosition(c.start);
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);

    auto step = std::make_shared<ReCalculatePlayerPosition>(FixtureBlock);
    auto done = std::make_shared<bool>(false);
    auto run = [](std::shared_ptr<ReCalculatePlayerPosition> s, std::shared_ptr<bool> d) -> Engine::Task<void> {
      co_await s->Process();
      *d = true;
    };
    Engine::Scheduler::Start(run(step, done), "process");
    RunUntil([&] { return *done; }, 100);
    ASSERT_TRUE(*done);
    EXPECT_EQ(player->transform()->position(), c.expected) << c.start.x << " " << c.start.y << " " << c.start.z;
  }
}

}  // namespace
}  // namespace Qub
