#pragma once
// One shown chunk: a pooled scene object that holds the chunk's blocks, the light grid of its
// last applied build, its save record, and three sub-mesh children (opaque, water, foliage)
// plus one child per object block. The chunk system initialises it from the chunk-data map,
// builds it, and unloads it back into its pool.
//
// Builds: BuildMesh copies the chunk's ids and the ring of neighbour cells (ChunkBuild) and
// runs three phases on the worker pool, each handing back to the main thread. Builds carry a
// generation number; Initialize, Unload and every new build raise it, and a build whose number
// is no longer the newest stops at its next hand-back, so the last started build decides what
// is shown (with its own light grid) and a pooled entity never shows a build of its previous
// position. Everything here is main-thread only unless a contract says otherwise.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/tasks/Task.h"
#include "game/blocks/Block.h"
#include "game/data/ChunkSaveDate.h"

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

namespace Qub {

class ChunkBuild;
class ChunkSystem;

class ChunkEntity : public Engine::Component {
public:
  using CellSet = Block::CellSet;
  using ChunkSet = Block::ChunkSet;

  static constexpr std::string_view OpaqueName = "Mesh (Opaque)";
  static constexpr std::string_view WaterName = "Mesh (Water)";
  static constexpr std::string_view FoliageName = "Mesh (Foliage)";
  // The water surface sits a little lower than a full block.
  static constexpr float WaterOffset = -0.0625f;

  Engine::Int3 Position{0, 0, 0};
  Engine::Int3 size{0, 0, 0};
  bool IsLoaded = false;
  // Set by the first change of a block; never cleared, also not when the entity is reused.
  bool IsModified = false;
  // The block id of each cell (LightPass::Index order), 16-bit as in the chunk grid; the
  // shared blocks come from Block::Create.
  std::vector<uint16_t> blocks;
  // Light level per cell of the last applied build (zeros before the first); shared with it.
  std::shared_ptr<const std::vector<uint8_t>> lights;
  // This chunk's copy of its save record.
  ChunkSaveDate chunkSaveDate;

  // Tells the entity which chunk system it belongs to (its map, materials and neighbours).
  void SetSystem(ChunkSystem* system);

  // Takes the chunk at position from the chunk-data map: names and places the object, fills
  // blocks, clears lights, loads the save record. False (logged) when the map has no grid
  // there or size is not the grid's size; the entity then stays unloaded.
  bool Initialize(Engine::Int3 position, Engine::Int3 size);

  // The block at worldPos; throws std::out_of_range "{0} get block error: {1} => {2}" (chunk,
  // world and local position) outside the chunk. Owned by the registry.
  Block* GetBlock(Engine::Int3 worldPos) const;
  // The shown light level at worldPos, a cell of this chunk; 0 while unloaded.
  uint8_t GetLight(Engine::Int3 worldPos) const;
  Engine::Int3 WorldToLocalPosition(Engine::Int3 worldPos) const { return worldPos - Position; }
  Engine::Int3 LocalToWorldPosition(Engine::Int3 localPos) const { return localPos + Position; }
  bool LocalPositionIsInRange(Engine::Int3 localPos) const;

  // Starts a build of the current blocks and returns at once; see the file comment.
  void BuildMesh();
  // Builds started so far (the generation number of the newest).
  uint64_t StartedBuilds() const { return startedBuilds; }
  // Builds whose result was applied.
  uint64_t AppliedBuilds() const { return appliedBuilds; }
  // Whether the newest build of the loaded chunk is still running (it ends applied or failed).
  bool IsBuilding() const { return IsLoaded && finishedBuild != startedBuilds; }

  // Apply one sub-mesh: nothing when the chunk is unmodified and mesh is empty; otherwise the
  // kind's child (made once, then reused) shows mesh with the system's material of the kind.
  // The opaque child's voxel collider takes solidCells (VoxelCollider words over the chunk's
  // cells, as ChunkBuild makes them), so what the opaque mesh shows is solid; the foliage
  // child's ColliderEntity gives its plants trigger boxes.
  void BuildOpaqueMesh(std::unique_ptr<Engine::Mesh> mesh, std::vector<uint64_t> solidCells);
  void BuildWaterMesh(std::unique_ptr<Engine::Mesh> mesh);
  void BuildFoliageMesh(std::unique_ptr<Engine::Mesh> mesh);
  // Gives every object block at localCells without a child of its name ("({0}, {1}, {2})" of
  // the world position) the object of its model (an empty object when the model is missing),
  // turned to its stored facing; a block without a model entry gets nothing.
  void BuildObject(const std::vector<Engine::Int3>& localCells);
  // The object of the object block at worldPos (the child named by its cell), or null.
  Engine::GameObject* GetObject(Engine::Int3 worldPos) const;
  // Removes the object of the cell at worldPos (its model, colliders and entity), if any.
  void RemoveObject(Engine::Int3 worldPos);

  // Clears neighbors and appends the six axis neighbours of (i, j, k) (-x, +x, -y, +y, -z, +z);
  // with checkBoundary those outside the chunk are left out. Any thread.
  void GetNeighbors(int i, int j, int k, bool checkBoundary, std::vector<Engine::Int3>& neighbors) const;

  // positions[n] becomes newBlocks[n] for the positions inside this chunk whose id differs:
  // blocks, the save record and the chunk-data grid change, a replaced object block's object
  // goes (the next build makes the new one), drops are spawned, touchedChunks
  // (cleared first) gets the loaded neighbour chunks of changed edge cells. Returns the
  // changed cells and their six neighbours, for the block-update step. What a replaced block
  // leaves behind goes with it (BlockRemoval::CleanUp).
  CellSet ModifyBlocks(const std::vector<Engine::Int3>& positions, const std::vector<uint32_t>& newBlocks,
                       ChunkSet& touchedChunks);
  // Clears modifiedChunks and runs the block's modification behaviour at worldPos: the cells
  // to update in the next step, or none.
  std::optional<CellSet> UpdateBlock(Engine::Int3 worldPos, ChunkSet& modifiedChunks);

  // Unloaded: deactivates the object and destroys its children, last first; running builds
  // are dropped; blocks and lights are released (Initialize fills them again).
  void Unload();

private:
  Engine::Task<void> BuildRoutine(std::shared_ptr<ChunkBuild> build, uint64_t generation);
  // The child that shows mesh now, or null when nothing was applied.
  Engine::GameObject* ApplySubMesh(std::string_view name, float offsetY,
                                   const std::shared_ptr<Engine::Material>& material,
                                   std::unique_ptr<Engine::Mesh> mesh, bool foliage);
  // The system, or null once it is gone.
  ChunkSystem* System() const { return system.Get(); }

  Engine::Handle<ChunkSystem> system;
  uint64_t startedBuilds = 0;
  uint64_t appliedBuilds = 0;
  uint64_t finishedBuild = 0;  // generation of the last build that was applied or failed
};

}  // namespace Qub
