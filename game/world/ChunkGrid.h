#pragma once
// The block ids of one generated chunk (16 x 128 x 16 cells, [x, y, z] order as in
// LightPass::Index). Cells are relaxed atomics: the generation thread fills a grid before it is
// published, the main thread changes single cells later, and mesh workers and any other reader
// may read at the same time and always see whole ids.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class ChunkGrid {
public:
  static constexpr int SizeX = LightPass::SizeX, SizeY = LightPass::SizeY, SizeZ = LightPass::SizeZ;
  static constexpr int CellCount = LightPass::CellCount;

  // A grid of air (255). Any thread.
  ChunkGrid();

  // Whether local lies inside the grid. Any thread.
  static constexpr bool InRange(Engine::Int3 local) {
    return local.x >= 0 && local.x < SizeX && local.y >= 0 && local.y < SizeY && local.z >= 0 &&
           local.z < SizeZ;
  }

  // The id at local, which must be InRange. Any thread.
  uint32_t Get(Engine::Int3 local) const {
    return cells[LightPass::Index(local.x, local.y, local.z)].load(std::memory_order_relaxed);
  }
  // Stores id at local, which must be InRange. Any thread; one writer per cell at a time.
  void Set(Engine::Int3 local, uint32_t id) {
    cells[LightPass::Index(local.x, local.y, local.z)].store(id, std::memory_order_relaxed);
  }
  // Copies every cell into out ([x, y, z] order). Any thread.
  void CopyTo(std::span<uint32_t, CellCount> out) const;

private:
  std::unique_ptr<std::atomic<uint32_t>[]> cells;
};

}  // namespace Qub
