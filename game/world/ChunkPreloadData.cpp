/*
 * Generates the chunk grids round the camera, on its own thread or, when the worker pool is
 * serial, inside LateUpdate. A pass lists the needed positions, builds the ones the world map
 * lacks and then packs data that has gone cold. Building a chunk lays the saved changes over the
 * biome terrain, adds structures, stores the save record and publishes the grid last. The main
 * thread steers the passes only through the atomic camera position and render distance. Structure
 * blocks that fall into other chunks wait in structureDataMap until their chunk is in the map,
 * then go into its save record.
 */
#include "game/world/ChunkPreloadData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "engine/core/Allocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tasks/WorkerPool.h"
#include "game/core/SaveDataManager.h"
#include "game/blocks/Int3Hash.h"
#include "game/world/Noise.h"
#include "game/world/biome/Biome.h"
#include "game/world/biome/CaveNoise.h"
#include "game/world/biome/UndergroundColumn.h"
#include "game/world/biome/NormalBiome.h"
#include "game/world/structure/AnchorMap.h"
#include "game/world/structure/StructureDraws.h"
#include "game/world/structure/Structure_Candies.h"
#include "game/world/structure/Structure_Gift.h"
#include "game/world/structure/Structure_Oak_Tree.h"
#include "game/world/structure/Structure_Well.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkPreloadDataLog = Lumo::GameLog("ChunkPreloadData");

}  // namespace

