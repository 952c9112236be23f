#pragma once
// A flower in place of a surface plant: yellow or red by one draw of the world's generator.

#include "game/world/structure/IStructure.h"

namespace Qub {

class Structure_Gift final : public IStructure {
public:
  float Probability() const override { return 0.05f; }
  // The plant anchor (StructureCondition::IsPlantAnchor). The generation thread.
  bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const override;
  StructureAnchor Anchor() const override { return StructureAnchor::Plant; }
  // One flower at (x, y, z). The generation thread.
  StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) override;
};

}  // namespace Qub
