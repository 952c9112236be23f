#include "game/blocks/ChunkSnapshot.h"

#include "game/blocks/Block.h"

namespace Qub {

ChunkSnapshot::ChunkSnapshot() : padded(PX * PY * PZ, Block::Air) {}

void ChunkSnapshot::Take(Engine::Int3 chunkOrigin, std::span<const uint32_t, LightPass::CellCount> cells,
                         const BlockLookup& world) {
  origin = chunkOrigin;
  for (int x = -1; x <= LightPass::SizeX; ++x) {
    for (int y = -1; y <= LightPass::SizeY; ++y) {
      for (int z = -1; z <= LightPass::SizeZ; ++z) {
        const bool inside = x >= 0 && x < LightPass::SizeX && y >= 0 && y < LightPass::SizeY &&
                            z >= 0 && z < LightPass::SizeZ;
        uint32_t id = Block::Air;
        if (inside) {
          id = cells[LightPass::Index(x, y, z)];
        } else if (y >= 0 && y < LightPass::SizeY) {
          id = world.GetBlock(origin + Engine::Int3(x, y, z));
        }
        padded[((x + 1) * PY + (y + 1)) * PZ + (z + 1)] = id;
      }
    }
  }
}

uint32_t ChunkSnapshot::GetBlock(Engine::Int3 worldPos) const {
  const Engine::Int3 local = worldPos - origin + Engine::Int3(1);
  if (local.x < 0 || local.x >= PX || local.y < 0 || local.y >= PY || local.z < 0 || local.z >= PZ) {
    return Block::Air;
  }
  return padded[(local.x * PY + local.y) * PZ + local.z];
}

}  // namespace Qub
