// Cost of the light pass of one 16 x 128 x 16 chunk of surface-like terrain (see
// SurfaceChunkFixture.h). One iteration is one whole pass.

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

}  // namespace
