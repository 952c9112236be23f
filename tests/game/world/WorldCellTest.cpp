#include "game/world/WorldCell.h"

#include <gtest/gtest.h>

namespace Qub {
namespace {

using Engine::Int3;

// The flooring forms name the chunk that holds a cell (so -1 lies in the chunk at -16); the
// truncating form centres the rings and differs from them west and south of 0.
TEST(WorldCellTest, ChunkOfFloorsLocalOfWrapsAndConvertTruncates) {
  const struct {
    Int3 cell, chunk, local, truncated;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{15, 127, 15}, {0, 0, 0}, {15, 127, 15}, {0, 0, 0}},
      {{16, 128, 31}, {16, 128, 16}, {0, 0, 15}, {16, 128, 16}},
      {{-1, 5, -17}, {-16, 0, -32}, {15, 5, 15}, {0, 0, -16}},
      {{-16, -1, -33}, {-16, -128, -48}, {0, 127, 15}, {-16, 0, -32}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorldCell::ChunkOf(c.cell), c.chunk) << c.cell.x << " " << c.cell.y << " " << c.cell.z;
    EXPECT_EQ(WorldCell::LocalOf(c.cell), c.local) << c.cell.x << " " << c.cell.y << " " << c.cell.z;
    EXPECT_EQ(WorldCell::ConvertToChunkPosition(c.cell, {16, 128, 16}), c.truncated)
        << c.cell.x << " " << c.cell.y << " " << c.cell.z;
  }
}

}  // namespace
}  // namespace Qub
