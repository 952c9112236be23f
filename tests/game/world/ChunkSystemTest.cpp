#include "game/world/ChunkSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/CubeBlock.h"
#include "game/world/ChunkPlan.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "tests/game/world/biome/BiomeTestSupport.h"
#include "tests/game/world/ChunkTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;
using namespace Testing;

class ChunkSystemTest : public ChunkTest {
protected:
  // A chunk system whose source is a generator of plain land, initialised.
  ChunkSystem& StartOnTheGenerator() {
    ChunkSystem& system = LoadScene(false, false, {}, [](Engine::Scene& scene) {
      scene.CreateGameObject("QubWorld")->AddComponent<QubWorld>();
      scene.CreateGameObject("ChunkPreloadData")->AddComponent<ChunkPreloadData>();
    });
    QubWorld::ResetRandom(1);
    auto* generator = Engine::GameObject::Find("ChunkPreloadData")->GetComponent<ChunkPreloadData>();
    generator->SetBiomes({Testing::PlainBiome(0, 1, 2)});
    system.SetWorldData(nullptr);
    system.chunkPreloadData = generator;
    system.Initialize();
    return system;
  }
};

std::set<std::tuple<int, int, int>> AsSet(const std::vector<Int3>& positions) {
  std::set<std::tuple<int, int, int>> set;
  for (const Int3 p : positions) set.emplace(p.x, p.y, p.z);
  return set;
}

// Publishes air chunks over a square of radius chunks round the origin.
void PublishSquare(ChunkTest& test, int radius, const std::function<void(Int3)>& publish) {
  (void)test;
  for (int i = -radius; i <= radius; ++i) {
    for (int j = -radius; j <= radius; ++j) publish({i * 16, 0, j * 16});
  }
}

TEST_F(ChunkSystemTest, MapsWorldPositionsToChunks) {
  ChunkSystem& system = LoadScene(false);
  const struct {
    Int3 world, chunk;
  } cases[] = {{{-1, 5, -17}, {-16, 0, -32}}, {{15, 5, 16}, {0, 0, 16}}, {{-16, 0, 0}, {-16, 0, 0}},
               {{0, 127, -1}, {0, 0, -16}},   {{3, 128, 3}, {0, 128, 0}}};
  for (const auto& c : cases) EXPECT_EQ(system.GetNearestChunkPos(c.world), c.chunk) << c.world.x;
  EXPECT_EQ(system.ConvertToChunkPosition({-1, 5, -17}), Int3(0, 0, -16));
}

TEST_F(ChunkSystemTest, GetBlockReadsTheChunkDataEvenOfChunksNotShown) {
  Publish({-16, 0, 0}, [](ChunkGrid& grid) { grid.Set({15, 9, 0}, kStone); });
  ChunkSystem& system = LoadScene(false);
  EXPECT_EQ(system.GetBlock({-1, 9, 0})->ID, kStone);
  EXPECT_EQ(system.GetBlock({-1, 10, 0})->ID, kAir);
  EXPECT_EQ(system.GetBlock({500, 9, 0})->ID, kAir);  // never generated
  EXPECT_EQ(system.GetNearestChunk({-1, 9, 0}), nullptr);
}

// Chunks load one per frame from the planner's queue, only where the data is generated.
TEST_F(ChunkSystemTest, LoadsTheGeneratedChunksTheCameraWants) {
  PublishSquare(*this, 2, [this](Int3 p) { Publish(p); });
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  const ChunkPlan plan = ChunkPlan::Make({8, 70, 8}, {0, 0, 1}, 5, system.Size);
  std::vector<Int3> expected;
  for (const Int3 p : plan.candidates) {
    if (world.Contains(p)) expected.push_back(p);
  }
  ASSERT_GT(expected.size(), 10u);
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= expected.size(); }, 2000);
  RunFrames(10);
  EXPECT_EQ(AsSet(system.GetActiveChunkPositions()), AsSet(expected));
  EXPECT_EQ(system.PooledCount(), system.PoolSize() - static_cast<int>(expected.size()));
  ChunkEntity* chunk = system.GetNearestChunk({-1, 0, -1});
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->Position, Int3(-16, 0, -16));
  EXPECT_TRUE(chunk->gameObject()->activeSelf());
}

TEST_F(ChunkSystemTest, TurningUnloadsNothingAndMovingAwayReleasesChunks) {
  PublishSquare(*this, 3, [this](Int3 p) { Publish(p); });
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 20; }, 2000);
  RunFrames(30);
  const auto before = AsSet(system.GetActiveChunkPositions());

  Engine::GameObject* eye = Engine::GameObject::Find("Main Camera");
  eye->transform()->LookAt({8, 70, -100});
  RunFrames(60);
  const auto turned = AsSet(system.GetActiveChunkPositions());
  EXPECT_TRUE(std::includes(turned.begin(), turned.end(), before.begin(), before.end()));
  EXPECT_GT(turned.size(), before.size());  // what lies behind now comes in too

  eye->transform()->SetPosition({1000, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().empty(); }, 200);
  EXPECT_TRUE(system.GetActiveChunkPositions().empty());
  EXPECT_EQ(system.PooledCount(), system.PoolSize());
}

