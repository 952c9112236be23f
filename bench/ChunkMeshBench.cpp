// Cost of building the mesh data of one 16 x 128 x 16 chunk of surface-like terrain (see
// SurfaceChunkFixture.h): the border snapshot, face visibility, the opaque, water and foliage
// data, occlusion triples and light per visible face. One iteration is one whole chunk; the
// light grid is computed once beforehand.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "SurfaceChunkFixture.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/Block_Water.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/ObjectBlock.h"
#include "game/blocks/PlaneBlock.h"

namespace {

using Qub::Block;
using Qub::LightPass;

// Open sky round the chunk.
class AirWorld : public Qub::BlockLookup {
public:
  uint32_t GetBlock(Engine::Int3) const override { return Block::Air; }
};

enum Part : uint8_t { Skip, Opaque, Water, Foliage };

void ChunkMeshSurfaceChunk(benchmark::State& state) {
  Block::FillRegistry(BenchFixture::Tables());
  const std::vector<uint32_t> blocks = BenchFixture::SurfaceChunk();
  const std::span<const uint32_t, LightPass::CellCount> cells(blocks.data(), blocks.size());
  std::vector<uint8_t> lights(LightPass::CellCount);
  LightPass().Run(cells, 15, std::span<uint8_t, LightPass::CellCount>(lights.data(), lights.size()));
  std::array<Part, 256> parts{};
  for (uint32_t id = 0; id < 256; ++id) {
    const Block* block = Block::Create(id);
    if (id == Block::Air || dynamic_cast<const Qub::ObjectBlock*>(block)) {
      parts[id] = Skip;
    } else if (dynamic_cast<const Qub::Block_Water*>(block)) {
      parts[id] = Water;
    } else if (dynamic_cast<const Qub::PlaneBlock*>(block)) {
      parts[id] = Foliage;
    } else {
      parts[id] = Opaque;
    }
  }
  const Engine::Int3 origin(64, 0, -32);
  const AirWorld world;
  Qub::ChunkSnapshot snapshot;
  std::array<Qub::BlockMeshData, 4> data;
  size_t vertices = 0;
  for (auto _ : state) {
    for (auto& part : data) part.Clear();
    snapshot.Take(origin, cells, world);
    for (int x = 0; x < LightPass::SizeX; ++x) {
      for (int y = 0; y < LightPass::SizeY; ++y) {
        for (int z = 0; z < LightPass::SizeZ; ++z) {
          const uint32_t id = cells[LightPass::Index(x, y, z)];
          const Part part = id < 256 ? parts[id] : Skip;
          if (part == Skip) continue;
          const Engine::Int3 cell = origin + Engine::Int3(x, y, z);
          std::array<bool, 6> visible{};
          bool any = false;
          for (int face = 0; face < 6; ++face) {
            const Engine::Int3 next = cell + Engine::Int3(Block::FACE_DIRECTIONS[face]);
            visible[face] = snapshot.IsTransparent(next);
            any |= visible[face];
          }
          if (!any) continue;
          Qub::BlockMeshData& target = data[part];
          Block::Create(id)->GenerateMesh(target, visible, {x, y, z}, Block::GetForward(cell), false);
          Block::GetVertexAOSides(target._sides, visible, cell, snapshot);
          Block::GetLight(visible, lights[LightPass::Index(x, y, z)], target._lights);
        }
      }
    }
    benchmark::DoNotOptimize(data[Opaque]._vertices.data());
    vertices = data[Opaque]._vertices.size() + data[Water]._vertices.size() + data[Foliage]._vertices.size();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(ChunkMeshSurfaceChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
