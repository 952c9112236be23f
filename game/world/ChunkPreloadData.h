#pragma once
// The terrain generator of the game scene: a background thread fills the chunk-data map ring by
// ring around the camera, ahead of the chunk system that displays the grids.
//
// Threads. Initialize (main thread) starts the generation thread. Each pass the thread reads
// cameraPosition (written by the main thread every frame), lists the needed chunk positions in
// ring order (x ring outer, z inner), sleeps 16 ms, then generates every needed position that
// still has no grid and sets isInit. The thread alone writes the column maps, the waiting
// structure blocks and `keys`; it publishes grids in worldDataMap, which any thread may read.
// Save records go through SaveDataManager, which serialises them under its save lock. The
// render distance is copied from the world object on the main thread, so the thread never
// reads scene objects. The thread ends at the start of the pass after the world object is
// gone; destroying this component, or the save manager it writes to, stops and joins it first.
// In serial mode (--serial) no thread starts: LateUpdate runs one pass per frame.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/tasks/WorkerThread.h"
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

class SaveDataManager;

class ChunkPreloadData : public Engine::Component {
public:
  // Structures tried during generation, in this order (candies, gift, oak tree, well unless
  // changed). Set before Initialize; the generation thread uses them afterwards.
  std::vector<std::shared_ptr<IStructure>> structures;
  // The biome list, index = biome id (scene setting); Initialize loads the biome assets when
  // it is empty (a flat stand-in when none load). Main thread, before Initialize.
  std::vector<BiomeAttributes> biomes;
  // The working copy of biomes the column and block functions use, made by InstallBiomes.
  std::shared_ptr<const std::vector<BiomeAttributes>> biomeList;
  // Column -> biome id and column -> height of every generated column. Generation thread once
  // started.
  ColumnMap biomeDataMap;
  ColumnMap heightMap;
  // The chunk-data map: chunk position -> block-id grid. Any thread may read it.
  ChunkDataMap worldDataMap;
  // Structure blocks waiting for the chunk that contains them, in insertion order (local
  // position -> id). Generation thread once started.
  std::map<Engine::Int3, StructureBlocks, Int3Less> structureDataMap;
  // Rings generated beyond the render distance (scene setting). Any thread.
  std::atomic<int32_t> preLoadZoom{1};
  // The camera position the generation thread works around. Written by the main thread.
  AtomicVec3 cameraPosition;
  // True once the first generation pass has finished. Any thread.
  std::atomic<bool> isInit{false};
  // Chunk positions whose waiting structure blocks went into their save records; grows during
  // play. Generation thread once started.
  std::vector<Engine::Int3> keys;

  // A generator with the four default structures.
  ChunkPreloadData();
  // Stops and joins the generation thread if it still runs.
  ~ChunkPreloadData() override;

  // cameraPosition = the saved player position; starts the generation thread (once; later calls
  // only log). The save manager and world object are those registered now. Main thread.
  void Initialize();

  // Copies biomes into biomeList and installs it as the biome list of Biome::Create. Main
  // thread, while no generation runs (Initialize calls it).
  void InstallBiomes();
  // The column function: biome id and height of world column (x, z) from biomeList. Throws
  // std::runtime_error when the list is empty. Any thread once biomeList is installed.
  ColumnBiome GetBiomeHeight(int32_t x, int32_t z) const;

  // Generates the chunk at position (a chunk position), lays its saved changes and structures
  // over it, flushes waiting structure blocks into the save records of generated chunks, saves
  // its record and publishes the grid. Throws std::exception on unusable biome data (nothing is
  // published then). Generation thread, or any single thread while the thread is not running.
  void AddMapDate(Engine::Int3 position);

  // Places the structures into a new grid: entries inside the chunk go into grid and record
  // (saved changes win), the rest waits in structureDataMap for its chunk. Same thread as
  // AddMapDate.
  void GenerateStructures(Engine::Int3 chunkPos, ChunkGrid& blocks, ChunkSaveDate& chunkSaveDate);

  // Each axis divided by the chunk size truncated toward zero, times the size. Any thread.
  static Engine::Int3 ConvertToChunkPosition(Engine::Int3 position);
  // The chunk positions one pass around camera needs with `rings` rings, in generation order
  // (x ring outer, z inner), on layer 0 only (the world is one chunk tall). Any thread.
  static std::vector<Engine::Int3> NeededPositions(Engine::Vec3 camera, int32_t rings);

  // Stops the generation thread and waits for it; generated grids stay. Main thread.
  void StopGeneration();
  // Whether generation goes on (it ends by itself once the world object is gone). Any thread.
  bool IsGenerating() const;

protected:
  // Takes the registered save manager, for AddMapDate called before Initialize.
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
  // AddMapDate that logs a failure (once per chunk) instead of throwing.
  void TryAddMapDate(Engine::Int3 position);
  ChunkSaveDate LoadRecord(Engine::Int3 position);
  void SaveRecord(const ChunkSaveDate& record);
  void FlushWaitingStructures();

  bool started = false;
  // What bounds the generation: the world object, or this component without one.
  Engine::LifetimeWatch worldWatch;
  // Serial mode: LateUpdate runs a pass each frame; no generation thread runs.
  bool generateInFrame = false;
  std::atomic<int32_t> renderDistance{5};
  SaveDataManager* saveManager = nullptr;  // null: records are empty and kept nowhere
  std::set<Engine::Int3, Int3Less> failedChunks;  // generation thread: failures already logged
  // Last, so the thread stops before the members it uses go.
  Engine::WorkerThread generation{"qub-generate"};
};

}  // namespace Qub
