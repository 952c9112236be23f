// Cost of the light pass of one 16 x 128 x 16 chunk of surface-like terrain (see
// SurfaceChunkFixture.h). One iteration is one whole pass; in LightPassWithSkyShare it is the
// pass and the sky's share under a full sky, as a chunk build runs them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "SurfaceChunkFixture.h"

namespace {

using BenchFixture::SurfaceChunk;
using BenchFixture::Tables;
using Qub::Block;
using Qub::LightPass;

void LightPassSurfaceChunk(benchmark::State& state) {
  Block::FillRegistry(Tables());
  const std::vector<uint32_t> blocks = SurfaceChunk();
  std::vector<uint8_t> lights(LightPass::CellCount);
  LightPass pass;
  for (auto _ : state) {
    pass.Run(std::span<const uint32_t, LightPass::CellCount>(blocks.data(), blocks.size()), 15,
             std::span<uint8_t, LightPass::CellCount>(lights.data(), lights.size()));
    benchmark::DoNotOptimize(lights.data());
  }
  state.SetItemsProcessed(state.iterations() * LightPass::CellCount);
}
BENCHMARK(LightPassSurfaceChunk)->Unit(benchmark::kMicrosecond);

void LightPassWithSkyShare(benchmark::State& state) {
  Block::FillRegistry(Tables());
  const std::vector<uint32_t> blocks = SurfaceChunk();
  const std::span<const uint32_t, LightPass::CellCount> cells(blocks.data(), blocks.size());
  std::vector<uint8_t> lights(LightPass::CellCount), skyLights(LightPass::CellCount);
  LightPass pass;
  for (auto _ : state) {
    pass.Run(cells, 15, std::span<uint8_t, LightPass::CellCount>(lights.data(), lights.size()));
    pass.RunSky(cells, std::span<uint8_t, LightPass::CellCount>(skyLights.data(), skyLights.size()));
    benchmark::DoNotOptimize(skyLights.data());
  }
  state.SetItemsProcessed(state.iterations() * LightPass::CellCount);
}
BENCHMARK(LightPassWithSkyShare)->Unit(benchmark::kMicrosecond);

}  // namespace
