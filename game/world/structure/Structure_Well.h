#pragma once
// A well on a flat grass clearing: a 6 x 6 cobblestone floor, a 4 x 4 cobblestone slab under a
// plank roof on four corner posts, and a 2 x 2 shaft of air down to 30 cells below the slab.

#include "game/world/structure/IStructure.h"

namespace Qub {

class Structure_Well final : public IStructure {
public:
  float Probability() const override { return 1.0f; }
  // The clearing (StructureCondition::IsClearing). The generation thread.
  bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const override;
  StructureAnchor Anchor() const override { return StructureAnchor::Clearing; }
  // The well's blocks: floor, slab and roof, posts, then the shaft, whose top two layers lose
  // to the floor and slab listed before them. No draws. The generation thread.
  StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) override;
};

}  // namespace Qub
