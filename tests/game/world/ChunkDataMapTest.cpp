#include "game/world/ChunkDataMap.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Qub {
namespace {

std::unique_ptr<ChunkGrid> GridOf(uint32_t id) {
  auto grid = std::make_unique<ChunkGrid>();
  for (int x = 0; x < ChunkGrid::SizeX; ++x)
    for (int y = 0; y < ChunkGrid::SizeY; ++y)
      for (int z = 0; z < ChunkGrid::SizeZ; ++z) grid->Set({x, y, z}, id);
  return grid;
}

TEST(ChunkDataMapTest, FirstPublishedGridWinsAndCellsAreReadByWorldPosition) {
  ChunkDataMap map;
  EXPECT_EQ(map.Find({16, 0, -16}), nullptr);
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {20, 5, -10}), 255u);

  EXPECT_TRUE(map.Publish({16, 0, -16}, GridOf(3)));
  EXPECT_FALSE(map.Publish({16, 0, -16}, GridOf(4)));
  EXPECT_EQ(map.Count(), 1u);

  map.Find({16, 0, -16})->Set({4, 5, 6}, 7);
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {20, 5, -10}), 7u);
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {21, 5, -10}), 3u);
  // Outside the chunk's box, below and above the world: air.
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {32, 5, -10}), 255u);
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {20, -1, -10}), 255u);
  EXPECT_EQ(map.GetBlock({16, 0, -16}, {20, 128, -10}), 255u);
}

TEST(ChunkDataMapTest, ReadersSeeWholeGridsWhileAWriterPublishes) {
  ChunkDataMap map;
  constexpr int kChunks = 64;
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  std::atomic<int> badReads{0};
  for (int r = 0; r < 3; ++r)
    readers.emplace_back([&] {
      while (!done.load()) {
        for (int i = 0; i < kChunks; ++i) {
          uint32_t id = map.GetBlock({i * 16, 0, 0}, {i * 16 + 1, 2, 3});
          if (id != 255 && id != static_cast<uint32_t>(i)) badReads.fetch_add(1);
        }
      }
    });
  for (int i = 0; i < kChunks; ++i) map.Publish({i * 16, 0, 0}, GridOf(i));
  done = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(badReads.load(), 0);
  EXPECT_EQ(map.Count(), static_cast<size_t>(kChunks));
}

// A sweep compacts only grids beyond the kept rings that nobody used since the sweep before;
// the map still answers for every cell afterwards.
TEST(ChunkDataMapTest, SweepsCompactIdleGridsOutsideTheKeptRings) {
  ChunkDataMap map;
  for (int i = -4; i <= 4; ++i) map.Publish({i * 16, 0, 0}, GridOf(static_cast<uint32_t>(i + 10)));
  map.Publish({0, 0, 48}, GridOf(30));
  const Engine::Int3 centre(16, 0, 0);
  // Published grids were just filled: the first sweep only forgets that.
  EXPECT_EQ(map.CompactFarFrom(centre, 2), 0u);
  map.GetBlock({-64, 0, 0}, {-60, 1, 1});  // used again: stays live this sweep
  // Beyond two rings of x = 16: x = -64, -48, -32, 64 and the grid at z = 48 (three rings on z).
  EXPECT_EQ(map.CompactFarFrom(centre, 2), 4u);
  for (const int x : {-48, -32, 64}) EXPECT_TRUE(map.Find({x, 0, 0})->IsCompact()) << x;
  EXPECT_TRUE(map.Find({0, 0, 48})->IsCompact());
  for (const int x : {-64, -16, 0, 16, 32, 48}) EXPECT_FALSE(map.Find({x, 0, 0})->IsCompact()) << x;
  EXPECT_EQ(map.CompactFarFrom(centre, 2), 1u);  // x = -64, idle now
  const size_t compactBytes = map.CellBytes();

  for (int i = -4; i <= 4; ++i) EXPECT_EQ(map.GetBlock({i * 16, 0, 0}, {i * 16 + 2, 127, 15}), static_cast<uint32_t>(i + 10));
  EXPECT_EQ(map.GetBlock({0, 0, 48}, {1, 0, 50}), 30u);
  EXPECT_GT(map.CellBytes(), compactBytes);  // the reads expanded them
}

}  // namespace
}  // namespace Qub
