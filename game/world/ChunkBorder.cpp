/*
 * Copies the ring from up to eight neighbour grids into one flat array, a run of SY ids per
 * column, so that GetBlock needs only arithmetic and no map. Column numbers the ring for both Take
 * and GetBlock, which must agree on it.
 */
#include "game/world/ChunkBorder.h"

#include <algorithm>

#include "game/blocks/Block.h"
#include "game/world/ChunkDataMap.h"

namespace Qub {

ChunkBorder::ChunkBorder() : cells(ColumnCount * SY, Block::Air) {}

// Corners belong to the z rows, which are tested first: (-1, -1) gives 0, (SX, -1) gives SX + 1
// and (-1, SZ) gives SX + 2.
int ChunkBorder::Column(int x, int z) {
  if (x < -1 || x > SX || z < -1 || z > SZ) return -1;
  if (z == -1) return x + 1;
  if (z == SZ) return (SX + 2) + x + 1;
  if (x == -1) return 2 * (SX + 2) + z;
  if (x == SX) return 2 * (SX + 2) + SZ + z;
  return -1;
}

void ChunkBorder::Take(Engine::Int3 chunkOrigin, const ChunkDataMap& map) {
  origin = chunkOrigin;
  // The eight neighbours are looked up once; a ring cell then names one of them.
  const ChunkGrid* around[3][3];
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dz = -1; dz <= 1; ++dz) {
      around[dx + 1][dz + 1] = map.Find(origin + Engine::Int3(dx * SX, 0, dz * SZ));
    }
  }
  for (int x = -1; x <= SX; ++x) {
    for (int z = -1; z <= SZ; ++z) {
      const int column = Column(x, z);
      if (column < 0) continue;
      const int gx = x < 0 ? 0 : (x < SX ? 1 : 2), gz = z < 0 ? 0 : (z < SZ ? 1 : 2);
      const ChunkGrid* grid = around[gx][gz];
      uint32_t* out = &cells[column * SY];
      if (grid == nullptr) {
        std::fill(out, out + SY, Block::Air);
        continue;
      }
      // Wraps to the neighbour's own cell: -1 becomes SX - 1, and SX becomes 0.
      const int lx = (x + SX) % SX, lz = (z + SZ) % SZ;
      for (int y = 0; y < SY; ++y) out[y] = grid->Get({lx, y, lz});
    }
  }
}

uint32_t ChunkBorder::GetBlock(Engine::Int3 worldPos) const {
  const Engine::Int3 local = worldPos - origin;
  const int column = Column(local.x, local.z);
  if (column < 0 || local.y < 0 || local.y >= SY) return Block::Air;
  return cells[column * SY + local.y];
}

}  // namespace Qub
