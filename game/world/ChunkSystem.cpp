/*
 * Shows chunks through a pool of reusable objects and applies block edits to the loaded ones. A
 * plan made round the camera pose becomes entries in loadQueue and unloadQueue, and LateUpdate
 * works these off by moving objects from entityPool into map and back. Edits yield cells that
 * collect in modifiedQueue; the next LateUpdate passes them to their chunks, and whatever those
 * report is queued for a later step. Initialize has to come first, since it copies the settings,
 * fills the pool and starts planning. The main thread alone changes map, under shouldRenderLock,
 * because the planner reads it under that lock.
 */
#include "game/world/ChunkSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/Int3Hash.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkPlan.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkSystemLog = Lumo::GameLog("ChunkSystem");

}  // namespace

namespace Qub {

ChunkSystem::ChunkSystem() {
  chunkTemplate = [](Engine::Scene& scene) {
    Engine::GameObject* chunk = scene.CreateGameObject("Chunk");
    chunk->AddComponent<ChunkEntity>();
    return chunk;
  };
}

// The planning thread uses the queues, the locks and pending, so it has to end before those
// members go.
ChunkSystem::~ChunkSystem() { StopPlanning(); }

// Cancelling first keeps a second call from leaving two routines that would both fill the pool and
// start planning.
void ChunkSystem::Initialize() {
  initializeRoutine.Cancel();
  initializeRoutine = Engine::Scheduler::Start(InitializeRoutine(), "ChunkSystem initialize", Watch());
}

int ChunkSystem::PoolSizeFor(int renderDistance) {
  // The unit squares (in chunks) round the kept chunks never overlap and all lie within
  // renderDistance + sqrt(2) / 2 of the camera, so their count is at most that disc's area.
  // The bound runs above the largest count by a ring of chunks, room for the few loads planned
  // before a move that the next plan releases.
  const double reach = std::max(0, renderDistance) + std::sqrt(0.5);
  // At distance 5 the reach is about 5.71 and the area about 102.3, so the minimum of 200 wins; at
  // 8 the reach is about 8.71 and the area about 238.2, which gives 239.
  return std::max(MinimumPoolSize, static_cast<int>(std::ceil(std::numbers::pi * reach * reach)));
}

// The order matters: the settings come before CreatePool, which sizes the pool from
// renderDistance, and planning starts last, once there are grids to load and a camera position to
// plan round.
Engine::Task<void> ChunkSystem::InitializeRoutine() {
  if (const QubWorld* world = QubWorld::Instance()) {
    renderDistance = std::max(0, world->RenderDistance);
    maximumLoadQueueSize = std::max(1, world->MaximumLoadQueueSize);
  }
  CreatePool();
  if (ChunkPreloadData* generator = chunkPreloadData.Get()) {
    // A map given through SetWorldData stays in place; the generator still runs, but its own map
    // is then not read here.
    if (worldDataMap == nullptr) worldDataMap = generator->WorldData();
    generator->Initialize();
    Engine::Handle<ChunkPreloadData> watched = chunkPreloadData;
    // The wait also ends when the generator is destroyed, and setup then goes on without it. The
    // lambda holds its own copy of the handle and checks it before each read of isInit.
    auto firstPass = Engine::WaitUntil([watched] { return !watched.IsAlive() || watched.Get()->isInit.load(); });
    co_await firstPass;
  }
  if (SaveDataManager* saves = SaveDataManager::Instance()) {
    if (const PlayerData* player = saves->LoadPlayerData()) {
      std::lock_guard lock(cameraLock);
      cameraPosition = Engine::Vec3(player->savePos);
    }
  }
  StartPlanning();
}

// Counts on from poolSize, so a repeated Initialize only adds what a larger render distance needs
// and the pool never shrinks. When the template fails, the objects made so far stay usable.
void ChunkSystem::CreatePool() {
  const int wanted = PoolSizeFor(renderDistance);
  for (; poolSize < wanted; ++poolSize) {
    Engine::GameObject* object = Engine::InstantiateInactive(chunkTemplate, transform());
    auto* chunk = object ? object->GetComponent<ChunkEntity>() : nullptr;
    if (chunk == nullptr) {
      ChunkSystemLog.Error("the chunk template made no ChunkEntity");
      if (object) Engine::DestroyImmediate(object);
      return;
    }
    object->SetActive(false);
    chunk->SetSystem(this);
    entityPool.push_back(chunk);
  }
}

Engine::Int3 ChunkSystem::GetNearestChunkPos(Engine::Int3 worldPos) const { return WorldCell::ChunkOf(worldPos); }

// Takes no lock: map changes only on the main thread, and BlockUpdateStep calls this while
// shouldRenderLock, which is not recursive, is already held.
ChunkEntity* ChunkSystem::GetNearestChunk(Engine::Int3 worldPos) const {
  const auto found = map.find(GetNearestChunkPos(worldPos));
  return found == map.end() ? nullptr : found->second;
}

Engine::GameObject* ChunkSystem::GetModelObject(Engine::Int3 worldPos) const {
  const ChunkEntity* chunk = GetNearestChunk(worldPos);
  return chunk ? chunk->GetObject(worldPos) : nullptr;
}

// Differs from GetNearestChunkPos below zero: with a size of 16, x = -20 truncates to -16 here,
// while the chunk that contains it starts at -32.
Engine::Int3 ChunkSystem::ConvertToChunkPosition(Engine::Int3 position) const {
  return WorldCell::ConvertToChunkPosition(position, Size);
}

Block* ChunkSystem::GetBlock(Engine::Int3 worldPos) const {
  const uint32_t id = worldDataMap ? worldDataMap->GetBlock(GetNearestChunkPos(worldPos), worldPos) : Block::Air;
  return Block::Create(id);
}

bool ChunkSystem::IsGenerated(Engine::Int3 worldPos) const {
  return worldDataMap != nullptr && worldDataMap->Contains(GetNearestChunkPos(worldPos));
}

std::vector<Engine::Int3> ChunkSystem::GetActiveChunkPositions() const {
  std::vector<Engine::Int3> positions;
  positions.reserve(map.size());
  for (const auto& [position, chunk] : map) positions.push_back(position);
  return positions;
}

int ChunkSystem::ShowableChunks() {
  const ChunkPlan plan = MakePlan();
  return static_cast<int>(std::count_if(plan.candidates.begin(), plan.candidates.end(),
                                        [&](Engine::Int3 p) { return plan.keep.count(p) > 0; }));
}

int ChunkSystem::BuildingCount() const {
  int building = 0;
  for (const auto& [position, chunk] : map) building += chunk->IsBuilding() ? 1 : 0;
  return building;
}

std::vector<ChunkEntity*> ChunkSystem::LoadedChunksOf(const std::vector<Engine::Int3>& positions) const {
  std::vector<ChunkEntity*> chunks;
  for (const Engine::Int3 position : positions) {
    ChunkEntity* chunk = GetNearestChunk(position);
    if (chunk && std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) chunks.push_back(chunk);
  }
  return chunks;
}

ChunkSystem::CellSet ChunkSystem::ModifyBlock(Engine::Int3 position, uint32_t newBlock, ChunkSet& modifiedChunks) {
  return ModifyBlock(std::vector<Engine::Int3>{position}, std::vector<uint32_t>{newBlock}, modifiedChunks);
}

ChunkSystem::CellSet ChunkSystem::ModifyBlock(const std::vector<Engine::Int3>& positions,
                                              const std::vector<uint32_t>& newBlocks, ChunkSet& modifiedChunks) {
  CellSet result;
  ChunkSet touched;
  // Each distinct loaded chunk gets the full lists in a single call, however many of the positions
  // lie in it.
  for (ChunkEntity* chunk : LoadedChunksOf(positions)) {
    CellSet changed = chunk->ModifyBlocks(positions, newBlocks, touched);
    if (changed.empty()) continue;
    result.insert(changed.begin(), changed.end());
    modifiedChunks.insert(chunk);
    modifiedChunks.insert(touched.begin(), touched.end());
  }
  return result;
}

bool ChunkSystem::ModifyAndUpdateBlock(Engine::Int3 position, uint32_t newBlock) {
  return ModifyAndUpdateBlock(std::vector<Engine::Int3>{position}, std::vector<uint32_t>{newBlock});
}

bool ChunkSystem::ModifyAndUpdateBlock(const std::vector<Engine::Int3>& positions,
                                       const std::vector<uint32_t>& blocks) {
  ChunkSet rebuild;
  CellSet result;
  ChunkSet touched;
  for (ChunkEntity* chunk : LoadedChunksOf(positions)) {
    CellSet changed = chunk->ModifyBlocks(positions, blocks, touched);
    if (changed.empty() && touched.empty()) continue;
    result.insert(changed.begin(), changed.end());
    rebuild.insert(chunk);
    rebuild.insert(touched.begin(), touched.end());
  }
  // Building waits until every chunk has its changes, so a chunk that is both edited and touched
  // by a neighbour is built once, from the final blocks.
  for (ChunkEntity* chunk : rebuild) chunk->BuildMesh();
  modifiedQueue.insert(result.begin(), result.end());
  return !rebuild.empty();
}

void ChunkSystem::UpdateAllChunks(bool directly) {
  if (!rebuildRoutine.IsDone() && !directly) return;
  rebuildRoutine.Cancel();
  rebuildRoutine = Engine::Scheduler::Start(RebuildRoutine(), "ChunkSystem rebuild all", Watch());
}

Engine::Task<void> ChunkSystem::RebuildRoutine() {
  Lumo::Utilities::Log(Lumo::Utilities::Colorful(fmt::format("光照更新 => {}", GlobalLightLevel()),
                                                 Engine::Color(0, 1, 1)));
  for (size_t i = 0; i < map.size(); ++i) {
    // The chunk is looked up afresh by index because loads and unloads between frames change map,
    // and an iterator kept across the wait could point to an erased entry.
    std::next(map.begin(), static_cast<std::ptrdiff_t>(i))->second->BuildMesh();
    auto frame = Engine::NextFrame();
    co_await frame;
  }
}

void ChunkSystem::LateUpdate() {
  if (const Engine::Camera* camera = Engine::Camera::main()) {
    std::lock_guard lock(cameraLock);
    cameraPosition = camera->transform()->position();
    cameraForward = camera->transform()->forward();
  }
  // HandOver locks shouldRenderLock itself, so this has to run before the block below takes it.
  if (planInFrame) HandOver(MakePlan());
  {
    // Loading comes before unloading, so an object released in this frame can serve a load in the
    // next one at the earliest.
    std::lock_guard lock(shouldRenderLock);
    if (!modifiedQueue.empty()) BlockUpdateStep();
    if (!loadQueue.empty()) LoadOne();
    UnloadAll();
  }
  {
    // Cleared only after the step, so the planner's wait ends once the queues have been worked on.
    // shouldRenderLock is already released here, so the two locks are never nested.
    std::lock_guard lock(planner.Mutex());
    handOverPending = false;
  }
  planner.Wake();
}

void ChunkSystem::BlockUpdateStep() {
  // Cells queued while this step runs (by the behaviours it calls) wait for the next step.
  const CellSet current = std::exchange(modifiedQueue, {});
  // A cell that an earlier cell of this step changed is queued for the next step already;
  // updating it now as well would let a change spread two cells in one frame.
  std::unordered_map<Engine::Int3, uint32_t, Int3Hash> before;
  for (const Engine::Int3 cell : current) before.emplace(cell, GetBlock(cell)->ID);
  CellSet next;
  ChunkSet touched;
  for (const Engine::Int3 cell : current) {
    ChunkEntity* chunk = GetNearestChunk(cell);
    // A cell whose chunk has been unloaded since it was queued is dropped.
    if (chunk == nullptr || GetBlock(cell)->ID != before.at(cell)) continue;
    if (std::optional<CellSet> more = chunk->UpdateBlock(cell, touched)) next.insert(more->begin(), more->end());
    for (ChunkEntity* changed : touched) changed->BuildMesh();
  }
  // Inserts rather than assigns, because behaviours run above may have queued cells of their own
  // through ModifyAndUpdateBlock.
  modifiedQueue.insert(next.begin(), next.end());
}

// Takes one position per call and drops it even when it can't be loaded. Nothing is lost by that:
// a position missing from map is requested again by later plans for as long as it stays a
// candidate.
void ChunkSystem::LoadOne() {
  const Engine::Int3 position = loadQueue.front();
  loadQueue.pop_front();
  if (map.count(position) != 0 || worldDataMap == nullptr || !worldDataMap->Contains(position)) return;
  if (entityPool.empty()) {
    if (!poolEmptyWarned) {
      ChunkSystemLog.Warn(
          fmt::format("all {} chunk objects are in use; no more chunks load "
                      "until some are released",
                      poolSize));
      poolEmptyWarned = true;
    }
    return;
  }
  ChunkEntity* chunk = entityPool.front();
  // The object leaves the pool only after Initialize succeeds, so on failure it is still at the
  // front for the next load.
  if (!chunk->Initialize(position, Size)) return;
  entityPool.pop_front();
  chunk->BuildMesh();
  chunk->gameObject()->SetActive(true);
  map.emplace(position, chunk);
}

void ChunkSystem::UnloadAll() {
  while (!unloadQueue.empty()) {
    const Engine::Int3 position = unloadQueue.front();
    unloadQueue.pop_front();
    const auto found = map.find(position);
    // Two plans can name the same chunk before this runs; the second entry finds nothing and is
    // skipped, so no object enters the pool twice.
    if (found == map.end()) continue;
    found->second->Unload();
    entityPool.push_back(found->second);
    map.erase(found);
    poolEmptyWarned = false;
  }
}

void ChunkSystem::StartPlanning() {
  // pending belongs to the planning thread, so that thread must have stopped before the main
  // thread clears it or plans with it below.
  StopPlanning();
  pending.clear();
  handOverPending = false;
  if (Engine::WorkerPool::IsSerial()) {
    planInFrame = true;
    return;
  }
  // The first plan is made at once, so this frame's step loads the nearest chunk rather than
  // the next frame's; the thread's first plan then waits for that step, as every plan does.
  HandOver(MakePlan());
  handOverPending = true;
  planner.Start([this](Engine::WorkerThread& thread) { PlanningLoop(thread); });
}

void ChunkSystem::StopPlanning() {
  planner.Stop();
  planInFrame = false;
}

void ChunkSystem::PlanningLoop(Engine::WorkerThread& thread) {
  while (!thread.StopRequested()) {
    const ChunkPlan plan = MakePlan();
    {
      // One plan per frame: the next waits until the main thread has taken its step.
      std::unique_lock lock(thread.Mutex());
      thread.Wait(lock, [this] { return !handOverPending; });
      // A stop can end the wait too, so it is checked again before the queues are touched.
      if (thread.StopRequested()) return;
      handOverPending = true;
    }
    HandOver(plan);
  }
}

ChunkPlan ChunkSystem::MakePlan() {
  Engine::Vec3 position, forward;
  {
    // Position and direction are copied under one lock so that both come from the same frame; the
    // plan itself is computed after the lock is released, which keeps LateUpdate from waiting on
    // it.
    std::lock_guard lock(cameraLock);
    position = cameraPosition;
    forward = cameraForward;
  }
  return ChunkPlan::Make(position, forward, renderDistance, Size);
}

// Copies the loaded positions under the lock, compares them with the plan unlocked, then locks
// again to fill the queues. The main thread may load or unload in between, which is why LoadOne
// and UnloadAll check map again.
void ChunkSystem::HandOver(const ChunkPlan& plan) {
  std::vector<Engine::Int3> loaded;
  {
    std::lock_guard lock(shouldRenderLock);
    loaded.reserve(map.size());
    for (const auto& [chunkPos, chunk] : map) loaded.push_back(chunkPos);
  }
  std::vector<Engine::Int3> unload;
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    if (plan.keep.count(*it) == 0) unload.push_back(*it);
  }
  const std::unordered_set<Engine::Int3, Int3Hash> isLoaded(loaded.begin(), loaded.end());
  for (const Engine::Int3 candidate : plan.candidates) {
    // With a limit of 10 and an empty start, the first ten candidates fill loadQueue. After one
    // load nine remain; the next plan puts candidates 2 to 11 in pending, the nine already queued
    // are discarded below, and only the eleventh is added.
    if (pending.size() >= static_cast<size_t>(maximumLoadQueueSize)) break;
    if (isLoaded.count(candidate) == 0) pending.push_back(candidate);
  }

  std::lock_guard lock(shouldRenderLock);
  unloadQueue.insert(unloadQueue.end(), unload.begin(), unload.end());
  while (!pending.empty() && loadQueue.size() < static_cast<size_t>(maximumLoadQueueSize)) {
    const Engine::Int3 next = pending.front();
    pending.pop_front();
    if (std::find(loadQueue.begin(), loadQueue.end(), next) == loadQueue.end()) loadQueue.push_back(next);
  }
}

void ChunkSystem::OnDestroy() {
  StopPlanning();
  // Builds in flight own their input, but they read the block registry: let them finish.
  Engine::WorkerPool::WaitIdle();
}

}  // namespace Qub
