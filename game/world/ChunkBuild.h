#pragma once
// One mesh build of a chunk as a self-contained job: the input is copied on the main thread
// when the build starts (the chunk's ids and the ring of neighbour cells), the three worker
// phases fill the scratch and the output, and the main thread applies the output. A worker
// touches nothing but this object and the block registry.
//
//   phase 1  the padded snapshot of the chunk and its border
//   phase 2  the light grid under the sky level read when the phase starts, and the sky's
//            share under a full sky (what the shaders' moonlight may reach)
//   phase 3  the three sub-meshes, the solid cells and the cells of object blocks

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"
#include "game/world/ChunkBorder.h"

namespace Qub {

class Block;
class ChunkDataMap;

class ChunkBuild {
public:
  ChunkBuild();

  // input
  // Copies the chunk's ids (LightPass::Index order) and the ring round origin from map.
  // Main thread.
  void TakeInput(Engine::Int3 origin, std::span<const uint16_t, LightPass::CellCount> ids, const ChunkDataMap& map);
  uint8_t globalLightLevel = 15;  // set on the main thread before phase 2

  // Phase 1: the snapshot of the input. One worker.
  void TakeSnapshot();
  // Phase 2: lights from the input's ids under globalLightLevel. One worker.
  void RecalculateLights();
  // Phase 3: the three meshes from the snapshot and lights, solidCells and objectCells. One
  // worker.
  void BuildMeshData();

  // output
  Engine::Int3 origin{0, 0, 0};
  // The light grid of this build (LightPass::Index order); the chunk shows it with the meshes.
  std::shared_ptr<std::vector<uint8_t>> lights;
  std::unique_ptr<Engine::Mesh> opaque, water, foliage;
  // The cells whose blocks the opaque sub-mesh takes (buried ones too), as the chunk's voxel
  // collider wants them: VoxelCollider words over the chunk's cells.
  std::vector<uint64_t> solidCells;
  // Local cells holding object blocks, in x, z, y order.
  std::vector<Engine::Int3> objectCells;

private:
  std::vector<uint32_t> cells;
  std::vector<uint8_t> skyLights;
  ChunkBorder border;
  ChunkSnapshot snapshot;
};

}  // namespace Qub