// With the serial switch the plan is made inside the frame: the same chunks come and go.
TEST_F(ChunkSystemTest, SerialModePlansInsideTheFrame) {
  struct SerialMode {
    SerialMode() { Engine::WorkerPool::SetSerial(true); }
    ~SerialMode() { Engine::WorkerPool::SetSerial(false); }
  } serial;
  PublishSquare(*this, 2, [this](Int3 p) { Publish(p); });
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  std::vector<Int3> expected;
  for (const Int3 p : ChunkPlan::Make({8, 70, 8}, {0, 0, 1}, 5, system.Size).candidates)
    if (world.Contains(p)) expected.push_back(p);
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= expected.size(); }, 2000);
  RunFrames(10);
  EXPECT_EQ(AsSet(system.GetActiveChunkPositions()), AsSet(expected));

  Engine::GameObject::Find("Main Camera")->transform()->SetPosition({1000, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().empty(); }, 200);
  EXPECT_EQ(system.PooledCount(), system.PoolSize());
}

TEST_F(ChunkSystemTest, ModifyAndUpdateBlockRebuildsAndQueuesOrChangesNothingOutsideLoadedChunks) {
  Publish({0, 0, 0});
  Publish({16, 0, 0});
  Publish({-16, 0, 0});
  Publish({480, 0, 0});  // generated, too far to be loaded
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 3; }, 2000);
  ChunkEntity* middle = system.GetNearestChunk({0, 0, 0});
  ChunkEntity* east = system.GetNearestChunk({16, 0, 0});
  ASSERT_TRUE(middle && east);

  EXPECT_FALSE(system.ModifyAndUpdateBlock({490, 5, 5}, kStone));
  EXPECT_FALSE(system.ModifyAndUpdateBlock({9000, 5, 5}, kStone));
  EXPECT_TRUE(system.ModifiedQueue().empty());
  EXPECT_EQ(system.GetBlock({490, 5, 5})->ID, kAir);

  // An edge cell rebuilds the neighbour it touches as well.
  const uint64_t middleBuilds = middle->StartedBuilds(), eastBuilds = east->StartedBuilds();
  EXPECT_TRUE(system.ModifyAndUpdateBlock({15, 5, 5}, kStone));
  EXPECT_EQ(middle->StartedBuilds(), middleBuilds + 1);
  EXPECT_EQ(east->StartedBuilds(), eastBuilds + 1);
  EXPECT_EQ(system.ModifiedQueue().size(), 7u);
  EXPECT_EQ(system.GetBlock({15, 5, 5})->ID, kStone);
  // The same id again: nothing to do.
  EXPECT_FALSE(system.ModifyAndUpdateBlock({15, 5, 5}, kStone));
}

TEST_F(ChunkSystemTest, AnEdgeChangeReportsTheLoadedNeighbourOnly) {
  Publish({0, 0, 0});
  Publish({16, 0, 0});
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 2; }, 2000);
  ChunkEntity* middle = system.GetNearestChunk({0, 0, 0});
  ChunkEntity* east = system.GetNearestChunk({16, 0, 0});
  ASSERT_TRUE(middle && east);
  ChunkEntity::ChunkSet touched;
  middle->ModifyBlocks({{15, 5, 5}}, {kStone}, touched);
  EXPECT_EQ(touched, ChunkEntity::ChunkSet{east});
  middle->ModifyBlocks({{0, 5, 5}}, {kStone}, touched);  // west of it nothing is loaded
  EXPECT_TRUE(touched.empty());
  middle->ModifyBlocks({{7, 5, 7}}, {kStone}, touched);
  EXPECT_TRUE(touched.empty());

  // The plain form collects the chunk and its touched neighbours, and rebuilds nothing.
  ChunkSystem::ChunkSet modified;
  const uint64_t builds = middle->StartedBuilds();
  EXPECT_EQ(system.ModifyBlock({15, 6, 5}, kGlass, modified).size(), 7u);
  EXPECT_EQ(modified, (ChunkSystem::ChunkSet{middle, east}));
  EXPECT_EQ(middle->StartedBuilds(), builds);
  EXPECT_TRUE(system.ModifiedQueue().empty());
}

