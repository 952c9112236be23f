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

}  // namespace
}  // namespace Qub
