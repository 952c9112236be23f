#include "game/world/structure/AnchorMap.h"

#include "game/blocks/Block.h"
#include "game/world/structure/StructureCondition.h"

namespace Qub {

AnchorMap::AnchorMap(const ChunkGrid& blocks) {
  constexpr int SizeX = ChunkGrid::SizeX, SizeY = ChunkGrid::SizeY, SizeZ = ChunkGrid::SizeZ;
  // The plant flag of the table ids, looked up once instead of once per cell.
  std::array<bool, 256> plantId;
  for (uint32_t id = 0; id < plantId.size(); ++id) plantId[id] = Block::Create(id)->isPlant;
  // Grid order (x, y, z), so the reads run through memory.
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
      if (!StructureCondition::InPlantRange(y)) continue;
      for (int z = 0; z < SizeZ; ++z) {
        const uint32_t id = blocks.Get({x, y, z});
        if (id < plantId.size() ? plantId[id] : Block::Create(id)->isPlant) plants[Column(x, z)].Add(y);
      }
    }
  }
  constexpr int margin = StructureCondition::ClearingMargin;
  for (int x = margin + 1; x <= SizeX - margin; ++x)
    for (int z = margin + 1; z <= SizeZ - margin; ++z)
      for (int y = margin + 1; y <= SizeY - margin; ++y)
        if (blocks.Get({x, y - 1, z}) == Block::Grass) clearings[Column(x, z)].Add(y);
}

const AnchorMap::Cells& AnchorMap::Of(StructureAnchor anchor, int x, int z) const {
  static const Cells everywhere(true);
  switch (anchor) {
    case StructureAnchor::Plant: return plants[Column(x, z)];
    case StructureAnchor::Clearing: return clearings[Column(x, z)];
    case StructureAnchor::Anywhere: break;
  }
  return everywhere;
}

}  // namespace Qub
