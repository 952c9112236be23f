// Cost of building the mesh data of one 16 x 128 x 16 chunk of surface-like terrain (see
// SurfaceChunkFixture.h): the border snapshot, then the chunk mesher's opaque, water and
// foliage data with occlusion triples and light per visible face. One iteration is one whole
// chunk; the light grid is computed once beforehand. Counters: vertices and faces of the three
// meshes (water and foliage faces apart), faces a second and the time per face.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "SurfaceChunkFixture.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkMesher.h"
#include "game/blocks/ChunkSnapshot.h"

namespace {

using Qub::Block;
using Qub::LightPass;

// Open sky round the chunk.
class AirWorld : public Qub::BlockLookup {
public:
  uint32_t GetBlock(Engine::Int3) const override { return Block::Air; }
  void GetColumn(Engine::Int3, std::span<uint32_t> ids) const override {
    std::fill(ids.begin(), ids.end(), Block::Air);
  }
};

void ChunkMeshSurfaceChunk(benchmark::State& state) {
  Block::FillRegistry(BenchFixture::Tables());
  const std::vector<uint32_t> blocks = BenchFixture::SurfaceChunk();
  const std::span<const uint32_t, LightPass::CellCount> cells(blocks.data(), blocks.size());
  std::vector<uint8_t> lights(LightPass::CellCount);
  const std::span<uint8_t, LightPass::CellCount> lightGrid(lights.data(), lights.size());
  LightPass().Run(cells, 15, lightGrid);
  std::vector<uint8_t> skyLights(LightPass::CellCount);
  const std::span<uint8_t, LightPass::CellCount> skyGrid(skyLights.data(), skyLights.size());
  LightPass().RunSky(cells, skyGrid);
  const Engine::Int3 origin(64, 0, -32);
  const AirWorld world;
  Qub::ChunkSnapshot snapshot;
  Qub::ChunkMesher mesher;
  Qub::BlockMeshData opaque, water, foliage;
  for (auto _ : state) {
    snapshot.Take(origin, cells, world);
    mesher.Build(snapshot, lightGrid, skyGrid, opaque, water, foliage);
    benchmark::DoNotOptimize(opaque._vertices.data());
  }
  // A face is a quad: two triangles, six indices.
  const auto faces = [](const Qub::BlockMeshData& mesh) { return static_cast<double>(mesh._triangles.size() / 6); };
  state.counters["vertices"] =
      static_cast<double>(opaque._vertices.size() + water._vertices.size() + foliage._vertices.size());
  state.counters["faces"] = faces(opaque) + faces(water) + faces(foliage);
  state.counters["water_faces"] = faces(water);
  state.counters["foliage_faces"] = faces(foliage);
  state.counters["faces_per_s"] = benchmark::Counter(faces(opaque) + faces(water) + faces(foliage),
                                                     benchmark::Counter::kIsIterationInvariantRate);
  state.counters["s_per_face"] = benchmark::Counter(faces(opaque) + faces(water) + faces(foliage),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(ChunkMeshSurfaceChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
