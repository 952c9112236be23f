#pragma once
// The anchor tests the structures share: a surface plant to replace, or a flat grass clearing.
// Pure reads of the grid and the block registry; the generation thread.

#include "game/world/ChunkGrid.h"

namespace Qub {

class StructureCondition {
public:
  // The block at local (x, y, z) is a plant (PlaneBlock or derived) and 2 < y <= SizeY - 8,
  // which leaves room for the tallest tree above it.
  static bool IsPlantAnchor(const ChunkGrid& blocks, int x, int y, int z);

  // The anchor lies in 6 < x <= SizeX - 6, 6 < z <= SizeZ - 6, 6 < y <= SizeY - 6; the cell
  // above it is transparent and not water; and over the 6 x 6 footprint x - 2 .. x + 3,
  // z - 2 .. z + 3 the cells at y - 1 are Grass and those at y are transparent.
  static bool IsClearing(const ChunkGrid& blocks, int x, int y, int z);
};

}  // namespace Qub
