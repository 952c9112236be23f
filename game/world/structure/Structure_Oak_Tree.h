#pragma once
// An oak in place of a surface plant: a trunk of 6 or 7 logs on a dirt block, a plus-shaped
// crown four leaves high round the trunk's top with one leaf on top, and two 5 x 5 leaf layers
// with ragged corners below the crown. One oak column in a hundred grows a Christmas tree
// instead: usually tree B in a 3 x 3 column of leaves, and one in ten of those tree C in a
// 13 x 7 x 13 block of leaves that spills into the neighbouring chunks, with a gingerbread man
// beside it.

#include "game/world/structure/IStructure.h"

namespace Qub {

class Structure_Oak_Tree final : public IStructure {
public:
  float Probability() const override { return 15.0f; }
  // The plant anchor (StructureCondition::IsPlantAnchor). The generation thread.
  bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const override;
  StructureAnchor Anchor() const override { return StructureAnchor::Plant; }
  // The tree's blocks in the order the generator is to try them (the first entry for a cell
  // wins); no cell appears twice. Draws from the world's generator, in this order: the trunk
  // length, the Christmas test of the world column (and the tree kind), then one draw per
  // ragged corner. The generation thread.
  StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) override;
};

}  // namespace Qub
