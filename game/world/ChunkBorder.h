#pragma once
// The one-cell ring of neighbour cells round a chunk (x or z just outside it, every height),
// copied from the chunk-data map when a build starts, so the build's snapshot reads its border
// without touching the map from a worker. Cells of chunks not generated yet read as air.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/BlockLookup.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

class ChunkDataMap;

class ChunkBorder : public BlockLookup {
public:
  ChunkBorder();

  // Copies the ring round the chunk at origin from map. Any thread that may read the map.
  void Take(Engine::Int3 origin, const ChunkDataMap& map);

  // The copied id at a ring cell; air anywhere else. The thread that owns this border.
  uint32_t GetBlock(Engine::Int3 worldPos) const override;

private:
  static constexpr int SX = ChunkGrid::SizeX, SY = ChunkGrid::SizeY, SZ = ChunkGrid::SizeZ;
  // Columns of the ring: the rows z = -1 and z = SZ (x from -1 to SX), then the columns x = -1
  // and x = SX (z inside the chunk).
  static constexpr int ColumnCount = 2 * (SX + 2) + 2 * SZ;
  // Column of local (x, z), or -1 when it is not on the ring.
  static int Column(int x, int z);

  Engine::Int3 origin{0, 0, 0};
  std::vector<uint32_t> cells;  // ColumnCount columns of SY ids
};

}  // namespace Qub
