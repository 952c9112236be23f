#pragma once
// A game scene with a world save and a chunk system over a chunk-data map the test fills, on a
// block registry of a few rows: stone, glass, leaves, water, weeds (a plant), torch (an object
// block) and air.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/Block.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "tests/game/GameTestSupport.h"

namespace Qub::Testing {

constexpr uint32_t kStone = 3, kGlass = 33, kTorch = 35, kLeaves = 128, kWeeds = 150, kWater = 254,
                   kAir = 255;

class ChunkTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Block::ClearRegistry();
    tables.AddBlock(kAir, "Air");
    tables.AddBlock(kStone, "Stone", 1);
    tables.AddBlock(kGlass, "Glass");
    tables.AddBlock(kLeaves, "LeavesOak", 1);
    tables.AddBlock(kWater, "Water");
    tables.AddBlock(kWeeds, "Weeds", 0, 0, true);
    tables.AddBlock(kTorch, "Torch", 0, 14);
    Block::FillRegistry(tables);
  }
  void TearDown() override {
    GameTest::TearDown();
    Engine::WorkerPool::WaitIdle();
    Block::ClearRegistry();
  }

  // Publishes a grid at chunkPos filled by fill(grid) (all air before).
  void Publish(Engine::Int3 chunkPos, const std::function<void(ChunkGrid&)>& fill = {}) {
    auto grid = std::make_unique<ChunkGrid>();
    if (fill) fill(*grid);
    world.Publish(chunkPos, std::move(grid));
  }

  // Loads a scene with a world save and a chunk system on `world`; with a camera, a main
  // camera at cameraAt looking along +z. Initialize starts the pool and the planner.
  // more adds objects of the test's own first.
  ChunkSystem& LoadScene(bool initialize = true, bool camera = false, Engine::Vec3 cameraAt = {8, 70, 8},
                         std::function<void(Engine::Scene&)> more = {}) {
    Engine::SceneManager::RegisterScene(0, "Chunks", [this, camera, cameraAt, more](Engine::Scene& scene) {
      if (more) more(scene);
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
      scene.CreateGameObject("ChunkSystem")->AddComponent<ChunkSystem>()->SetWorldData(worldData);
      if (camera) {
        Engine::GameObject* eye = scene.CreateGameObject("Main Camera");
        eye->SetTag(Engine::Camera::kMainCameraTag);
        eye->AddComponent<Engine::Camera>();
        eye->transform()->SetPosition(cameraAt);
      }
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    SaveDataManager::Instance()->Initialize();
    ChunkSystem* system = Engine::GameObject::Find("ChunkSystem")->GetComponent<ChunkSystem>();
    if (initialize) system->Initialize();
    return *system;
  }

  // A chunk object of system's, not in its pool, initialised at chunkPos (which must be
  // published).
  ChunkEntity& MakeChunk(ChunkSystem& system, Engine::Int3 chunkPos) {
    Engine::GameObject* object = Engine::GameObject::Create("Chunk", system.transform());
    auto* chunk = object->AddComponent<ChunkEntity>();
    chunk->SetSystem(&system);
    EXPECT_TRUE(chunk->Initialize(chunkPos, system.Size));
    return *chunk;
  }

  // Builds chunk and runs frames until the build is shown.
  void Build(ChunkEntity& chunk) {
    const uint64_t applied = chunk.AppliedBuilds();
    chunk.BuildMesh();
    RunUntil([&] { return chunk.AppliedBuilds() > applied; }, 600);
    ASSERT_GT(chunk.AppliedBuilds(), applied);
  }

  static Engine::GameObject* Child(const ChunkEntity& chunk, std::string_view name) {
    Engine::Transform* found = chunk.transform()->Find(name);
    return found ? found->gameObject() : nullptr;
  }
  // Vertex count of a sub-mesh child, or -1 when the child does not exist.
  static int Vertices(const ChunkEntity& chunk, std::string_view name);

  MemoryBlockTables tables;
  // The chunk-data map the test fills, shared with the chunk system.
  std::shared_ptr<ChunkDataMap> worldData = std::make_shared<ChunkDataMap>();
  ChunkDataMap& world = *worldData;
};

inline int ChunkTest::Vertices(const ChunkEntity& chunk, std::string_view name) {
  Engine::GameObject* child = Child(chunk, name);
  if (child == nullptr) return -1;
  auto* filter = child->GetComponent<Engine::MeshFilter>();
  return filter && filter->GetMesh() ? filter->GetMesh()->GetVertexCount() : -1;
}

}  // namespace Qub::Testing
