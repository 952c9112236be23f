#include "game/world/ChunkBuild.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/blocks/Block.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/world/ChunkDataMap.h"

namespace Qub {
namespace {

constexpr uint32_t kAir = 255, kStone = 3, kTorch = 35;

// What a build hands back, in a form two builds can be compared by.
struct Result {
  std::vector<Engine::Vec3> vertices;
  std::vector<Engine::Vec2> lights;
  std::vector<uint8_t> lightGrid;
  bool operator==(const Result&) const = default;
};

// Ground of stone up to a height that differs per chunk, with a torch on top, so every chunk
// has meshes and lights of its own.
std::vector<uint16_t> Ground(int height) {
  std::vector<uint16_t> ids(LightPass::CellCount, kAir);
  for (int x = 0; x < LightPass::SizeX; ++x)
    for (int z = 0; z < LightPass::SizeZ; ++z)
      for (int y = 0; y < height + (x + z) % 3; ++y) ids[LightPass::Index(x, y, z)] = kStone;
  ids[LightPass::Index(8, height + 5, 8)] = kTorch;
  return ids;
}

Result Build(const std::vector<uint16_t>& ids, const ChunkDataMap& map) {
  ChunkBuild build;
  build.TakeInput({0, 0, 0}, std::span<const uint16_t, LightPass::CellCount>(ids.data(), ids.size()), map);
  build.TakeSnapshot();
  build.RecalculateLights();
  build.BuildMeshData();
  return {build.opaque->GetVertices(), build.opaque->GetUV1(), *build.lights};
}

class ChunkBuildTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    tables.AddBlock(kAir, "Air");
    tables.AddBlock(kStone, "Stone", 1);
    tables.AddBlock(kTorch, "Torch", 0, 14);
    Block::FillRegistry(tables);
  }
  void TearDown() override { Block::ClearRegistry(); }

  MemoryBlockTables tables;
  ChunkDataMap map;
};

// Workers share their scratch space; builds running at once must never share it.
TEST_F(ChunkBuildTest, BuildsRunningAtOnceEachMakeWhatTheyMakeAlone) {
  constexpr int Threads = 8, Rounds = 6;
  std::vector<std::vector<uint16_t>> inputs;
  std::vector<Result> alone;
  for (int n = 0; n < Threads; ++n) {
    inputs.push_back(Ground(20 + 7 * n));
    alone.push_back(Build(inputs.back(), map));
    ASSERT_FALSE(alone.back().vertices.empty());
  }
  ASSERT_NE(alone[0], alone[1]);
  std::vector<int> mismatches(Threads, 0);
  std::vector<std::thread> threads;
  for (int n = 0; n < Threads; ++n) {
    threads.emplace_back([&, n] {
      for (int round = 0; round < Rounds; ++round) mismatches[n] += Build(inputs[n], map) != alone[n];
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int n = 0; n < Threads; ++n) EXPECT_EQ(mismatches[n], 0) << "chunk " << n;
}

}  // namespace
}  // namespace Qub
