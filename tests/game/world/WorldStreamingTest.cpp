#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/WorkerPool.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

using Engine::Int3;
using Testing::GameTest;

// The whole game scene on a new world, started up.
class WorldStreamingTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Stream";
    WorldSaveInfo::newWorldInfo = WorldInfo(7, "Stream");
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    RunUntil(Initialization::InitCompleted);
    ASSERT_TRUE(Initialization::InitCompleted());
    chunks = QubWorld::Entity;
    ASSERT_NE(chunks, nullptr);
  }
  void TearDown() override {
    Engine::SceneManager::Reset();
    Engine::WorkerPool::WaitIdle();
    GameTest::TearDown();
  }

  // Runs frames until no loaded chunk is building.
  void RunUntilBuilt() { RunUntil([this] { return chunks->BuildingCount() == 0; }, 6000); }

  ChunkSystem* chunks = nullptr;
};

// The player's chunk and its -x neighbour are loaded after start-up; a change on their shared
// edge rebuilds both, one inside the chunk rebuilds only its own, and each change lands in the
// chunk's save record by its chunk-relative cell.
TEST_F(WorldStreamingTest, EdgeChangeRebuildsTheNeighbourAndEveryChangeIsRecorded) {
  ChunkEntity* home = chunks->GetNearestChunk({0, 20, 0});
  ChunkEntity* west = chunks->GetNearestChunk({-1, 20, 0});
  ASSERT_NE(home, nullptr);
  ASSERT_NE(west, nullptr);
  RunUntilBuilt();

  const struct {
    const char* what;
    Int3 cell;
    bool westRebuilds;
  } cases[] = {
      {"edge cell x = 0 touches the chunk at -16", {0, 20, 5}, true},
      {"inner cell", {8, 20, 5}, false},
      {"edge cell x = 15 touches the chunk at +16, not -16", {15, 21, 5}, false},
  };
  for (const auto& c : cases) {
    const uint64_t homeBuilds = home->StartedBuilds(), westBuilds = west->StartedBuilds();
    ASSERT_TRUE(chunks->ModifyAndUpdateBlock(c.cell, Block::Glass)) << c.what;
    EXPECT_GT(home->StartedBuilds(), homeBuilds) << c.what;
    EXPECT_EQ(west->StartedBuilds() > westBuilds, c.westRebuilds) << c.what;
    RunUntilBuilt();
    EXPECT_EQ(chunks->BuildingCount(), 0) << c.what;
    EXPECT_EQ(chunks->GetBlock(c.cell)->ID, Block::Glass) << c.what;

    const ChunkSaveDate record = SaveDataManager::Instance()->LoadChunkSaveData({0, 0, 0});
    const auto saved = record.changeBlocks.find(c.cell);  // chunk (0, 0, 0): relative == world
    ASSERT_NE(saved, record.changeBlocks.end()) << c.what;
    EXPECT_EQ(saved->second, Block::Glass) << c.what;
  }
}

// Flying along +z streams chunks in ahead and out behind, and the chunk system keeps its pool.
TEST_F(WorldStreamingTest, FlyingStreamsChunksInAheadAndOutBehind) {
  Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const Engine::Vec3 start = player->transform()->position();
  for (int step = 1; step <= 20; ++step) {
    player->transform()->SetPosition(start + Engine::Vec3(0, 0, 16.0f * step));
    RunFrames(20);
  }
  const Int3 ahead(0, 20, static_cast<int>(start.z) + 320);
  RunUntil([&] { return chunks->GetNearestChunk(ahead) != nullptr; }, 12000);
  EXPECT_NE(chunks->GetNearestChunk(ahead), nullptr);
  EXPECT_EQ(chunks->GetNearestChunk({0, 20, 0}), nullptr);  // 320 units behind: released
  EXPECT_EQ(static_cast<int>(chunks->GetActiveChunkPositions().size()) + chunks->PooledCount(), chunks->PoolSize());
}

}  // namespace
}  // namespace Qub
