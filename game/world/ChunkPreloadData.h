#pragma once
// The terrain generator of the game scene: a background thread fills the chunk-data map ring by
// ring around the camera, ahead of the chunk system that displays the grids.
//
// Threads. The generation thread is a job owner: its working state (the installed biome list,
// the column maps, the structure blocks waiting for their chunk, the flushed keys, the failures
// already logged) is private and touched only by it once Initialize has started it; before that,
// and whenever no generation runs, the main thread may drive it directly (AddMapDate). What
// crosses threads is small and named:
//   - in: cameraPosition and the render distance (atomics the main thread writes each frame);
//   - out: grids published in the chunk-data map, shared with the chunk system (any thread
//     reads it), isInit once the first pass is done, and save records in the world's
//     ChunkRecordStore, which the save manager shares.
// Each pass the thread lists the needed chunk positions in ring order (x ring outer, z inner),
// sleeps 16 ms, then generates every needed position that still has no grid and sets isInit.
// The thread ends at the start of the pass after the world object is gone, and destroying this
// component stops and joins it. In serial mode (--serial) no thread starts: LateUpdate runs one
// pass per frame.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tasks/WorkerThread.h"
#include "game/core/ChunkRecordStore.h"
#include "game/data/ChunkSaveDate.h"
#include "game/data/Int3Less.h"
#include "game/world/AtomicVec3.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkGrid.h"
#include "game/world/ColumnMap.h"
#include "game/world/biome/BiomeAttributes.h"
#include "game/world/biome/BiomeColumns.h"
#include "game/world/structure/IStructure.h"

namespace Qub {

class ChunkPreloadData : public Engine::Component {
public:
  using Structures = std::vector<std::shared_ptr<IStructure>>;
  using WaitingBlocks = std::map<Engine::Int3, StructureBlocks, Int3Less>;

  // Rings generated beyond the render distance (scene setting). Any thread.
  std::atomic<int32_t> preLoadZoom{1};
  // The camera position the generation thread works around. Written by the main thread.
  AtomicVec3 cameraPosition;
  // True once the first generation pass has finished. Any thread.
  std::atomic<bool> isInit{false};

  // A generator with the four default structures.
  ChunkPreloadData();
  // Stops and joins the generation thread if it still runs.
  ~ChunkPreloadData() override;

  // The structures tried during generation, in this order (candies, gift, oak tree, well unless
  // changed). Main thread, while no generation runs.
  void SetStructures(Structures list);
  // The biome list, index = biome id, installed at once as the list of the column and block
  // functions (Biome::Create). Without one, Initialize loads the biome assets (a flat stand-in
  // when none load). Main thread, while no generation runs.
  void SetBiomes(std::vector<BiomeAttributes> list);

  // cameraPosition = the saved player position; starts the generation thread (once; later calls
  // only log). Save records go to the store of the save manager registered now. Main thread.
  void Initialize();

  // The column function: biome id and height of world column (x, z) from the installed list.
  // Throws std::runtime_error when no list is installed. Any thread once one is.
  ColumnBiome GetBiomeHeight(int32_t x, int32_t z) const;

  // Generates the chunk at position (a chunk position), lays its saved changes and structures
  // over it, flushes waiting structure blocks into the save records of generated chunks, saves
  // its record and publishes the grid. Throws std::exception on unusable biome data (nothing is
  // published then). Generation thread, or the main thread while no generation runs.
  void AddMapDate(Engine::Int3 position);

  // Places the structures into a new grid: entries inside the chunk go into grid and record
  // (saved changes win), the rest waits for its chunk. Same thread as AddMapDate.
  void GenerateStructures(Engine::Int3 chunkPos, ChunkGrid& blocks, ChunkSaveDate& chunkSaveDate);

  // The chunk-data map: chunk position -> block-id grid, shared with its readers. Any thread.
  const std::shared_ptr<ChunkDataMap>& WorldData() const { return worldDataMap; }

  // The generator's working state, for tests and tools. Main thread, while no generation runs.
  // Column -> biome id and column -> height of every generated column.
  const ColumnMap& BiomeDataMap() const { return biomeDataMap; }
  const ColumnMap& HeightMap() const { return heightMap; }
  // Structure blocks waiting for the chunk that contains them, in insertion order (local
  // position -> id).
  const WaitingBlocks& StructureDataMap() const { return structureDataMap; }
  // Chunk positions whose waiting structure blocks went into their save records, in order.
  const std::vector<Engine::Int3>& Keys() const { return keys; }

  // Each axis divided by the chunk size truncated toward zero, times the size. Any thread.
  static Engine::Int3 ConvertToChunkPosition(Engine::Int3 position);
  // The chunk positions one pass around camera needs with `rings` rings, in generation order
  // (x ring outer, z inner), on layer 0 only (the world is one chunk tall). Any thread.
  static std::vector<Engine::Int3> NeededPositions(Engine::Vec3 camera, int32_t rings);

  // Stops the generation and waits for the thread; generated grids stay. Main thread.
  void StopGeneration();
  // Whether generation goes on (it ends by itself once the world object is gone). Any thread.
  bool IsGenerating() const;

protected:
  // Takes the registered save manager's record store, for AddMapDate called before Initialize.
  void Awake() override;
  // Tracks the main camera once isInit holds and copies the render distance.
  void LateUpdate() override;
  void OnDestroy() override;

private:
  // The passes, each after a 16 ms sleep; returns when a stop is requested or the world is gone.
  void GenerateUntilStopped(Engine::WorkerThread& thread);
  // One pass: generates every needed position that has no grid yet (unless a stop comes), then
  // sets isInit.
  void GenerateMissing(const std::vector<Engine::Int3>& needed);
  int32_t Rings() const;
  // Packs the grids and column maps far from camera that were not used since the last call;
  // at most once a second.
  void CompactColdData(Engine::Vec3 camera, int32_t rings);
  // AddMapDate that logs a failure (once per chunk) instead of throwing.
  void TryAddMapDate(Engine::Int3 position);
  ChunkSaveDate LoadRecord(Engine::Int3 position) const;
  void SaveRecord(const ChunkSaveDate& record);
  void FlushWaitingStructures();

  // Settings, main thread until generation starts.
  Structures structures;
  std::vector<BiomeAttributes> biomes;
  std::atomic<int32_t> renderDistance{5};
  bool started = false;
  // What bounds the generation: the world object, or this component without one.
  Engine::LifetimeWatch worldWatch;
  // Serial mode: LateUpdate runs a pass each frame; no generation thread runs.
  bool generateInFrame = false;

  // Shared: grids out to every reader; records in and out through the world's store (null:
  // records are empty and kept nowhere).
  const std::shared_ptr<ChunkDataMap> worldDataMap = std::make_shared<ChunkDataMap>();
  std::shared_ptr<ChunkRecordStore> records;

  // Working state of the generation (the main thread's while none runs).
  std::shared_ptr<const std::vector<BiomeAttributes>> biomeList;
  ColumnMap biomeDataMap;
  ColumnMap heightMap;
  WaitingBlocks structureDataMap;
  std::vector<Engine::Int3> keys;
  std::set<Engine::Int3, Int3Less> failedChunks;  // failures already logged
  std::chrono::steady_clock::time_point lastCompaction;

  // Last, so the thread stops before the members it uses go.
  Engine::WorkerThread generation{"qub-generate"};
};

}  // namespace Qub
