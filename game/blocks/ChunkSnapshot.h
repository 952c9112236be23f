#pragma once
// A chunk's block ids plus a one-cell border, copied when a build starts, so that the mesher's
// neighbour reads (faces, occlusion, the open-top mark) are array reads instead of world
// lookups. Every cell the mesher reads for a cell of the chunk lies in this box.

#include <cstdint>
#include <span>
#include <vector>

#include "game/blocks/BlockLookup.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class ChunkSnapshot : public BlockLookup {
public:
  ChunkSnapshot();

  // Copies cells ([x, y, z] order, LightPass::Index) of the chunk whose minimum corner is
  // origin, and reads the border cells through world (air above and below the world). The
  // building thread; world must answer from that thread.
  void Take(Engine::Int3 origin, std::span<const uint32_t, LightPass::CellCount> cells,
            const BlockLookup& world);

  // The id at worldPos inside the box; air outside it. The building thread.
  uint32_t GetBlock(Engine::Int3 worldPos) const override;
  // Answered from flags taken with the cells. The building thread.
  bool IsOpaque(Engine::Int3 worldPos) const override;
  bool IsTransparent(Engine::Int3 worldPos) const override;
  // The minimum corner of the chunk last taken. The building thread.
  Engine::Int3 Origin() const { return origin; }

private:
  static constexpr int PX = LightPass::SizeX + 2, PY = LightPass::SizeY + 2, PZ = LightPass::SizeZ + 2;
  // Index of worldPos in the box, or -1 outside it.
  int Slot(Engine::Int3 worldPos) const;

  static constexpr uint8_t kOpaque = 1, kTransparent = 2;
  Engine::Int3 origin{0, 0, 0};
  std::vector<uint32_t> padded;
  // Per cell: kOpaque and kTransparent of its block, read from the registry at Take.
  std::vector<uint8_t> flags;
};

}  // namespace Qub
