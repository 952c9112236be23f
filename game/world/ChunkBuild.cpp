#include "game/world/ChunkBuild.h"

#include <span>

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

ChunkBuild::ChunkBuild() : cells(LightPass::CellCount, Block::Air) {}

void ChunkBuild::TakeInput(Engine::Int3 chunkOrigin, const std::vector<Block*>& blocks,
                           const ChunkDataMap& map) {
  origin = chunkOrigin;
  for (int i = 0; i < LightPass::CellCount; ++i) cells[i] = blocks[i]->ID;
  border.Take(origin, map);
}

void ChunkBuild::TakeSnapshot() {
  snapshot.Take(origin, std::span<const uint32_t, LightPass::CellCount>(cells.data(), LightPass::CellCount),
                border);
}

void ChunkBuild::RecalculateLights() {
  lights = std::make_shared<std::vector<uint8_t>>(LightPass::CellCount, 0);
  Scratch().lightPass.Run(std::span<const uint32_t, LightPass::CellCount>(cells.data(), LightPass::CellCount),
                          globalLightLevel,
                          std::span<uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount));
}

void ChunkBuild::BuildMeshData() {
  WorkerScratch& scratch = Scratch();
  scratch.mesher.Build(snapshot, std::span<const uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount),
                       scratch.opaque, scratch.water, scratch.foliage);
  opaque = scratch.opaque.GenerateMesh();
  water = scratch.water.GenerateMesh();
  foliage = scratch.foliage.GenerateMesh();

  // Whether an id is an object block, worked out once per id rather than once per cell.
  std::vector<int8_t> isObject(256, -1);
  objectCells.clear();
  for (int x = 0; x < LightPass::SizeX; ++x) {
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      for (int y = 0; y < LightPass::SizeY; ++y) {
        const uint32_t id = cells[LightPass::Index(x, y, z)];
        bool object;
        if (id < 256 && isObject[id] >= 0) {
          object = isObject[id] != 0;
        } else {
          object = dynamic_cast<const ObjectBlock*>(Block::Create(id)) != nullptr;
          if (id < 256) isObject[id] = object ? 1 : 0;
        }
        if (object) objectCells.emplace_back(x, y, z);
      }
    }
  }
}

}  // namespace Qub
