/*
 * Swaps a surface plant for a single flower and leaves the cells around it alone.
 */
#include "game/world/structure/Structure_Gift.h"

#include "game/blocks/Block.h"
#include "game/world/QubWorld.h"
#include "game/world/structure/StructureCondition.h"

namespace Qub {

bool Structure_Gift::OnCondition(const ChunkGrid& blocks, int x, int y, int z) const {
  return StructureCondition::IsPlantAnchor(blocks, x, y, z);
}

StructureBlocks Structure_Gift::Build(int x, int y, int z, Engine::Int3) {
  // Next excludes its upper bound, so the draw is 0 for red or 1 for yellow.
  const uint32_t flower = QubWorld::Random->Next(0, 2) != 0 ? Block::YellowFlower : Block::RedFlower;
  return {{{x, y, z}, flower}};
}

}  // namespace Qub