// A block that, when updated, asks for the cell two steps east to update next.
class RelayBlock : public CubeBlock {
public:
  static constexpr uint32_t kId = 200;
  RelayBlock() : CubeBlock(kId) {}
  std::optional<CellSet> OnModify(Int3 worldPosition, ChunkSet&) override {
    updates.emplace_back(worldPosition.x, static_cast<int>(Engine::Time::frameCount()));
    return CellSet{worldPosition + Int3(2, 0, 0)};
  }
  static inline std::vector<std::pair<int, int>> updates;  // (x, frame)
};

TEST_F(ChunkSystemTest, TheBlockUpdateStepSpreadsOneStepPerFrame) {
  RelayBlock::updates.clear();
  Block::Install(std::make_unique<RelayBlock>());
  Publish({0, 0, 0}, [](ChunkGrid& grid) {
    for (int x = 2; x <= 6; x += 2) grid.Set({x, 5, 5}, RelayBlock::kId);
  });
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return !system.GetActiveChunkPositions().empty(); }, 2000);
  ASSERT_TRUE(system.ModifyAndUpdateBlock({0, 5, 5}, RelayBlock::kId));
  const int frame = static_cast<int>(Engine::Time::frameCount());
  RunFrames(6);
  // Each relay runs in the frame after the one that reported it; x = 8 is air and stops it.
  const std::vector<std::pair<int, int>> expected = {{0, frame + 1}, {2, frame + 2}, {4, frame + 3}, {6, frame + 4}};
  EXPECT_EQ(RelayBlock::updates, expected);
  EXPECT_TRUE(system.ModifiedQueue().empty());
}

TEST_F(ChunkSystemTest, UpdateAllChunksRebuildsOnePerFrameAndRestartsOnlyWhenTold) {
  Publish({0, 0, 0});
  Publish({16, 0, 0});
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 2; }, 2000);
  ChunkEntity* first = system.GetNearestChunk({0, 0, 0});
  ChunkEntity* second = system.GetNearestChunk({16, 0, 0});
  const uint64_t a = first->StartedBuilds(), b = second->StartedBuilds();

  Engine::LogCapture log;
  EnvironmentSystem::GlobalLightLevel.store(7);
  system.UpdateAllChunks(false);
  EXPECT_EQ(log.Count("<color=#00FFFF>光照更新 => 7</color>"), 1);
  EXPECT_EQ(first->StartedBuilds(), a + 1);
  EXPECT_EQ(second->StartedBuilds(), b);
  system.UpdateAllChunks(false);  // one is running: nothing happens
  EXPECT_EQ(log.Count("光照更新"), 1);
  EXPECT_EQ(first->StartedBuilds(), a + 1);

  system.UpdateAllChunks(true);  // restarts from the first chunk
  EXPECT_EQ(log.Count("光照更新"), 2);
  EXPECT_EQ(first->StartedBuilds(), a + 2);
  RunFrames(1);
  EXPECT_EQ(second->StartedBuilds(), b + 1);
  RunFrames(2);
  EXPECT_FALSE(system.IsRebuildingAll());
  EXPECT_EQ(first->StartedBuilds(), a + 2);
  EXPECT_EQ(second->StartedBuilds(), b + 1);
  EnvironmentSystem::GlobalLightLevel.store(EnvironmentSystem::MaxLightLevel);
}

TEST_F(ChunkSystemTest, ThePoolHoldsEveryChunkARadiusKeeps) {
  EXPECT_EQ(ChunkSystem::PoolSizeFor(0), ChunkSystem::MinimumPoolSize);
  EXPECT_EQ(ChunkSystem::PoolSizeFor(5), ChunkSystem::MinimumPoolSize);
  for (int radius = 0; radius <= 16; ++radius) {
    size_t most = 0;
    // Camera positions over one chunk, on and off the block grid, both signs.
    for (float x = -16; x < 16; x += 2.75f)
      for (float z = -16; z < 16; z += 2.75f) {
        const ChunkPlan plan = ChunkPlan::Make({x, 70, z}, {0, 0, 1}, radius, {16, 128, 16});
        most = std::max(most, plan.keep.size());
      }
    EXPECT_GE(ChunkSystem::PoolSizeFor(radius), static_cast<int>(most)) << "radius " << radius;
  }
}

class ChunkSystemRadiusTest : public ChunkTest, public ::testing::WithParamInterface<int> {};