namespace Qub {

namespace {

constexpr int SizeX = ChunkGrid::SizeX, SizeY = ChunkGrid::SizeY, SizeZ = ChunkGrid::SizeZ;
// AddMapDate skips the air above the terrain without writing it, so the biome's air id must equal
// the fill value of a new grid.
static_assert(NormalBiome::Air == 255, "a new ChunkGrid holds 255 in every cell");

// Finds the noise by offset and scale only; the threshold is passed to TestColumn, so rules that
// differ just there share one CaveNoise. The reference stays valid while the list grows, because
// the list holds pointers.
const CaveNoise& CavesFor(std::vector<std::unique_ptr<CaveNoise>>& made, Engine::Int3 chunkPos, const Lode& rule) {
  for (const auto& caves : made)
    if (caves->Serves(rule.noiseOffset, rule.scale)) return *caves;
  made.push_back(std::make_unique<CaveNoise>(chunkPos, rule.noiseOffset, rule.scale));
  return *made.back();
}

std::string Text(Engine::Int3 p) { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }

}  // namespace

ChunkPreloadData::ChunkPreloadData()
    : structures{std::make_shared<Structure_Candies>(), std::make_shared<Structure_Gift>(),
                 std::make_shared<Structure_Oak_Tree>(), std::make_shared<Structure_Well>()} {}

// The generation thread works on this object's members, so it is stopped before they are
// destroyed.
ChunkPreloadData::~ChunkPreloadData() { StopGeneration(); }

// Sets up all that a pass reads (records, biomes, camera position, render distance, world watch)
// before the thread starts, so the thread finds it complete. A second call only logs a warning.
void ChunkPreloadData::Initialize() {
  if (started) {
    ChunkPreloadDataLog.Warn("Initialize called again; the generator already runs");
    return;
  }
  started = true;
  if (SaveDataManager* saveManager = SaveDataManager::Instance()) {
    records = saveManager->ChunkRecords();
    // The first pass is centred on the saved player position; LateUpdate moves on to the camera
    // once that pass is done.
    if (const PlayerData* player = saveManager->LoadPlayerData())
      cameraPosition.store(Engine::Vec3(player->savePos));
  } else {
    records.reset();
    ChunkPreloadDataLog.Warn("no world save is loaded; chunk records are not kept");
  }
  // A list given earlier through SetBiomes is kept; the defaults are loaded only when there is
  // none.
  if (biomes.empty()) {
    std::vector<BiomeAttributes> loaded = BiomeAttributes::LoadDefaultList();
    if (loaded.empty()) {
      ChunkPreloadDataLog.Error("no biome data loaded; the world is flat grass");
      loaded.push_back(BiomeAttributes::Fallback());
    }
    SetBiomes(std::move(loaded));
  }
  const QubWorld* world = QubWorld::Instance();
  if (world) renderDistance.store(world->RenderDistance, std::memory_order_relaxed);
  // Without a world object (tools, tests) the generator's own lifetime bounds the generation.
  worldWatch = world ? world->Watch() : Watch();
  // Without worker threads no loop is started; the flag makes LateUpdate run the passes.
  if (Engine::WorkerPool::IsSerial()) {
    generateInFrame = true;
    return;
  }
  generation.Start([this](Engine::WorkerThread& thread) { GenerateUntilStopped(thread); });
}

void ChunkPreloadData::Awake() {
  if (const SaveDataManager* saveManager = SaveDataManager::Instance()) records = saveManager->ChunkRecords();
}

void ChunkPreloadData::SetStructures(Structures list) {
  assert(!IsGenerating() && "ChunkPreloadData::SetStructures while generating");
  structures = std::move(list);
}

// Publishes one constant copy of the list to both the column lookups here and Biome, so heights
// and blocks come from the same data. A running pass reads it without a lock, hence the assert.
void ChunkPreloadData::SetBiomes(std::vector<BiomeAttributes> list) {
  assert(!IsGenerating() && "ChunkPreloadData::SetBiomes while generating");
  biomes = std::move(list);
  biomeList = std::make_shared<const std::vector<BiomeAttributes>>(biomes);
  Biome::SetBiomeList(biomeList);
}

void ChunkPreloadData::StopGeneration() {
  generation.Stop();
  generateInFrame = false;
}

bool ChunkPreloadData::IsGenerating() const {
  return generation.IsRunning() || (generateInFrame && worldWatch.IsAlive());
}

void ChunkPreloadData::OnDestroy() { StopGeneration(); }

void ChunkPreloadData::LateUpdate() {
  if (const QubWorld* world = QubWorld::Instance())
    renderDistance.store(world->RenderDistance, std::memory_order_relaxed);
  // A whole pass runs within this frame, using the camera position stored by an earlier one.
  if (generateInFrame && worldWatch.IsAlive()) GenerateMissing(NeededPositions(cameraPosition.load(), Rings()));
  // Until a first pass has finished the stored position stays as Initialize left it, so the camera
  // cannot move the area being generated first.
  if (!isInit.load()) return;
  if (const Engine::Camera* camera = Engine::Camera::main())
    cameraPosition.store(camera->transform()->position());
}

// The radius in chunks: the render distance plus a margin generated ahead of what is shown.
int32_t ChunkPreloadData::Rings() const {
  return renderDistance.load(std::memory_order_relaxed) + preLoadZoom.load();
}

// The positions are worked out before the sleep, so a pass uses a camera position about 16 ms old.
// The sleep also limits how often the needed area is scanned when nothing is missing.
void ChunkPreloadData::GenerateUntilStopped(Engine::WorkerThread& thread) {
  while (!thread.StopRequested() && worldWatch.IsAlive()) {
    const std::vector<Engine::Int3> needed = NeededPositions(cameraPosition.load(), Rings());
    if (!thread.SleepFor(std::chrono::milliseconds(16))) return;
    GenerateMissing(needed);
  }
}

void ChunkPreloadData::GenerateMissing(const std::vector<Engine::Int3>& needed) {
  std::vector<Engine::Int3> missing;
  for (const Engine::Int3& p : needed)
    if (!worldDataMap->Contains(p)) missing.push_back(p);
  for (const Engine::Int3& p : missing) {
    // Asked before each chunk, so a stop waits for one chunk at most. Leaving here also skips
    // setting isInit and the compaction.
    if (generation.StopRequested()) return;
    if (!worldDataMap->Contains(p)) TryAddMapDate(p);
  }
  // Set even when some chunks failed, since TryAddMapDate swallows their exceptions; a broken
  // chunk does not hold up the start.
  isInit.store(true);
  CompactColdData(cameraPosition.load(), Rings());
}

// Ends each completed pass, but mostly returns at once. A new grid counts as used, so it takes one
// sweep to clear that mark and a later one to pack the grid.
void ChunkPreloadData::CompactColdData(Engine::Vec3 camera, int32_t rings) {
  const auto now = std::chrono::steady_clock::now();
  // Once a second: a grid counts as cold when nobody used it between two sweeps.
  if (now - lastCompaction < std::chrono::seconds(1)) return;
  lastCompaction = now;
  Engine::Int3 centre = ConvertToChunkPosition(WorldCell::Round(camera));
  centre.y = 0;
  // One ring beyond the generated area stays live: the chunks shown and their neighbours.
  worldDataMap->CompactFarFrom(centre, rings + 1);
  biomeDataMap.CompactFarFrom({centre.x, centre.z}, rings + 1);
  heightMap.CompactFarFrom({centre.x, centre.z}, rings + 1);
  // What the sweep packed, and the meshes and builds dropped meanwhile, leave free pages in
  // the heap; the kernel gets them back rather than the next chunk's neighbours.
  Engine::Allocator::Trim();
}

// Publishing is the last step of AddMapDate, so a chunk that throws is still absent from the map
// and the next pass tries it again. Success clears the failure mark, so a later failure would be
// logged anew.
void ChunkPreloadData::TryAddMapDate(Engine::Int3 position) {
  try {
    AddMapDate(position);
    failedChunks.erase(position);
  } catch (const std::exception& error) {
    // Retried every pass; logged once so a broken biome list does not flood the log.
    if (failedChunks.insert(position).second)
      ChunkPreloadDataLog.Error(
          fmt::format("chunk {} not generated: {}", Text(position), error.what()));
  }
}

Engine::Int3 ChunkPreloadData::ConvertToChunkPosition(Engine::Int3 position) {
  return WorldCell::ConvertToChunkPosition(position, {SizeX, SizeY, SizeZ});
}

// Takes the chunks whose minimum corner is strictly nearer than the radius, so the area reaches
// further to the positive side. With rings 2 and the camera at x 8, z 8 the radius is 32: the
// chunk at x 32, z 0 is about 25 away and taken, the one at x -32 is at least 40 away and not.
// Zero rings give nothing.
std::vector<Engine::Int3> ChunkPreloadData::NeededPositions(Engine::Vec3 camera, int32_t rings) {
  Engine::Int3 center = ConvertToChunkPosition(WorldCell::Round(camera));
  // One chunk layer: a camera above (or below) the world still generates the ground under it.
  center.y = 0;
  std::vector<Engine::Int3> needed;
  const float radius = static_cast<float>(rings) * 16.0f;
  for (int i = -rings; i <= rings; ++i) {
    for (int j = -rings; j <= rings; ++j) {
      const Engine::Int3 p(center.x + i * SizeX, center.y, center.z + j * SizeZ);
      const float dx = static_cast<float>(p.x) - camera.x, dz = static_cast<float>(p.z) - camera.z;
      if (radius > std::sqrt(dx * dx + dz * dz)) needed.push_back(p);
    }
  }
  return needed;
}

ColumnBiome ChunkPreloadData::GetBiomeHeight(int32_t x, int32_t z) const {
  return BiomeColumns(biomeList).Get(x, z);
}

// Without a record store the chunk gets a fresh record, so it is built from terrain and structures
// alone.
ChunkSaveDate ChunkPreloadData::LoadRecord(Engine::Int3 position) const {
  return records ? records->Load(position) : ChunkSaveDate(position);
}

void ChunkPreloadData::SaveRecord(const ChunkSaveDate& record) {
  if (records) records->Save(record);
}

// Saved changes win over terrain and structures. The grid belongs to this call alone until
// Publish, so it is filled without locking and other threads first meet it complete.
void ChunkPreloadData::AddMapDate(Engine::Int3 position) {
  ChunkSaveDate record = LoadRecord(position);
  auto grid = std::make_unique<ChunkGrid>();
  // The whole chunk's columns at once: the same values as GetBiomeHeight column by column.
  std::array<ColumnBiome, SizeX * SizeZ> columns;
  BiomeColumns(biomeList).Area({position.x, position.z}, SizeX, SizeZ, columns);
  for (int i = 0; i < SizeX; ++i) {
    for (int j = 0; j < SizeZ; ++j) {
      const Engine::Int2 column(position.x + i, position.z + j);
      // Columns are stored x first: i 2, j 3 is entry 2 * 16 + 3 = 35.
      biomeDataMap.Set(column, columns[static_cast<size_t>(i * SizeZ + j)].biomeId);
      heightMap.Set(column, columns[static_cast<size_t>(i * SizeZ + j)].height);
    }
  }
  // Cave samples per cave rule met in this chunk (usually one).
  std::vector<std::unique_ptr<CaveNoise>> caves;
  // A saved block may stand above the terrain, so a chunk with saved changes has its columns
  // walked from the very top.
  const bool anySaved = !record.changeBlocks.empty();
  std::array<uint8_t, SizeY> caveCells{};  // refilled per column
  UndergroundColumn underground;           // refilled per column
  const Biome* castBiome = nullptr;
  const NormalBiome* normal = nullptr;  // castBiome as a NormalBiome, or null
  for (int i = 0; i < SizeX; ++i) {
    for (int j = 0; j < SizeZ; ++j) {
      const int x = position.x + i, z = position.z + j;
      const uint32_t height = columns[static_cast<size_t>(i * SizeZ + j)].height;
      const Biome& biome = Biome::Create(columns[static_cast<size_t>(i * SizeZ + j)].biomeId);
      // Neighbouring columns mostly share their biome, and the cast compares type names.
      if (&biome != castBiome) {
        castBiome = &biome;
        normal = dynamic_cast<const NormalBiome*>(&biome);
      }
      NormalBiome::Column prepared = normal ? normal->PrepareColumn(x, z, height) : NormalBiome::Column{};
      if (normal) {
        const BiomeAttributes& a = normal->biomeAttributes;
        if (a.hasCanvas) CavesFor(caves, position, a.airLode).TestColumn(i, j, a.airLode.threshold, caveCells);
        underground.Fill(a, caveCells, x, z, position.y, NormalBiome::TopOfUnderground(prepared));
        // Points at the buffer shared by all columns, so prepared is valid only until the next
        // column refills it.
        prepared.underground = &underground;
      }
      // Only used for a NormalBiome; other biomes are asked for each unsaved cell. With position.y
      // 0 and top 70 the walk starts at 70 and cells 71 to 127 keep their air. Clamping a negative
      // top to 0 keeps world y 0, the bedrock layer, in the walk.
      const int32_t top = NormalBiome::TopOfColumn(prepared);
      // Above the top lies air (bedrock at world y 0 aside), which a new grid holds already.
      const int highest = normal && !anySaved ? std::min(SizeY - 1, std::max(top, 0) - position.y) : SizeY - 1;
      for (int y = highest; y >= 0; --y) {
        const Engine::Int3 local(i, y, j);
        const auto saved = anySaved ? record.changeBlocks.find(local) : record.changeBlocks.end();
        const int32_t worldY = position.y + y;
        uint32_t id;
        if (saved != record.changeBlocks.end()) id = saved->second;
        else if (normal && worldY > top && worldY != 0) continue;  // air
        else if (normal) id = normal->GetBlock(x, worldY, z, position, prepared);
        else id = biome.GetBlock(x, position.y + y, z, position, height);
        grid->Set(local, id);
      }
    }
  }
  // Structures add their blocks to the record, so it is saved after them. It is also saved before
  // Publish, so this write cannot replace a change made to the chunk once others can reach it.
  GenerateStructures(position, *grid, record);
  FlushWaitingStructures();
  SaveRecord(record);
  worldDataMap->Publish(position, std::move(grid));
}

// Moves waiting structure blocks into the save records of chunks that are in the map; their grids
// are not touched here. The chunk being built is not published yet, so blocks waiting for it stay
// until a later call.
void ChunkPreloadData::FlushWaitingStructures() {
  std::vector<Engine::Int3> flushed;
  for (const auto& [chunk, blocks] : structureDataMap) {
    if (!worldDataMap->Contains(chunk)) continue;
    // In one step under the store's lock: the player may be changing that chunk right now.
    if (records) records->AddBlocks(chunk, blocks);
    keys.push_back(chunk);
    // Erased after the loop, because erasing the current entry here would invalidate the iterator
    // the loop stands on.
    flushed.push_back(chunk);
  }
  // Removing what was just flushed equals removing every key: older keys were removed before.
  for (const Engine::Int3& chunk : flushed) structureDataMap.erase(chunk);
}

// Draws structures column by column against the bare terrain, collects the blocks of those that do
// not overlap, and lays them at the end. Positions are relative to chunkPos and may lie outside
// the chunk.
void ChunkPreloadData::GenerateStructures(Engine::Int3 chunkPos, ChunkGrid& blocks,
                                          ChunkSaveDate& chunkSaveDate) {
  if (structures.empty()) return;
  const std::array<Engine::Int3, 4> diagonals{
      chunkPos + Engine::Int3(SizeX, 0, SizeZ), chunkPos + Engine::Int3(SizeX, 0, -SizeZ),
      chunkPos + Engine::Int3(-SizeX, 0, SizeZ), chunkPos + Engine::Int3(-SizeX, 0, -SizeZ)};
  // Once all four diagonal neighbours have records, no new structures are drawn; those built here
  // before come back through this chunk's own record. Three of four are not enough to skip.
  if (records && records->ContainsAll(diagonals)) return;
  StructureBlocks accepted;
  std::unordered_set<Engine::Int3, Int3Hash> acceptedCells;
  // A structure's probability can change only when one is built, so it is read again then.
  std::vector<float> probability(structures.size());
  const auto readProbabilities = [&] {
    for (size_t n = 0; n < structures.size(); ++n) probability[n] = structures[n]->Probability();
  };
  readProbabilities();
  // The grid does not change during the pass (accepted blocks are laid at its end), so where
  // each structure may stand is found once.
  const auto anchors = std::make_unique<const AnchorMap>(blocks);
  std::vector<StructureAnchor> anchorOf(structures.size());
  for (size_t n = 0; n < structures.size(); ++n) anchorOf[n] = structures[n]->Anchor();
  std::vector<AnchorMap::Cells> allowed(structures.size());
  StructureDraws draws;
  for (int i = 0; i < SizeX; ++i) {
    for (int j = 0; j < SizeZ; ++j) {
      const Noise::XZRange range = Noise::RangeOfXZ(chunkPos.x + i, chunkPos.z + j);
      draws.Prepare(range, probability);
      for (size_t n = 0; n < structures.size(); ++n) allowed[n] = anchors->Of(anchorOf[n], i, j);
      int k = 0;
      size_t n = 0;
      // Find moves k and n to the next hit in the column. Stepping n alone resumes at the same
      // height with the next structure, also after a rejected one.
      for (; draws.Find(*QubWorld::Random, allowed, k, n); ++n) {
        IStructure& structure = *structures[n];
        if (!structure.OnCondition(blocks, i, k, j)) continue;
        StructureBlocks built = structure.Build(i, k, j, chunkPos);
        // Building may change a probability even if the result is then dropped for overlap, so the
        // draws are prepared again before that test.
        readProbabilities();
        draws.Prepare(range, probability);
        bool overlaps = false;
        // One shared cell rejects the whole structure, so none is laid in part. Cells beyond the
        // chunk's edge count too.
        for (const auto& entry : built) overlaps = overlaps || acceptedCells.contains(entry.first);
        if (overlaps) continue;
        for (const auto& entry : built) acceptedCells.insert(entry.first);
        accepted.insert(accepted.end(), built.begin(), built.end());
      }
    }
  }
  for (const auto& [q, id] : accepted) {
    if (q.y < 0 || q.y >= SizeY) {
      ChunkPreloadDataLog.Warn(
          fmt::format("structure block {} of chunk {} lies "
                      "outside the world's height; dropped",
                      Text(q), Text(chunkPos)));
      continue;
    }
    if (q.x >= 0 && q.x < SizeX && q.z >= 0 && q.z < SizeZ) {
      // A cell already in the record, from a saved change or an earlier structure block, keeps its
      // block. The grid is written only when the record took the entry, so the two agree.
      if (chunkSaveDate.changeBlocks.try_emplace(q, id).second) blocks.Set(q, id);
      continue;
    }
    // For chunk (32, 0, 0) the block q (-1, 5, 3) is world cell (31, 5, 3), so it waits under
    // chunk (16, 0, 0) at local (15, 5, 3).
    structureDataMap[WorldCell::ChunkOf(chunkPos + q)].emplace_back(WorldCell::LocalOf(chunkPos + q), id);
  }
}

}  // namespace Qub
