#pragma once
// The anchor tests the structures share: a surface plant to replace, or a flat grass clearing.
// Pure reads of the grid and the block registry; the generation thread.

#include "game/world/ChunkGrid.h"

namespace Qub {

class StructureCondition {
public:
  // The heights a plant anchor may have: 2 < y <= SizeY - 8.
  static constexpr bool InPlantRange(int y) { return y > 2 && y <= ChunkGrid::SizeY - 8; }
  // A clearing anchor keeps this many cells from every side of the grid: the footprint and
  // the cell above stay inside it.
  static constexpr int ClearingMargin = 6;
  // The cells a clearing anchor may have: 6 < x <= SizeX - 6, 6 < z <= SizeZ - 6 and
  // 6 < y <= SizeY - 6.
  static constexpr bool InClearingRange(int x, int y, int z) {
    return InMargin(x, ChunkGrid::SizeX) && InMargin(y, ChunkGrid::SizeY) && InMargin(z, ChunkGrid::SizeZ);
  }

  // The block at local (x, y, z) is a plant (PlaneBlock or derived) and InPlantRange(y), which
  // leaves room for the tallest tree above it.
  static bool IsPlantAnchor(const ChunkGrid& blocks, int x, int y, int z);

  // The anchor is InClearingRange; the cell above it is transparent and not water; and over
  // the 6 x 6 footprint x - 2 .. x + 3, z - 2 .. z + 3 the cells at y - 1 are Grass and those
  // at y are transparent.
  static bool IsClearing(const ChunkGrid& blocks, int x, int y, int z);

private:
  static constexpr bool InMargin(int v, int size) { return v > ClearingMargin && v <= size - ClearingMargin; }
};

}  // namespace Qub
