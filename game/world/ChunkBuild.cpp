#include "game/world/ChunkBuild.h"

#include <array>
#include <span>

#include "engine/physics/VoxelCollider.h"

#include "game/blocks/Block.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkMesher.h"
#include "game/blocks/ObjectBlock.h"

namespace Qub {

namespace {

// Scratch reused by every build a worker thread runs.
struct WorkerScratch {
  LightPass lightPass;
  ChunkMesher mesher;
  BlockMeshData opaque, water, foliage;
};

WorkerScratch& Scratch() {
  thread_local WorkerScratch scratch;
  return scratch;
}

}  // namespace

ChunkBuild::ChunkBuild() : cells(LightPass::CellCount, Block::Air), skyLights(LightPass::CellCount, 0) {}

void ChunkBuild::TakeInput(Engine::Int3 chunkOrigin, std::span<const uint16_t, LightPass::CellCount> ids,
                           const ChunkDataMap& map) {
  origin = chunkOrigin;
  for (int i = 0; i < LightPass::CellCount; ++i) cells[i] = ids[i];
  border.Take(origin, map);
}

void ChunkBuild::TakeSnapshot() {
  snapshot.Take(origin, std::span<const uint32_t, LightPass::CellCount>(cells.data(), LightPass::CellCount),
                border);
}

void ChunkBuild::RecalculateLights() {
  lights = std::make_shared<std::vector<uint8_t>>(LightPass::CellCount, 0);
  const std::span<const uint32_t, LightPass::CellCount> ids(cells.data(), LightPass::CellCount);
  LightPass& pass = Scratch().lightPass;
  pass.Run(ids, globalLightLevel, std::span<uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount));
  pass.RunSky(ids, std::span<uint8_t, LightPass::CellCount>(skyLights.data(), LightPass::CellCount));
}

void ChunkBuild::BuildMeshData() {
  WorkerScratch& scratch = Scratch();
  scratch.mesher.Build(snapshot, std::span<const uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount),
                       std::span<const uint8_t, LightPass::CellCount>(skyLights.data(), LightPass::CellCount),
                       scratch.opaque, scratch.water, scratch.foliage);
  opaque = scratch.opaque.GenerateMesh();
  water = scratch.water.GenerateMesh();
  foliage = scratch.foliage.GenerateMesh();

  // What an id is, worked out once per id rather than once per cell.
  constexpr uint8_t kKnown = 1, kObject = 2, kSolid = 4;
  std::array<uint8_t, 256> kinds{};
  const auto kindsOf = [&kinds](uint32_t id) -> uint8_t {
    if (id < kinds.size() && kinds[id] != 0) return kinds[id];
    const Block* block = Block::Create(id);
    const uint8_t found = kKnown | (dynamic_cast<const ObjectBlock*>(block) ? kObject : 0) |
                          ((ChunkMesher::KindsOf(*block) & ChunkMesher::kOpaqueKind) ? kSolid : 0);
    if (id < kinds.size()) kinds[id] = found;
    return found;
  };
  const Engine::Int3 size(LightPass::SizeX, LightPass::SizeY, LightPass::SizeZ);
  // LightPass::Index is the collider's [x, y, z] cell order.
  solidCells.assign(Engine::VoxelCollider::WordCount(size), 0);
  objectCells.clear();
  for (int x = 0; x < LightPass::SizeX; ++x) {
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      for (int y = 0; y < LightPass::SizeY; ++y) {
        const int index = LightPass::Index(x, y, z);
        const uint8_t kind = kindsOf(cells[index]);
        if (kind & kSolid) solidCells[index / 64] |= uint64_t{1} << (index % 64);
        if (kind & kObject) objectCells.emplace_back(x, y, z);
      }
    }
  }
}

}  // namespace Qub