// Every chunk the planner asks for is shown with its build applied, also at radii whose chunks
// outnumber the smallest pool, and again after the camera has moved on.
TEST_P(ChunkSystemRadiusTest, EveryRequestedChunkIsShownBuilt) {
  const int radius = GetParam();
  const Vec3 start(8, 70, 8), moved(-120, 70, 200);
  const Int3 size(16, 128, 16);
  const ChunkPlan first = ChunkPlan::Make(start, {0, 0, 1}, radius, size);
  const ChunkPlan second = ChunkPlan::Make(moved, {0, 0, 1}, radius, size);
  std::set<std::tuple<int, int, int>> published;
  for (const ChunkPlan* plan : {&first, &second})
    for (const Int3 p : plan->candidates)
      if (published.emplace(p.x, p.y, p.z).second) Publish(p);
  ChunkSystem& system = LoadScene(true, true, start, [radius](Engine::Scene& scene) {
    scene.CreateGameObject("QubWorld")->AddComponent<QubWorld>()->RenderDistance = radius;
  });
  const auto allShownBuilt = [&system](const ChunkPlan& plan) {
    for (const Int3 p : plan.candidates) {
      const ChunkEntity* chunk = system.GetNearestChunk(p);
      if (chunk == nullptr || chunk->AppliedBuilds() == 0 || !chunk->gameObject()->activeSelf()) return false;
    }
    return true;
  };
  RunUntil([&] { return allShownBuilt(first); }, 6000);
  EXPECT_TRUE(allShownBuilt(first)) << system.GetActiveChunkPositions().size() << " shown";

  Engine::GameObject::Find("Main Camera")->transform()->SetPosition(moved);
  RunUntil([&] { return allShownBuilt(second); }, 6000);
  EXPECT_TRUE(allShownBuilt(second)) << system.GetActiveChunkPositions().size() << " shown";
  for (const Int3 p : system.GetActiveChunkPositions()) EXPECT_EQ(second.keep.count(p), 1u) << p.x << ", " << p.z;
  EXPECT_EQ(static_cast<int>(system.GetActiveChunkPositions().size()) + system.PooledCount(), system.PoolSize());
}

INSTANTIATE_TEST_SUITE_P(Radii, ChunkSystemRadiusTest, ::testing::Values(3, 8, 12, 16));

// With the generator as its source the system starts it, waits for its first pass and shows
// what it generated round the saved position.
TEST_F(ChunkSystemTest, InitializeStartsTheGeneratorAndShowsItsChunks) {
  ChunkSystem& system = StartOnTheGenerator();
  ChunkPreloadData* generator = system.chunkPreloadData.Get();
  // Headless frames keep pace with real time, and a sanitizer build generates slowly.
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 30; }, 30000);
  ASSERT_GE(system.GetActiveChunkPositions().size(), 30u);
  EXPECT_EQ(system.WorldData(), generator->WorldData().get());
  for (const Int3 p : system.GetActiveChunkPositions()) ASSERT_TRUE(generator->WorldData()->Contains(p));
  ChunkEntity* chunk = system.GetNearestChunk({0, 0, 0});
  ASSERT_NE(chunk, nullptr);
  for (const Int3 cell : {Int3(0, 0, 0), Int3(3, 40, 5), Int3(15, 127, 15)}) {
    EXPECT_EQ(chunk->GetBlock(cell)->ID, generator->WorldData()->GetBlock({0, 0, 0}, cell));
  }
}

// Start-up waits for its chunks one frame each: the first loads in the very frame planning
// starts (the generator's first pass done), and one more in every frame after it.
TEST_F(ChunkSystemTest, ChunksLoadOneAFrameFromTheFramePlanningStarts) {
  ChunkSystem& system = StartOnTheGenerator();
  RunUntil([&] { return system.IsPlanning(); }, 30000);
  std::vector<std::size_t> shown = {system.GetActiveChunkPositions().size()};
  for (int frame = 1; frame < 10; ++frame) {
    RunFrames(1);
    shown.push_back(system.GetActiveChunkPositions().size());
  }
  EXPECT_EQ(shown, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Ending the scene while builds run and the planner plans frees nothing still in use (the
// sanitizer builds catch it otherwise).
TEST_F(ChunkSystemTest, TheSceneCanEndWhileBuildsAndThePlannerRun) {
  PublishSquare(*this, 3, [this](Int3 p) {
    Publish(p, [](ChunkGrid& grid) {
      for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
          for (int y = 0; y < 40; ++y) grid.Set({x, y, z}, (x + y + z) % 5 == 0 ? kGlass : kStone);
    });
  });
  ChunkSystem& system = LoadScene(true, true, {8, 70, 8});
  RunUntil([&] { return system.GetActiveChunkPositions().size() >= 5; }, 2000);
  system.UpdateAllChunks(true);
  system.ModifyAndUpdateBlock({3, 50, 3}, kStone);
  Engine::SceneManager::RegisterScene(1, "Empty", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene(1);
  RunFrames(3);
  EXPECT_EQ(Engine::GameObject::Find("ChunkSystem"), nullptr);
}

}  // namespace
}  // namespace Qub
