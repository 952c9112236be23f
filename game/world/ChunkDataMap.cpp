#include "game/world/ChunkDataMap.h"

namespace Qub {

bool ChunkDataMap::Publish(Engine::Int3 chunkPos, std::unique_ptr<ChunkGrid> grid) {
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

}  // namespace Qub
