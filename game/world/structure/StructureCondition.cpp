#include "game/world/structure/StructureCondition.h"

#include "game/blocks/Block.h"

namespace Qub {

namespace {
bool IsTransparentAt(const ChunkGrid& blocks, int x, int y, int z) {
  return Block::Create(blocks.Get({x, y, z}))->IsTransparent();
}
}  // namespace

bool StructureCondition::IsPlantAnchor(const ChunkGrid& blocks, int x, int y, int z) {
  if (!InPlantRange(y)) return false;
  return Block::Create(blocks.Get({x, y, z}))->isPlant;
}

bool StructureCondition::IsClearing(const ChunkGrid& blocks, int x, int y, int z) {
  // The ranges come first so that every read below stays inside the grid (they also exclude
  // an anchor on the top layer, whose cell above would not exist).
  if (!InClearingRange(x, y, z)) return false;
  if (blocks.Get({x, y + 1, z}) == Block::Water || !IsTransparentAt(blocks, x, y + 1, z)) return false;
  for (int a = -2; a <= 3; ++a) {
    for (int b = -2; b <= 3; ++b) {
      if (blocks.Get({x + a, y - 1, z + b}) != Block::Grass) return false;
      if (!IsTransparentAt(blocks, x + a, y, z + b)) return false;
    }
  }
  return true;
}

}  // namespace Qub
