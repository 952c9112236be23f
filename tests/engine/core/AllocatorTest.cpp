#include "engine/core/Allocator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine {
namespace {

// Resident bytes of this process.
long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Freed blocks below one still held stay resident until Trim hands their pages back.
TEST(AllocatorTest, TrimGivesTheFreePagesInsideTheHeapBack) {
  Allocator::Configure();
  constexpr int Blocks = 256, BlockBytes = 64 << 10;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int n = 0; n < Blocks; ++n) {
    blocks.emplace_back(new char[BlockBytes]);
    std::memset(blocks.back().get(), n, BlockBytes);
  }
  std::unique_ptr<char[]> held = std::move(blocks.back());
  blocks.pop_back();
  blocks.clear();
  const long before = ResidentBytes();
  EXPECT_TRUE(Allocator::Trim());
  EXPECT_LT(ResidentBytes(), before - 8 * (1 << 20));
  EXPECT_EQ(held[0], static_cast<char>(Blocks - 1));
}

}  // namespace
}  // namespace Engine
