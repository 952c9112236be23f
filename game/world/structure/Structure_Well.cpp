/*
 * Lists the blocks of a well around an anchor cell; the world itself is not touched here. The
 * order of the list carries meaning, since the first entry for a cell wins. Each square runs from
 * a negative offset to one larger by one (-2..3, -1..2), so the 2 x 2 shaft at x..x+1, z..z+1 sits
 * in the middle.
 */
#include "game/world/structure/Structure_Well.h"

#include <algorithm>

#include "game/blocks/Block.h"
#include "game/world/structure/StructureCondition.h"

namespace Qub {

bool Structure_Well::OnCondition(const ChunkGrid& blocks, int x, int y, int z) const {
  return StructureCondition::IsClearing(blocks, x, y, z);
}

StructureBlocks Structure_Well::Build(int x, int y, int z, Engine::Int3) {
  StructureBlocks blocks;
  for (int b = -2; b <= 3; ++b)
    for (int a = -2; a <= 3; ++a) blocks.push_back({{x + a, y - 1, z + b}, Block::CobbleStone});
  for (int b = -1; b <= 2; ++b) {
    for (int a = -1; a <= 2; ++a) {
      blocks.push_back({{x + a, y, z + b}, Block::CobbleStone});
      blocks.push_back({{x + a, y + 3, z + b}, Block::Plants_OAK});
    }
  }
  for (int h = y + 1; h <= y + 2; ++h) {
    blocks.push_back({{x - 1, h, z - 1}, Block::Plants_OAK});
    blocks.push_back({{x + 2, h, z - 1}, Block::Plants_OAK});
    blocks.push_back({{x - 1, h, z + 2}, Block::Plants_OAK});
    blocks.push_back({{x + 2, h, z + 2}, Block::Plants_OAK});
  }
  // Clamped so the shaft ends at height 0: y = 64 gives 34 to 64, y = 10 gives 0 to 10.
  for (int h = std::max(0, y - 30); h <= y; ++h) {
    blocks.push_back({{x, h, z}, Block::Air});
    blocks.push_back({{x + 1, h, z}, Block::Air});
    blocks.push_back({{x, h, z + 1}, Block::Air});
    blocks.push_back({{x + 1, h, z + 1}, Block::Air});
  }
  return blocks;
}

}  // namespace Qub
