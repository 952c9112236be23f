#include "game/blocks/ChunkSnapshot.h"

#include <array>

#include "game/blocks/Block.h"

namespace Qub {

ChunkSnapshot::ChunkSnapshot() : padded(PX * PY * PZ, Block::Air), flags(PX * PY * PZ, 0) {}

namespace {

uint8_t FlagsOf(uint32_t id, uint8_t opaque, uint8_t transparent) {
  const Block* block = Block::Create(id);
  return (block->block && block->block->Opacity != 0 ? opaque : 0) |
         (block->IsTransparent() ? transparent : 0);
}

}  // namespace

void ChunkSnapshot::Take(Engine::Int3 chunkOrigin, std::span<const uint32_t, LightPass::CellCount> cells,
                         const BlockLookup& world) {
  origin = chunkOrigin;
  std::array<uint8_t, 256> flagsOf;
  for (uint32_t id = 0; id < 256; ++id) flagsOf[id] = FlagsOf(id, kOpaque, kTransparent);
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
        const int slot = ((x + 1) * PY + (y + 1)) * PZ + (z + 1);
        padded[slot] = id;
        flags[slot] = id < 256 ? flagsOf[id] : FlagsOf(id, kOpaque, kTransparent);
      }
    }
  }
}

int ChunkSnapshot::Slot(Engine::Int3 worldPos) const {
  const Engine::Int3 local = worldPos - origin + Engine::Int3(1);
  if (local.x < 0 || local.x >= PX || local.y < 0 || local.y >= PY || local.z < 0 || local.z >= PZ) {
    return -1;
  }
  return (local.x * PY + local.y) * PZ + local.z;
}

uint32_t ChunkSnapshot::GetBlock(Engine::Int3 worldPos) const {
  const int slot = Slot(worldPos);
  return slot < 0 ? Block::Air : padded[slot];
}

bool ChunkSnapshot::IsOpaque(Engine::Int3 worldPos) const {
  const int slot = Slot(worldPos);
  return slot < 0 ? BlockLookup::IsOpaque(worldPos) : (flags[slot] & kOpaque) != 0;
}

bool ChunkSnapshot::IsTransparent(Engine::Int3 worldPos) const {
  const int slot = Slot(worldPos);
  return slot < 0 ? BlockLookup::IsTransparent(worldPos) : (flags[slot] & kTransparent) != 0;
}

}  // namespace Qub
