#include "game/blocks/ChunkSnapshot.h"

#include <algorithm>
#include <cstring>

#include "game/blocks/Block.h"
#include "game/blocks/ChunkMesher.h"

namespace Qub {

namespace {

using Ids4 = uint32_t __attribute__((vector_size(16)));

bool AllSet(Ids4 lanes) {
  uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] & halves[1]) == ~0ull;
}

// Whether the PZ ids of a row all equal first.
bool SameIds(const uint32_t* row, uint32_t first) {
  static_assert(ChunkSnapshot::PZ == 18);
  Ids4 same = Ids4{} + 0xFFFFFFFFu;
  for (int part = 0; part < 4; ++part) {
    Ids4 four;
    std::memcpy(&four, row + 4 * part, sizeof four);
    same &= reinterpret_cast<Ids4>(four == first);
  }
  return AllSet(same) && row[16] == first && row[17] == first;
}

}  // namespace

ChunkSnapshot::ChunkSnapshot() : padded(PX * PY * PZ, Block::Air), flags(PX * PY * PZ, 0) {}

uint8_t ChunkSnapshot::FlagsOf(uint32_t id) {
  const Block* block = Block::Create(id);
  return static_cast<uint8_t>((block->block && block->block->Opacity != 0 ? kOpaque : 0) |
                              (block->IsTransparent() ? kTransparent : 0) |
                              (ChunkMesher::KindsOf(*block) != 0 ? kMeshed : 0));
}

uint8_t ChunkSnapshot::CachedFlagsOf(uint32_t id) {
  if (id >= 256) return FlagsOf(id);
  if (flagsOf[id] == kUnread) flagsOf[id] = FlagsOf(id);
  return flagsOf[id];
}

void ChunkSnapshot::Take(Engine::Int3 chunkOrigin, std::span<const uint32_t, LightPass::CellCount> cells,
                         const BlockLookup& world) {
  origin = chunkOrigin;
  flagsOf.fill(kUnread);
  const uint8_t* const byId = flagsOf.data();
  // Local pointers: byte stores may alias the members, which would make the compiler reload
  // them after every store.
  uint32_t* const ids = padded.data();
  uint8_t* const cellFlags = flags.data();
  // The border columns, a column at a time from the world.
  for (int x = -1; x <= LightPass::SizeX; ++x) {
    for (int z = -1; z <= LightPass::SizeZ; ++z) {
      if (x >= 0 && x < LightPass::SizeX && z >= 0 && z < LightPass::SizeZ) continue;
      world.GetColumn(origin + Engine::Int3(x, 0, z), column);
      for (int y = 0; y < LightPass::SizeY; ++y) ids[Slot(x, y, z)] = column[y];
    }
  }
  for (int x = -1; x <= LightPass::SizeX; ++x) {
    for (int y = -1; y <= LightPass::SizeY; ++y) {
      const int row = Slot(x, y, -1);
      // Above and below the world is air.
      if (y < 0 || y == LightPass::SizeY) {
        std::fill(ids + row, ids + row + PZ, Block::Air);
        std::memset(cellFlags + row, CachedFlagsOf(Block::Air), PZ);
        continue;
      }
      // Most rows hold one block (open air, buried stone): their flags are one lookup. The
      // test reads the chunk's own row, not the copy just stored, which the processor could
      // not forward to the loads.
      bool same;
      const uint32_t first = ids[row];
      if (x >= 0 && x < LightPass::SizeX) {
        const uint32_t* const source = cells.data() + LightPass::Index(x, y, 0);
        Ids4 equal = Ids4{} + 0xFFFFFFFFu;
        for (int part = 0; part < LightPass::SizeZ / 4; ++part) {
          Ids4 four;
          std::memcpy(&four, source + 4 * part, sizeof four);
          std::memcpy(ids + row + 1 + 4 * part, &four, sizeof four);
          equal &= reinterpret_cast<Ids4>(four == first);
        }
        same = AllSet(equal) && ids[row + PZ - 1] == first;
      } else {
        same = SameIds(ids + row, first);
      }
      if (same) {
        std::memset(cellFlags + row, CachedFlagsOf(first), PZ);
        continue;
      }
      // Ids met for the first time (and ids from 256 up) read kUnread here and are looked up after.
      uint8_t unread = 0;
      for (int z = 0; z < PZ; ++z) {
        const uint8_t f = byId[std::min<uint32_t>(ids[row + z], 256)];
        cellFlags[row + z] = f;
        unread |= f;
      }
      if (unread & kUnread) {
        for (int z = 0; z < PZ; ++z) cellFlags[row + z] = CachedFlagsOf(ids[row + z]);
      }
    }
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
