/*
 * Keeps each chunk's grid under its position, where the first one published wins. Lookups go
 * through Find, and the sweep and totals walk the whole map, compacting grids in place without
 * removing them.
 */
#include "game/world/ChunkDataMap.h"

#include <cstdlib>

namespace Qub {

bool ChunkDataMap::Publish(Engine::Int3 chunkPos, std::unique_ptr<ChunkGrid> grid) {
  // Done before the emplace, because other threads can find the grid from then on.
  grid->Share();
  auto [it, inserted] = grids.emplace(chunkPos, std::move(grid));
  if (inserted) count.fetch_add(1, std::memory_order_relaxed);
  return inserted;
}

ChunkGrid* ChunkDataMap::Find(Engine::Int3 chunkPos) const {
  auto it = grids.find(chunkPos);
  return it == grids.end() ? nullptr : it->second.get();
}

uint32_t ChunkDataMap::GetBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos) const {
  const ChunkGrid* grid = Find(chunkPos);
  Engine::Int3 local = worldPos - chunkPos;
  if (grid == nullptr || !ChunkGrid::InRange(local)) return 255;
  return grid->Get(local);
}

size_t ChunkDataMap::CompactFarFrom(Engine::Int3 centre, int keepRings) {
  const int reachX = keepRings * ChunkGrid::SizeX, reachZ = keepRings * ChunkGrid::SizeZ;
  size_t compacted = 0;
  for (auto& [position, grid] : grids) {
    // With keepRings 2, a chunk two chunks away on both axes is kept; one three away on either
    // axis may be compacted.
    if (std::abs(position.x - centre.x) <= reachX && std::abs(position.z - centre.z) <= reachZ) continue;
    if (grid->CompactIfIdle()) ++compacted;
  }
  return compacted;
}

size_t ChunkDataMap::CompactCount() const {
  size_t compact = 0;
  for (const auto& entry : grids) compact += entry.second->IsCompact();
  return compact;
}

size_t ChunkDataMap::CellBytes() const {
  size_t bytes = 0;
  for (const auto& entry : grids) bytes += entry.second->CellBytes();
  return bytes;
}

}  // namespace Qub
