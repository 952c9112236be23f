#include "game/world/ChunkGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace Qub {
namespace {

// A cell's id in the patterned grids below: varied enough that a cell read from the wrong
// place, the wrong grid or a half-made buffer shows; ids up to 1999 as the tables allow.
uint32_t PatternId(int salt, int x, int y, int z) {
  return static_cast<uint32_t>((salt * 131 + x * 17 + y * 7 + z * 3) % 2000);
}

std::unique_ptr<ChunkGrid> PatternedGrid(int salt) {
  auto grid = std::make_unique<ChunkGrid>();
  for (int x = 0; x < ChunkGrid::SizeX; ++x)
    for (int y = 0; y < ChunkGrid::SizeY; ++y)
      for (int z = 0; z < ChunkGrid::SizeZ; ++z) grid->Set({x, y, z}, PatternId(salt, x, y, z));
  return grid;
}

void ExpectPattern(const ChunkGrid& grid, int salt) {
  std::vector<uint32_t> copied(ChunkGrid::CellCount);
  grid.CopyTo(std::span<uint32_t, ChunkGrid::CellCount>(copied.data(), copied.size()));
  int wrong = 0;
  for (int x = 0; x < ChunkGrid::SizeX; ++x)
    for (int y = 0; y < ChunkGrid::SizeY; ++y)
      for (int z = 0; z < ChunkGrid::SizeZ; ++z) {
        const uint32_t expected = PatternId(salt, x, y, z);
        wrong += grid.Get({x, y, z}) != expected;
        wrong += copied[LightPass::Index(x, y, z)] != expected;
      }
  EXPECT_EQ(wrong, 0);
}

TEST(ChunkGridTest, CompactingKeepsEveryCellAndAnyUseExpandsTheGrid) {
  const std::unique_ptr<ChunkGrid> grid = PatternedGrid(1);
  grid->Share();
  // Made and filled: used, so the first sweep only forgets the use.
  EXPECT_FALSE(grid->CompactIfIdle());
  EXPECT_TRUE(grid->CompactIfIdle());
  EXPECT_TRUE(grid->IsCompact());
  EXPECT_LT(grid->CellBytes(), 8u * 1024u);
  EXPECT_FALSE(grid->CompactIfIdle());  // already compact

  // A read expands it, and the read counts as a use.
  EXPECT_EQ(grid->Get({3, 100, 9}), PatternId(1, 3, 100, 9));
  EXPECT_FALSE(grid->IsCompact());
  EXPECT_FALSE(grid->CompactIfIdle());
  ExpectPattern(*grid, 1);

  // A write into a compact grid lands, and the other cells survive it.
  EXPECT_FALSE(grid->CompactIfIdle());
  EXPECT_TRUE(grid->CompactIfIdle());
  grid->Set({3, 100, 9}, PatternId(2, 3, 100, 9));
  EXPECT_FALSE(grid->IsCompact());
  EXPECT_EQ(grid->Get({3, 100, 9}), PatternId(2, 3, 100, 9));
  grid->Set({3, 100, 9}, PatternId(1, 3, 100, 9));

  // CopyTo of a compact grid sees the cells too.
  EXPECT_FALSE(grid->CompactIfIdle());
  EXPECT_TRUE(grid->CompactIfIdle());
  ExpectPattern(*grid, 1);
}

// Buffers go back to a pool when grids compact and are handed to other grids: a grid that
// expands again must not read a buffer another grid now owns.
TEST(ChunkGridTest, GridsKeepTheirOwnCellsWhileBuffersChangeHands) {
  std::vector<std::unique_ptr<ChunkGrid>> grids;
  for (int salt = 0; salt < 6; ++salt) {
    grids.push_back(PatternedGrid(salt));
    grids.back()->Share();
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& grid : grids) {
      grid->CompactIfIdle();
      grid->CompactIfIdle();
    }
    // Expand them in another order than they were compacted.
    for (int salt = 5; salt >= 0; --salt) ExpectPattern(*grids[static_cast<size_t>(salt)], salt);
  }
}

// Readers on other threads always see the id a cell holds while one thread compacts the grids
// over and over and another keeps writing (the ThreadSanitizer build checks the ordering).
TEST(ChunkGridTest, ReadersSeeWholeIdsWhileGridsCompactAndExpand) {
  constexpr int kGrids = 4;
  std::vector<std::unique_ptr<ChunkGrid>> grids;
  for (int salt = 0; salt < kGrids; ++salt) {
    grids.push_back(PatternedGrid(salt));
    grids.back()->Share();
  }
  std::atomic<bool> done{false};
  std::atomic<int> wrongReads{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < 2; ++r) {
    threads.emplace_back([&, r] {
      int x = r;
      while (!done.load()) {
        for (int g = 0; g < kGrids; ++g) {
          x = (x + 5) % ChunkGrid::SizeX;
          const uint32_t id = grids[static_cast<size_t>(g)]->Get({x, 64, 7});
          // The writer below flips the cell (x, 64, 7) of grid 0 between two ids.
          const bool ok = id == PatternId(g, x, 64, 7) || (g == 0 && id == 1999);
          if (!ok) wrongReads.fetch_add(1);
        }
        std::this_thread::yield();  // leaves the compacting thread idle grids now and then
      }
    });
  }
  threads.emplace_back([&] {
    while (!done.load())
      for (auto& grid : grids) grid->CompactIfIdle();
  });
  for (int i = 0; i < 2000; ++i) {
    const int x = i % ChunkGrid::SizeX;
    grids[0]->Set({x, 64, 7}, 1999);
    grids[0]->Set({x, 64, 7}, PatternId(0, x, 64, 7));
  }
  done = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrongReads.load(), 0);
  for (int salt = 0; salt < kGrids; ++salt) ExpectPattern(*grids[static_cast<size_t>(salt)], salt);
}

}  // namespace
}  // namespace Qub
