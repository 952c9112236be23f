#pragma once
// Streams chunks round the camera and is the world's block interface: which block is at any
// generated position, block changes with their rebuilds, and the per-frame block-update step.
//
// Threads (with --serial the generation and planning passes run inside LateUpdate instead):
//
//   generation thread    ChunkPreloadData: grids ring by ring  --publish-->  ChunkDataMap
//   (WorkerThread)         reads the camera (atomic), writes save records through ChunkRecordStore
//   planning thread      ChunkPlan round the camera pose (copied under cameraLock)
//   (WorkerThread)         --loadQueue / unloadQueue under shouldRenderLock-->  main thread
//   main thread          LateUpdate: block updates, one load, all unloads, then wakes the planner
//   worker pool          ChunkBuild jobs: copied cells in, mesh data out, applied on the main thread
//
// The planner makes one plan per frame: it waits on its WorkerThread's condition until the main
// thread has taken its step. GetBlock reads the chunk-data map and may be called from any
// thread. Destroying the component stops the planning thread and waits for running builds
// before anything is freed.
//
// Everything else is main-thread only.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/WorkerThread.h"
#include "game/blocks/Block.h"
#include "game/data/Int3Less.h"
#include "game/world/ChunkPlan.h"
#include "game/world/EnvironmentSystem.h"

namespace Engine {
class Material;
}

namespace Qub {

class ChunkDataMap;
class ChunkEntity;
class ChunkPreloadData;

class ChunkSystem : public Engine::Component {
public:
  using CellSet = Block::CellSet;
  using ChunkSet = Block::ChunkSet;

  // The fewest chunk objects the pool holds, enough for the default radius and then some.
  static constexpr int MinimumPoolSize = 200;
  // Chunk objects enough for every chunk a radius of renderDistance keeps shown: those closer
  // than renderDistance chunks to the camera. Any thread.
  static int PoolSizeFor(int renderDistance);

  // Scene settings. The template makes one chunk object with a ChunkEntity (the default does
  // just that); Size must be the chunk-data grid's size; the materials may be null (headless).
  Engine::Template chunkTemplate;
  Engine::Int3 Size{16, 128, 16};
  std::shared_ptr<Engine::Material> chunkOpaqueMaterial, chunkWaterMaterial, chunkFoliageMaterial;

  ChunkSystem();
  ~ChunkSystem() override;

  // The generator (scene reference): Initialize starts it and reads its chunk-data map.
  Engine::Handle<ChunkPreloadData> chunkPreloadData;

  // A chunk-data map to read instead of the generator's (tests, tools). Set before Initialize.
  void SetWorldData(std::shared_ptr<ChunkDataMap> data) { worldDataMap = std::move(data); }
  // The chunk-data map (shared with the generator), or null before there is one. Any thread
  // once Initialize has run.
  ChunkDataMap* WorldData() const { return worldDataMap.get(); }

  // Fills the pool, starts the generator and waits for its first pass, takes the camera
  // position from the saved player position and starts the planning thread; returns at once
  // (the rest resumes across frames).
  void Initialize();

  // The chunk position containing worldPos (floor division on every axis). Any thread.
  Engine::Int3 GetNearestChunkPos(Engine::Int3 worldPos) const;
  // The loaded chunk containing worldPos, or null; owned by the system.
  ChunkEntity* GetNearestChunk(Engine::Int3 worldPos) const;
  // Truncating division by Size, times Size, on every axis (centres the planning ring). Any thread.
  Engine::Int3 ConvertToChunkPosition(Engine::Int3 position) const;
  // The block at worldPos from the chunk-data map; air where no chunk was generated. Owned by
  // the registry. Any thread.
  Block* GetBlock(Engine::Int3 worldPos) const;
  // The model object of the object block at worldPos (a child of its loaded chunk), or null.
  // Main thread.
  Engine::GameObject* GetModelObject(Engine::Int3 worldPos) const;
  // Positions of the loaded chunks.
  std::vector<Engine::Int3> GetActiveChunkPositions() const;
  // Whether the chunk holding worldPos has been generated (GetBlock answers air where not).
  // Any thread.
  bool IsGenerated(Engine::Int3 worldPos) const;
  // Whether planning has started (the generator's first pass is done), on its thread or, with
  // --serial, in the frame. Main thread.
  bool IsPlanning() const { return planInFrame || planner.IsRunning(); }
  // How many chunks the plan for the camera's current position shows once they are loaded:
  // the ring positions both kept and requested (fewer than 30 at render distances below 4).
  // Main thread.
  int ShowableChunks();
  // Loaded chunks whose newest build is still running.
  int BuildingCount() const;
  // Chunk objects waiting in the pool.
  int PooledCount() const { return static_cast<int>(entityPool.size()); }
  // Chunk objects the pool was filled with (0 before Initialize).
  int PoolSize() const { return poolSize; }

