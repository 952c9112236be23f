#pragma once
// Builds a chunk's three sub-mesh data (opaque, water, foliage) from its snapshot and light
// grid, cell by cell in x, z, y order:
// - a face shows when the neighbour on that side is transparent and of another id; neighbours
//   outside the chunk come from the snapshot's border, above the top layer is air, and the
//   lowest layer's down face compares the block with itself, so it never shows;
// - opaque takes every block that is not transparent, plus leaves and glass; water takes
//   Block_Water, foliage PlaneBlock; object blocks go into none (their models stand for them);
// - per accepted kind with a visible face: the block's GenerateMesh, the occlusion triples and
//   the light of the cell, four entries per visible face in FACE_DIRECTIONS order.
//
// Cells whose six in-chunk neighbours are all there and none is transparent cannot show a face,
// so the external-cell rule needs no grid of its own: the visibility test skips them.

#include <cstdint>
#include <span>

#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class ChunkMesher {
public:
  ChunkMesher();

  // Clears opaque, water and foliage and fills them with the chunk of snapshot, whose light
  // levels are lights (LightPass::Index order). The caller owns all of them; reusing the same
  // mesher and data for the next build allocates nothing once the lists have grown. One
  // mesher per thread; the block registry must be filled.
  void Build(const ChunkSnapshot& snapshot, std::span<const uint8_t, LightPass::CellCount> lights,
             BlockMeshData& opaque, BlockMeshData& water, BlockMeshData& foliage);

private:
  // Which sub-meshes take a block: bit 0 opaque, bit 1 water, bit 2 foliage.
  static uint8_t KindsOf(uint32_t id);
};

}  // namespace Qub
