/*
 * Swaps a surface plant for one candy picked by a single random value.
 */
#include "game/world/structure/Structure_Candies.h"

#include "game/blocks/Block.h"
#include "game/world/Noise.h"
#include "game/world/structure/StructureCondition.h"

namespace Qub {

bool Structure_Candies::OnCondition(const ChunkGrid& blocks, int x, int y, int z) const {
  return StructureCondition::IsPlantAnchor(blocks, x, y, z);
}

StructureBlocks Structure_Candies::Build(int x, int y, int z, Engine::Int3) {
  const float r = Noise::GetRndValueByXZ(x, z, 6);
  uint32_t candy = Block::Candy_C;
  // The bounds rise, so each test needs only its upper limit: 0.1 gives Candy_E, 0.2
  // CandyCane_Green, 0.5 Candy_A, and 1.2 or more keeps Candy_C.
  if (r < 1.0f / 6.0f) {
    candy = Block::Candy_E;
  } else if (r < 1.0f / 3.0f) {
    candy = Block::CandyCane_Green;
  } else if (r < 1.2f) {
    candy = Block::Candy_A;
  }
  return {{{x, y, z}, candy}};
}

}  // namespace Qub
