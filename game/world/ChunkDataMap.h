#pragma once
// The chunk-data map: chunk position (minimum corner, y = 0) -> the block-id grid of that chunk.
// Grids are added by the generation thread and never removed while the map lives, so a grid
// pointer handed out stays valid and any thread may look grids up while others are added.
// Grids far from the player are kept compact (see ChunkGrid), so the memory the map takes
// follows the area round the player rather than the area explored.

#include <atomic>
#include <cstddef>
#include <memory>

#include <tbb/concurrent_unordered_map.h>

#include "engine/core/Math.h"
#include "game/blocks/Int3Hash.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

class ChunkDataMap {
public:
  // Publishes grid at chunkPos; returns false (and drops grid) when that position already has
  // one, so the first published grid is the one everybody sees. Any thread.
  bool Publish(Engine::Int3 chunkPos, std::unique_ptr<ChunkGrid> grid);
  // The grid at chunkPos, or null before it is published; the map keeps ownership. Any thread.
  ChunkGrid* Find(Engine::Int3 chunkPos) const;
  // Whether chunkPos has a grid. Any thread.
  bool Contains(Engine::Int3 chunkPos) const { return Find(chunkPos) != nullptr; }
  // The block id at worldPos inside the chunk at chunkPos; air (255) when that chunk has no
  // grid or worldPos lies outside it. Any thread.
  uint32_t GetBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos) const;
  // How many grids are published. Any thread.
  size_t Count() const { return count.load(std::memory_order_relaxed); }

  // One sweep: compacts every grid more than keepRings chunks from centre (a chunk position)
  // on x or z that nobody used since the previous sweep. Returns how many it compacted. One
  // thread at a time; others may read, write and publish meanwhile.
  size_t CompactFarFrom(Engine::Int3 centre, int keepRings);
  // How many published grids are compact now. Any thread.
  size_t CompactCount() const;
  // Bytes the published grids' cells take now (see ChunkGrid::CellBytes). Any thread.
  size_t CellBytes() const;

private:
  tbb::concurrent_unordered_map<Engine::Int3, std::unique_ptr<ChunkGrid>, Int3Hash> grids;
  std::atomic<size_t> count{0};
};

}  // namespace Qub
