#include "game/world/ChunkGrid.h"

namespace Qub {

ChunkGrid::ChunkGrid() : cells(std::make_unique<std::atomic<uint32_t>[]>(CellCount)) {
  for (int i = 0; i < CellCount; ++i) cells[i].store(255, std::memory_order_relaxed);
}

void ChunkGrid::CopyTo(std::span<uint32_t, CellCount> out) const {
  for (int i = 0; i < CellCount; ++i) out[i] = cells[i].load(std::memory_order_relaxed);
}

}  // namespace Qub
