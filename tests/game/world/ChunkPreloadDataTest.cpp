#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

// Waits on the test thread (not frames) for a generator's thread to get somewhere.
template <class F>
bool WaitFor(F&& done, int seconds = 20) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(ChunkPreloadDataRingTest, FirstPassCountsAtACornerAndAtACentre) {
  struct Case {
    Vec3 camera;
    size_t count;
  };
  for (const Case& c : {Case{{0, 60, 0}, 69}, Case{{8, 60, 8}, 80}, Case{{-32, 60, 48}, 69},
                        Case{{-24, 60, 40}, 80}}) {
    const auto needed = ChunkPreloadData::NeededPositions(c.camera, 5);
    EXPECT_EQ(needed.size(), c.count) << c.camera.x << ", " << c.camera.z;
    for (const Int3& p : needed) {
      const float dx = p.x - c.camera.x, dz = p.z - c.camera.z;
      EXPECT_LT(dx * dx + dz * dz, 80.0f * 80.0f);
    }
  }
}

TEST(ChunkPreloadDataRingTest, RowOrderOnOneLayerWhateverTheCameraHeight) {
  for (const float y : {60.0f, 300.0f, -500.0f}) {
    const auto needed = ChunkPreloadData::NeededPositions({8, y, 8}, 2);
    ASSERT_FALSE(needed.empty());
    EXPECT_TRUE(std::is_sorted(needed.begin(), needed.end(), [](Int3 a, Int3 b) {
      return a.x != b.x ? a.x < b.x : a.z < b.z;
    }));
    for (const Int3& p : needed) EXPECT_EQ(p.y, 0);
  }
}

TEST(ChunkPreloadDataRingTest, ConvertTruncatesTowardZero) {
  EXPECT_EQ(ChunkPreloadData::ConvertToChunkPosition({17, 130, 31}), Int3(16, 128, 16));
  EXPECT_EQ(ChunkPreloadData::ConvertToChunkPosition({-5, -1, -17}), Int3(0, 0, -16));
}

class ChunkPreloadDataThreadTest : public Testing::GameTest {
protected:
  // A scene with a loaded world save, a world object and the generator on its own object.
  ChunkPreloadData& LoadScene(int renderDistance, int preLoadZoom, Vec3 savePos) {
    Engine::SceneManager::RegisterScene(0, "Generation", [](Engine::Scene& scene) {
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
      scene.CreateGameObject("World")->AddComponent<QubWorld>();
      scene.CreateGameObject("Generator")->AddComponent<ChunkPreloadData>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Gen";
    SaveDataManager::Instance()->Initialize();
    SaveDataManager::Instance()->LoadPlayerData()->savePos = Int3(savePos);
    QubWorld::Instance()->RenderDistance = renderDistance;
    QubWorld::ResetRandom(1);
    auto* generator = FindGenerator();
    generator->preLoadZoom = preLoadZoom;
    generator->Initialize();
    return *generator;
  }
  static ChunkPreloadData* FindGenerator() {
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (auto* g = root->template GetComponent<ChunkPreloadData>()) return g;
    return nullptr;
  }
};

TEST_F(ChunkPreloadDataThreadTest, FirstPassPublishesTheWholeAreaBeforeIsInit) {
  ChunkPreloadData& generator = LoadScene(5, 0, {0, 80, 0});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  EXPECT_EQ(generator.worldDataMap.Count(), 69u);
  // Every generated chunk got a save record, changed or not.
  std::lock_guard lock(SaveDataManager::Instance()->SaveLock());
  EXPECT_EQ(SaveDataManager::Instance()->saveAllData.chunkSaveData.size(), 69u);
}

TEST_F(ChunkPreloadDataThreadTest, ThreadEndsOnceTheWorldObjectIsGone) {
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  Engine::Destroy(QubWorld::Instance()->gameObject());
  RunFrames(1);
  EXPECT_TRUE(WaitFor([&] { return !generator.IsGenerating(); }));
}

TEST_F(ChunkPreloadDataThreadTest, UnloadingTheSceneMidPassStopsTheThreadFirst) {
  ChunkPreloadData& generator = LoadScene(8, 1, {8, 80, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.worldDataMap.Count() > 3; }));
  // The save manager goes first (root order) while the pass is still running.
  Engine::SceneManager::RegisterScene(1, "Empty", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene(1);
  RunFrames(1);
  EXPECT_EQ(SaveDataManager::Instance(), nullptr);
}

TEST_F(ChunkPreloadDataThreadTest, TracksTheMainCameraOnceInitialised) {
  ChunkPreloadData& generator = LoadScene(1, 0, {8, 80, 8});
  auto* eye = Engine::SceneManager::GetActiveScene().CreateGameObject("Camera");
  eye->SetTag(Engine::Camera::kMainCameraTag);
  eye->AddComponent<Engine::Camera>();
  eye->transform()->SetPosition({200, 70, 8});
  ASSERT_TRUE(WaitFor([&] { return generator.isInit.load(); }));
  EXPECT_FALSE(generator.worldDataMap.Contains({192, 0, 0}));
  EXPECT_TRUE(WaitFor([&] {
    RunFrames(1);
    return generator.worldDataMap.Contains({192, 0, 0});
  }));
  EXPECT_EQ(generator.cameraPosition.load(), Vec3(200, 70, 8));
}

}  // namespace
}  // namespace Qub
