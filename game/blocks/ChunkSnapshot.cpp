#include "game/blocks/ChunkSnapshot.h"

#include "game/blocks/Block.h"
#include "game/blocks/ChunkMesher.h"

namespace Qub {

ChunkSnapshot::ChunkSnapshot() : padded(PX * PY * PZ, Block::Air), flags(PX * PY * PZ, 0) {}

uint8_t ChunkSnapshot::FlagsOf(uint32_t id) {
  const Block* block = Block::Create(id);
  return static_cast<uint8_t>((block->block && block->block->Opacity != 0 ? kOpaque : 0) |
                              (block->IsTransparent() ? kTransparent : 0) |
                              (ChunkMesher::KindsOf(*block) != 0 ? kMeshed : 0));
}

void ChunkSnapshot::Take(Engine::Int3 chunkOrigin, std::span<const uint32_t, LightPass::CellCount> cells,
                         const BlockLookup& world) {
  origin = chunkOrigin;
  // Local pointers: byte stores may alias the members, which would make the compiler reload
  // them after every store.
  uint32_t* const ids = padded.data();
  uint8_t* const cellFlags = flags.data();
  for (int x = -1; x <= LightPass::SizeX; ++x) {
    for (int z = -1; z <= LightPass::SizeZ; ++z) {
      // Above and below the world is air.
      uint32_t* const column = ids + Slot(x, -1, z);
      column[0] = Block::Air;
      column[PY - 1] = Block::Air;
      if (x >= 0 && x < LightPass::SizeX && z >= 0 && z < LightPass::SizeZ) {
        const uint32_t* const source = cells.data() + LightPass::Index(x, 0, z);
        for (int y = 0; y < LightPass::SizeY; ++y) column[1 + y] = source[y * LightPass::SizeZ];
      } else {
        world.GetColumn(origin + Engine::Int3(x, 0, z), std::span<uint32_t>(column + 1, LightPass::SizeY));
      }
    }
  }
  // Flags by id below 256, each read from the registry the first time it is met.
  flagsOf.fill(kUnread);
  uint8_t* const byId = flagsOf.data();
  for (int slot = 0; slot < PX * PY * PZ; ++slot) {
    const uint32_t id = ids[slot];
    if (id >= 256) {
      cellFlags[slot] = FlagsOf(id);
      continue;
    }
    uint8_t f = byId[id];
    if (f == kUnread) f = byId[id] = FlagsOf(id);
    cellFlags[slot] = f;
  }
}

int ChunkSnapshot::SlotOf(Engine::Int3 worldPos) const {
  const Engine::Int3 local = worldPos - origin;
  if (local.x < -1 || local.x > LightPass::SizeX || local.y < -1 || local.y > LightPass::SizeY ||
      local.z < -1 || local.z > LightPass::SizeZ) {
    return -1;
  }
  return Slot(local.x, local.y, local.z);
}

uint32_t ChunkSnapshot::GetBlock(Engine::Int3 worldPos) const {
  const int slot = SlotOf(worldPos);
  return slot < 0 ? Block::Air : padded[slot];
}

bool ChunkSnapshot::IsOpaque(Engine::Int3 worldPos) const {
  const int slot = SlotOf(worldPos);
  return slot < 0 ? BlockLookup::IsOpaque(worldPos) : (flags[slot] & kOpaque) != 0;
}

bool ChunkSnapshot::IsTransparent(Engine::Int3 worldPos) const {
  const int slot = SlotOf(worldPos);
  return slot < 0 ? BlockLookup::IsTransparent(worldPos) : (flags[slot] & kTransparent) != 0;
}

}  // namespace Qub
