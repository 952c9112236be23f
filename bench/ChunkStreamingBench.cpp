// Costs of streaming chunks: one planning pass round the camera (the planning thread's work per
// frame), the main thread's share of starting a chunk build (copying the chunk's ids and the
// ring of neighbour cells), and a whole build's worker phases (snapshot, light, three meshes)
// for a surface chunk surrounded by surface chunks.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "SurfaceChunkFixture.h"
#include "game/world/ChunkBuild.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkPlan.h"

namespace {

using Engine::Int3;

void ChunkPlanPass(benchmark::State& state) {
  const int renderDistance = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Qub::ChunkPlan plan = Qub::ChunkPlan::Make({8.5f, 70, -3.25f}, {0.6f, -0.2f, 0.8f}, renderDistance, {16, 128, 16});
    benchmark::DoNotOptimize(plan.candidates.data());
  }
}
BENCHMARK(ChunkPlanPass)->Arg(5)->Arg(16)->Unit(benchmark::kMicrosecond);

// The chunk at the origin and its eight neighbours, all of the fixture's terrain.
struct Surroundings {
  Qub::ChunkDataMap map;
  std::vector<uint16_t> blocks;
  Surroundings() {
    Qub::Block::FillRegistry(BenchFixture::Tables());
    const std::vector<uint32_t> ids = BenchFixture::SurfaceChunk();
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        auto grid = std::make_unique<Qub::ChunkGrid>();
        for (int x = 0; x < 16; ++x)
          for (int y = 0; y < 128; ++y)
            for (int z = 0; z < 16; ++z) grid->Set({x, y, z}, ids[Qub::LightPass::Index(x, y, z)]);
        map.Publish({dx * 16, 0, dz * 16}, std::move(grid));
      }
    }
    for (const uint32_t id : ids) blocks.push_back(static_cast<uint16_t>(id));
  }
};

Surroundings& World() {
  static Surroundings world;
  return world;
}

std::span<const uint16_t, Qub::LightPass::CellCount> Ids(const Surroundings& world) {
  return std::span<const uint16_t, Qub::LightPass::CellCount>(world.blocks.data(), world.blocks.size());
}

void ChunkBuildInput(benchmark::State& state) {
  Surroundings& world = World();
  auto build = std::make_unique<Qub::ChunkBuild>();
  for (auto _ : state) {
    build->TakeInput({0, 0, 0}, Ids(world), world.map);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ChunkBuildInput)->Unit(benchmark::kMicrosecond);

void ChunkBuildWorkerPhases(benchmark::State& state) {
  Surroundings& world = World();
  auto build = std::make_unique<Qub::ChunkBuild>();
  build->TakeInput({0, 0, 0}, Ids(world), world.map);
  for (auto _ : state) {
    build->TakeSnapshot();
    build->RecalculateLights();
    build->BuildMeshData();
    benchmark::DoNotOptimize(build->opaque.get());
  }
}
BENCHMARK(ChunkBuildWorkerPhases)->Unit(benchmark::kMillisecond);

}  // namespace