  // Changes blocks in loaded chunks without rebuilding or queueing updates; modifiedChunks (not
  // cleared) gets every chunk that changed and its touched neighbours. Returns the cells for
  // the block-update step. Positions in chunks that are not loaded are ignored.
  CellSet ModifyBlock(Engine::Int3 position, uint32_t newBlock, ChunkSet& modifiedChunks);
  CellSet ModifyBlock(const std::vector<Engine::Int3>& positions, const std::vector<uint32_t>& newBlocks,
                      ChunkSet& modifiedChunks);
  // Changes blocks in loaded chunks, rebuilds them and their touched neighbours, and queues the
  // cells for the next block-update step. True when any chunk is rebuilt.
  bool ModifyAndUpdateBlock(Engine::Int3 position, uint32_t newBlock);
  bool ModifyAndUpdateBlock(const std::vector<Engine::Int3>& positions, const std::vector<uint32_t>& blocks);
  // Rebuilds every loaded chunk, one per frame, logging "光照更新 => {level}". A running rebuild
  // is kept unless directly, which restarts it from the first chunk.
  void UpdateAllChunks(bool directly);
  // Whether the rebuild of all chunks is running.
  bool IsRebuildingAll() const { return !rebuildRoutine.IsDone(); }

  // The sky light level (0..15) a build's light pass uses: the environment's. Any thread.
  static uint8_t GlobalLightLevel() { return EnvironmentSystem::GlobalLightLevel.load(); }

  // Cells waiting for the next block-update step.
  const CellSet& ModifiedQueue() const { return modifiedQueue; }

protected:
  // The per-frame step; see the file comment.
  void LateUpdate() override;
  // Stops the planning thread and waits for running builds.
  void OnDestroy() override;

private:
  Engine::Task<void> InitializeRoutine();
  Engine::Task<void> RebuildRoutine();
  void CreatePool();
  // Starts planning: on the planning thread, or inside the frame in serial mode.
  void StartPlanning();
  void StopPlanning();
  void PlanningLoop(Engine::WorkerThread& thread);
  // The plan for the camera pose last copied. Planning thread (main thread in serial mode).
  ChunkPlan MakePlan();
  // Queues the plan's unloads and loads under shouldRenderLock. Same thread as MakePlan.
  void HandOver(const ChunkPlan& plan);
  void BlockUpdateStep();
  void LoadOne();
  void UnloadAll();
  // The distinct loaded chunks holding positions, in order of first appearance.
  std::vector<ChunkEntity*> LoadedChunksOf(const std::vector<Engine::Int3>& positions) const;

  std::shared_ptr<ChunkDataMap> worldDataMap;

  std::deque<ChunkEntity*> entityPool;
  int poolSize = 0;
  bool poolEmptyWarned = false;
  CellSet modifiedQueue;
  Engine::TaskHandle initializeRoutine;
  Engine::TaskHandle rebuildRoutine;

  // Guarded by shouldRenderLock: the planner's hand-over and the loaded chunks.
  std::mutex shouldRenderLock;
  std::deque<Engine::Int3> loadQueue;
  std::deque<Engine::Int3> unloadQueue;
  std::map<Engine::Int3, ChunkEntity*, Int3Less> map;
  // Set by the planner when it hands a plan over, cleared by the main thread after its step.
  // Guarded by planner.Mutex().
  bool handOverPending = false;

  // Written by the main thread each frame, read by the planner.
  std::mutex cameraLock;
  Engine::Vec3 cameraPosition{0, 0, 0};
  Engine::Vec3 cameraForward{0, 0, 1};

  // Copied from the world when Initialize runs (the pool is sized from the radius).
  int renderDistance = 5;
  int maximumLoadQueueSize = 10;
  // Planned loads not yet handed over, kept from plan to plan. Planning thread.
  std::deque<Engine::Int3> pending;
  // Serial mode: LateUpdate plans on the main thread; no planning thread runs.
  bool planInFrame = false;
  Engine::WorkerThread planner{"qub-plan"};
};

}  // namespace Qub
