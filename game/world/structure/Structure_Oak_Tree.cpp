/*
 * Turns a surface plant into an oak or one of two Christmas trees. Build draws the trunk height
 * first, puts dirt under the anchor, then picks the kind by random values tagged with the world
 * position. An oak is listed as trunk, crown and lower layers. Height and ragged corners draw from
 * the world's shared generator, so adding, removing or reordering a draw changes what is generated
 * afterwards.
 */
#include "game/world/structure/Structure_Oak_Tree.h"

#include <array>

#include "game/blocks/Block.h"
#include "game/world/Noise.h"
#include "game/world/QubWorld.h"
#include "game/world/structure/StructureCondition.h"

namespace Qub {

namespace {

using Engine::Int3;

// Half of the draws keep a ragged corner.
bool CoinKeepsCorner() { return QubWorld::Random->Next(0, 2) == 0; }

// The leaves form a solid 13 x 13 box of seven layers, 1183 entries, so near a chunk's edge they
// reach up to six cells beyond it.
void AddChristmasTreeC(StructureBlocks& blocks, int x, int y, int z) {
  blocks.push_back({{x, y, z}, Block::ChristmasTree_C});
  for (int h = y + 1; h <= y + 7; ++h)
    for (int lx = x - 6; lx <= x + 6; ++lx)
      for (int lz = z - 6; lz <= z + 6; ++lz) blocks.push_back({{lx, h, lz}, Block::ChristmasTree_Leaves});
  blocks.push_back({{x + 1, y, z + 1}, Block::GingerbreadMan});
}

// The narrow counterpart: 3 x 3 leaves over six layers, 54 entries.
void AddChristmasTreeB(StructureBlocks& blocks, int x, int y, int z) {
  blocks.push_back({{x, y, z}, Block::ChristmasTree_B});
  for (int h = y + 1; h <= y + 6; ++h)
    for (int lx = x - 1; lx <= x + 1; ++lx)
      for (int lz = z - 1; lz <= z + 1; ++lz) blocks.push_back({{lx, h, lz}, Block::ChristmasTree_Leaves});
}

// One 5 x 5 layer below the crown: its 16 inner cells round the trunk, then the four outer
// corners, each kept by a draw.
void AddLowerLayer(StructureBlocks& blocks, int x, int h, int z) {
  static constexpr std::array<std::array<int, 2>, 16> kCells = {{{2, -1}, {2, 0}, {2, 1},
                                                                 {-2, -1}, {-2, 0}, {-2, 1},
                                                                 {-1, 2}, {0, 2}, {1, 2},
                                                                 {-1, -2}, {0, -2}, {1, -2},
                                                                 {1, 1}, {-1, 1}, {1, -1},
                                                                 {-1, -1}}};
  static constexpr std::array<std::array<int, 2>, 4> kCorners = {{{2, 2}, {-2, 2}, {2, -2}, {-2, -2}}};
  for (const auto& [dx, dz] : kCells) blocks.push_back({{x + dx, h, z + dz}, Block::Leaves_OAK});
  for (const auto& [dx, dz] : kCorners)
    if (CoinKeepsCorner()) blocks.push_back({{x + dx, h, z + dz}, Block::Leaves_OAK});
}

}  // namespace

bool Structure_Oak_Tree::OnCondition(const ChunkGrid& blocks, int x, int y, int z) const {
  return StructureCondition::IsPlantAnchor(blocks, x, y, z);
}

StructureBlocks Structure_Oak_Tree::Build(int x, int y, int z, Int3 chunkPos) {
  // The draw is 6 or 7. At the highest plant anchor, SizeY - 8, a trunk of 7 puts the top leaf at
  // SizeY - 1, the last layer; a taller trunk would leave the grid.
  const int c = QubWorld::Random->Next(6, 8);
  const int worldX = chunkPos.x + x, worldZ = chunkPos.z + z;
  StructureBlocks blocks;
  blocks.push_back({{x, y - 1, z}, Block::Dirt});

  if (Noise::GetRndValueByXZ(worldX, worldZ, 1) < 0.01f) {
    if (Noise::GetRndValueByXZ(worldX, worldZ, 1) < 0.1f) {
      AddChristmasTreeC(blocks, x, y, z);
    } else {
      AddChristmasTreeB(blocks, x, y, z);
    }
    return blocks;
  }

  for (int i = 0; i < c; ++i) blocks.push_back({{x, y + i, z}, Block::Log_OAk});
  blocks.push_back({{x, y + c, z}, Block::Leaves_OAK});
  // With y = 70 and c = 6 the logs fill 70 to 75, the top leaf sits at 76, and these rings of four
  // run from 76 down to 73, round the top leaf and the upper three logs.
  for (int h = y + c; h >= y + c - 3; --h) {
    blocks.push_back({{x + 1, h, z}, Block::Leaves_OAK});
    blocks.push_back({{x, h, z + 1}, Block::Leaves_OAK});
    blocks.push_back({{x - 1, h, z}, Block::Leaves_OAK});
    blocks.push_back({{x, h, z - 1}, Block::Leaves_OAK});
  }
  static constexpr std::array<std::array<int, 2>, 4> kCrownCorners = {{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
  for (const auto& [dx, dz] : kCrownCorners)
    if (CoinKeepsCorner()) blocks.push_back({{x + dx, y + c - 1, z + dz}, Block::Leaves_OAK});
  // These layers, at 74 and 73 in that example, already have the four cells beside the trunk from
  // the loop above, so AddLowerLayer's table omits them.
  AddLowerLayer(blocks, x, y + c - 2, z);
  AddLowerLayer(blocks, x, y + c - 3, z);
  return blocks;
}

}  // namespace Qub
