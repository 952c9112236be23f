#pragma once
// A decorative candy in place of a surface plant. The candy follows a position-tagged random
// value of the local column, so it is always Candy_A where local x equals local z.

#include "game/world/structure/IStructure.h"

namespace Qub {

class Structure_Candies final : public IStructure {
public:
  float Probability() const override { return 0.5f; }
  // The plant anchor (StructureCondition::IsPlantAnchor). The generation thread.
  bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const override;
  StructureAnchor Anchor() const override { return StructureAnchor::Plant; }
  // One candy at (x, y, z); draws once from the world's generator unless x == z. The
  // generation thread.
  StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) override;
};

}  // namespace Qub
