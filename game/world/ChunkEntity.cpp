/*
 * Holds the cells, lights, child objects and save record of one chunk in the scene, and can be
 * reused for another position. Initialize copies the cells from the chunk-data map, BuildMesh
 * sends a copy of them through three pool phases, and BuildRoutine then puts the lights,
 * sub-meshes, colliders and block objects in place. ModifyBlocks changes the cells, the map's grid
 * and the save record but starts no build itself. The startedBuilds counter ties these together: a
 * build whose number is no longer the latest is dropped instead of applied.
 */
#include "game/world/ChunkEntity.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/VoxelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/BlockRemoval.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/ObjectBlock.h"
#include "game/core/SaveDataManager.h"
#include "game/world/ChunkBuild.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkSystem.h"
#include "game/world/ColliderEntity.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkEntityLog = Lumo::GameLog("ChunkEntity");

}  // namespace

namespace Qub {

namespace {

// The text of a world cell, such as "(3, 64, -2)", is also the name of its block object:
// BuildObject creates under it and GetObject searches by it, so both must keep the same format.
std::string CellText(Engine::Int3 p) { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }

int IndexOf(Engine::Int3 local) { return LightPass::Index(local.x, local.y, local.z); }

}  // namespace

void ChunkEntity::SetSystem(ChunkSystem* chunkSystem) { system = chunkSystem; }

// The grid and size are checked before the position or cells change, so a failed call returns
// false with IsLoaded off and the old position still set.
bool ChunkEntity::Initialize(Engine::Int3 position, Engine::Int3 chunkSize) {
  ++startedBuilds;  // a build of the previous position must not land here
  IsLoaded = false;
  ChunkSystem* chunkSystem = System();
  const ChunkGrid* grid = chunkSystem && chunkSystem->WorldData() ? chunkSystem->WorldData()->Find(position) : nullptr;
  if (grid == nullptr || chunkSize != Engine::Int3(ChunkGrid::SizeX, ChunkGrid::SizeY, ChunkGrid::SizeZ)) {
    ChunkEntityLog.Error(fmt::format(
        "cannot initialise the chunk at {} of size {}: {}", CellText(position), CellText(chunkSize),
        grid ? "the size is not the chunk grid's" : "no chunk data there"));
    return false;
  }
  Position = position;
  size = chunkSize;
  transform()->SetLocalPosition(Engine::Vec3(Position));
  gameObject()->SetName(fmt::format("Chunk[{},{},{}", Position.x, Position.y, Position.z));

  // One copy of the grid: it expands a compact grid once and reads the cells in one go.
  thread_local std::vector<uint32_t> ids(LightPass::CellCount);
  grid->CopyTo(std::span<uint32_t, LightPass::CellCount>(ids.data(), ids.size()));
  // The cells are copied out of the per-thread list, which the next Initialize on this thread
  // overwrites. They are narrowed to 16 bits, the form BuildMesh hands to the build.
  blocks.assign(ids.begin(), ids.end());
  // Every light reads 0 until the first build is applied.
  lights = std::make_shared<const std::vector<uint8_t>>(LightPass::CellCount, 0);
  SaveDataManager* saves = SaveDataManager::Instance();
  chunkSaveDate = saves ? saves->LoadChunkSaveData(Position) : ChunkSaveDate(Position);
  IsLoaded = true;
  return true;
}

bool ChunkEntity::LocalPositionIsInRange(Engine::Int3 localPos) const {
  return localPos.x >= 0 && localPos.x < size.x && localPos.y >= 0 && localPos.y < size.y &&
         localPos.z >= 0 && localPos.z < size.z;
}

// Throws for a cell outside the chunk and also for an unloaded entity, whose cell list Unload has
// emptied.
Block* ChunkEntity::GetBlock(Engine::Int3 worldPos) const {
  const Engine::Int3 local = WorldToLocalPosition(worldPos);
  if (!LocalPositionIsInRange(local) || blocks.empty()) {
    throw std::out_of_range(fmt::format("{} get block error: {} => {}", gameObject()->name(),
                                        CellText(worldPos), CellText(local)));
  }
  return Block::Create(blocks[IndexOf(local)]);
}

// Gives 0 while there is no light grid, as after Unload.
uint8_t ChunkEntity::GetLight(Engine::Int3 worldPos) const {
  return lights ? (*lights)[IndexOf(WorldToLocalPosition(worldPos))] : 0;
}

// Gives the six cells that share a face with (i, j, k). The bounds run from 0 to size, so
// checkBoundary only makes sense with local coordinates; ModifyBlocks passes world ones and turns
// it off.
void ChunkEntity::GetNeighbors(int i, int j, int k, bool checkBoundary,
                               std::vector<Engine::Int3>& neighbors) const {
  neighbors.clear();
  const auto add = [&](bool inside, Engine::Int3 cell) {
    if (!checkBoundary || inside) neighbors.push_back(cell);
  };
  add(i > 0, {i - 1, j, k});
  add(i + 1 < size.x, {i + 1, j, k});
  add(j > 0, {i, j - 1, k});
  add(j + 1 < size.y, {i, j + 1, k});
  add(k > 0, {i, j, k - 1});
  add(k + 1 < size.z, {i, j, k + 1});
}

void ChunkEntity::BuildMesh() {
  ChunkSystem* chunkSystem = System();
  if (!IsLoaded || chunkSystem == nullptr || chunkSystem->WorldData() == nullptr) return;
  auto build = std::make_shared<ChunkBuild>();
  // The input is copied now, so later edits to the cells do not reach this build; they need
  // another BuildMesh. The fixed-size span needs exactly CellCount cells, which Initialize
  // provides.
  build->TakeInput(Position, std::span<const uint16_t, LightPass::CellCount>(blocks.data(), blocks.size()),
                   *chunkSystem->WorldData());
  // Taking a new number makes every earlier build of this entity stale.
  const uint64_t generation = ++startedBuilds;
  Engine::Scheduler::Start(BuildRoutine(std::move(build), generation),
                           fmt::format("ChunkEntity build {}", CellText(Position)), Watch());
}

// Runs the phases one after another on the pool and checks between them whether the result is
// still wanted. If build 5 is in its light phase when BuildMesh starts build 6, build 5 skips its
// mesh phase and leaves the lights and meshes alone.
Engine::Task<void> ChunkEntity::BuildRoutine(std::shared_ptr<ChunkBuild> build, uint64_t generation) {
  // Each phase reports its failure instead of throwing, so the routine ends here with context.
  const auto guarded = [](std::shared_ptr<ChunkBuild> job, void (ChunkBuild::*phase)()) {
    // The job holds its own reference to the build, so the data outlives the routine if that ends
    // while a worker is still running.
    return [job = std::move(job), phase]() -> std::string {
      try {
        ((*job).*phase)();
        return {};
      } catch (const std::exception& e) {
        return e.what();
      }
    };
  };
  // Both tests matter: IsLoaded turns false on Unload, and the number also catches an entity that
  // has since been loaded for another chunk.
  const auto newest = [this, generation] { return IsLoaded && generation == startedBuilds; };

  auto snapshotJob = guarded(build, &ChunkBuild::TakeSnapshot);
  auto snapshotWait = Engine::RunOnPool(std::move(snapshotJob));
  std::string error = co_await snapshotWait;
  if (error.empty() && newest()) {
    build->globalLightLevel = ChunkSystem::GlobalLightLevel();
    auto lightJob = guarded(build, &ChunkBuild::RecalculateLights);
    auto lightWait = Engine::RunOnPool(std::move(lightJob));
    error = co_await lightWait;
  }
  if (error.empty() && newest()) {
    auto meshJob = guarded(build, &ChunkBuild::BuildMeshData);
    auto meshWait = Engine::RunOnPool(std::move(meshJob));
    error = co_await meshWait;
  }
  if (!error.empty()) {
    ChunkEntityLog.Error(fmt::format("build of {} failed: {}", gameObject()->name(), error));
    // A failed build counts as finished but not as applied, and the lights and meshes shown before
    // it stay.
    finishedBuild = generation;
    co_return;
  }
  if (!newest()) co_return;
  // No co_await follows, so the new lights, meshes and objects go in as one step, without another
  // task of this thread running in between.
  lights = build->lights;
  BuildOpaqueMesh(std::move(build->opaque), std::move(build->solidCells));
  BuildWaterMesh(std::move(build->water));
  BuildFoliageMesh(std::move(build->foliage));
  BuildObject(build->objectCells);
  ++appliedBuilds;
  finishedBuild = generation;
}

void ChunkEntity::BuildOpaqueMesh(std::unique_ptr<Engine::Mesh> mesh, std::vector<uint64_t> solidCells) {
  ChunkSystem* chunkSystem = System();
  Engine::GameObject* child =
      ApplySubMesh(OpaqueName, 0, chunkSystem ? chunkSystem->chunkOpaqueMaterial : nullptr, std::move(mesh), false);
  // Without a child there is nothing to collide with, so the solid cells are dropped.
  if (child == nullptr) return;
  auto* collider = child->GetComponent<Engine::VoxelCollider>();
  if (collider == nullptr) collider = child->AddComponent<Engine::VoxelCollider>();
  collider->SetCells({0, 0, 0}, size, std::move(solidCells));
}

void ChunkEntity::BuildWaterMesh(std::unique_ptr<Engine::Mesh> mesh) {
  ChunkSystem* chunkSystem = System();
  ApplySubMesh(WaterName, WaterOffset, chunkSystem ? chunkSystem->chunkWaterMaterial : nullptr, std::move(mesh), false);
}

void ChunkEntity::BuildFoliageMesh(std::unique_ptr<Engine::Mesh> mesh) {
  ChunkSystem* chunkSystem = System();
  ApplySubMesh(FoliageName, 0, chunkSystem ? chunkSystem->chunkFoliageMaterial : nullptr, std::move(mesh), true);
}

// Finds the child by name, so a rebuild reuses its object and components and only swaps the mesh.
// Returns null when nothing was applied.
Engine::GameObject* ChunkEntity::ApplySubMesh(std::string_view name, float offsetY,
                                              const std::shared_ptr<Engine::Material>& material,
                                              std::unique_ptr<Engine::Mesh> mesh, bool foliage) {
  // An empty mesh is skipped only while the chunk is unmodified. After an edit it must be applied:
  // removing the last water cell gives a water mesh of 0 vertices, which has to replace the old
  // one.
  if (!mesh || (!IsModified && mesh->GetVertexCount() == 0)) return nullptr;
  Engine::Transform* found = transform()->Find(name);
  Engine::GameObject* child = found ? found->gameObject() : nullptr;
  if (child == nullptr) {
    child = Engine::GameObject::Create(std::string(name), transform());
    child->transform()->SetLocalPosition({0, offsetY, 0});
  }
  auto* filter = child->GetComponent<Engine::MeshFilter>();
  if (filter == nullptr) filter = child->AddComponent<Engine::MeshFilter>();
  auto* renderer = child->GetComponent<Engine::MeshRenderer>();
  if (renderer == nullptr) renderer = child->AddComponent<Engine::MeshRenderer>();
  std::shared_ptr<Engine::Mesh> shown(std::move(mesh));
  if (foliage) {
    auto* colliders = child->GetComponent<ColliderEntity>();
    if (colliders == nullptr) colliders = child->AddComponent<ColliderEntity>();
    // Must come before the mesh is moved into the filter below, which leaves shown null.
    colliders->Generate(shown->GetVertices());
  }
  filter->SetMesh(nullptr);
  filter->SetMesh(std::move(shown));
  renderer->SetSharedMaterial(material);
  return child;
}

// Reads the present cells rather than those the build copied, so a block replaced meanwhile gets
// no object.
void ChunkEntity::BuildObject(const std::vector<Engine::Int3>& localCells) {
  for (const Engine::Int3 local : localCells) {
    if (!LocalPositionIsInRange(local)) continue;
    auto* block = dynamic_cast<ObjectBlock*>(Block::Create(blocks[IndexOf(local)]));
    if (block == nullptr) continue;  // changed since the build started
    const Engine::Int3 world = LocalToWorldPosition(local);
    const std::string name = CellText(world);
    // An object left by an earlier build is kept, so rebuilding does not make a second one or call
    // OnObjectCreated again.
    if (transform()->Find(name) != nullptr) continue;
    BlockMeshData model;
    block->GenerateMesh(model, {}, {0, 0, 0}, {0, 0, 0}, false);
    // An ObjectBlock that names no model file gets no object at all.
    if (model.objPath.empty()) continue;
    const Engine::Quat facing = Engine::Transform::LookRotation(Block::GetForward(world));
    Engine::GameObject* instance = model.GenerateMeshFromObject(name, Engine::Vec3(world), facing, transform());
    // Without its model the block still has its object, which its behaviours find by name, and
    // a box of its own data to stand and be aimed at.
    if (instance == nullptr) {
      instance = Engine::GameObject::Create(name, transform());
      instance->transform()->SetPositionAndRotation(Engine::Vec3(world), facing);
      if (const auto box = block->GetModelBox()) {
        auto* collider = instance->AddComponent<Engine::BoxCollider>();
        collider->center = box->center;
        collider->size = box->size;
        collider->isTrigger = box->isTrigger;
      }
    }
    block->OnObjectCreated(*instance, world);
  }
}

void ChunkEntity::RemoveObject(Engine::Int3 worldPos) {
  Engine::GameObject* object = GetObject(worldPos);
  if (object == nullptr) return;
  // Renamed and out of the physics at once: the cell's next object may be made, and rays cast,
  // before the end of the frame.
  object->SetActive(false);
  object->SetName({});
  Engine::Destroy(object);
}

Engine::GameObject* ChunkEntity::GetObject(Engine::Int3 worldPos) const {
  Engine::Transform* found = transform()->Find(CellText(worldPos));
  return found ? found->gameObject() : nullptr;
}

// Writes the new ids and returns the changed cells with their six neighbours each, including those
// outside this chunk. touchedChunks receives the chunks found for the outside ones, since their
// border has changed. Both are for the caller to act on.
ChunkEntity::CellSet ChunkEntity::ModifyBlocks(const std::vector<Engine::Int3>& positions,
                                               const std::vector<uint32_t>& newBlocks,
                                               ChunkSet& touchedChunks) {
  touchedChunks.clear();
  CellSet result;
  ChunkSystem* chunkSystem = System();
  ChunkGrid* grid = chunkSystem && chunkSystem->WorldData() ? chunkSystem->WorldData()->Find(Position) : nullptr;
  std::vector<std::pair<Engine::Int3, uint32_t>> changes;
  std::vector<Engine::Int3> neighbors;
  std::vector<uint32_t> items;
  std::vector<std::pair<Engine::Int3, const Block*>> replaced;
  // Extra entries in the longer list are ignored.
  const size_t count = std::min(positions.size(), newBlocks.size());
  for (size_t n = 0; n < count; ++n) {
    const Engine::Int3 world = positions[n];
    const Engine::Int3 local = WorldToLocalPosition(world);
    if (!IsLoaded || !LocalPositionIsInRange(local)) continue;
    Block* changed = Block::Create(newBlocks[n]);
    Block* old = Block::Create(blocks[IndexOf(local)]);
    // A cell that already has the wanted block is skipped, so it drops nothing and is not saved.
    if (changed == old) continue;

    blocks[IndexOf(local)] = static_cast<uint16_t>(changed->ID);
    changes.emplace_back(local, changed->ID);
    replaced.emplace_back(world, old);
    // Neighbouring chunks copy their border from this grid, so without the write their next build
    // would still see the old block.
    if (grid) grid->Set(local, changed->ID);

    items.clear();
    if (old->OnDrop(items)) {
      if (EffectSystem* effects = EffectSystem::Instance()) {
        for (const uint32_t item : items) effects->DropBlockEntity(item, Engine::Vec3(world), 1);
      }
    }

    GetNeighbors(world.x, world.y, world.z, false, neighbors);
    for (const Engine::Int3 neighbor : neighbors) {
      // The neighbours are in world coordinates, so each is made local before the range test.
      if (!LocalPositionIsInRange(WorldToLocalPosition(neighbor)) && chunkSystem) {
        if (ChunkEntity* chunk = chunkSystem->GetNearestChunk(neighbor)) touchedChunks.insert(chunk);
      }
      result.insert(neighbor);
    }
    result.insert(world);
  }
  // Leaves early when nothing changed, so the chunk is not marked modified and no save is touched.
  if (changes.empty()) return result;
  IsModified = true;
  if (SaveDataManager* saves = SaveDataManager::Instance()) {
    chunkSaveDate = saves->ModifyChunkBlocks(Position, changes);
  } else {
    // Keeps the changes, keyed by local cell, in this entity's record only.
    for (const auto& [cell, id] : changes) chunkSaveDate.changeBlocks[cell] = id;
    ChunkEntityLog.Warn("a block changed while no world save is loaded");
  }
  // Runs after the whole batch is written and recorded, so the clean-up meets the final blocks and
  // not a half-changed chunk.
  for (const auto& [world, old] : replaced) BlockRemoval::CleanUp(world, *old);
  return result;
}

// Leaves the reaction to the block itself. GetBlock throws if the cell is outside this chunk or
// the chunk is unloaded.
std::optional<ChunkEntity::CellSet> ChunkEntity::UpdateBlock(Engine::Int3 worldPos, ChunkSet& modifiedChunks) {
  modifiedChunks.clear();
  return GetBlock(worldPos)->OnModify(worldPos, modifiedChunks);
}

void ChunkEntity::Unload() {
  IsLoaded = false;
  // Makes running builds stale even if the entity is loaded again before they end.
  ++startedBuilds;
  // A pooled entity holds nothing of its last chunk: the pool's 200 entities would otherwise
  // keep the cells and lights of chunks the player left long ago.
  blocks = std::vector<uint16_t>();
  lights.reset();
  gameObject()->SetActive(false);
  // Goes backwards, so destroying a child does not shift the indexes still to be visited.
  for (int i = transform()->childCount() - 1; i >= 0; --i) {
    Engine::DestroyImmediate(transform()->GetChild(i)->gameObject());
  }
}

}  // namespace Qub
