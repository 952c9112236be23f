// Generation of one 16 x 128 x 16 chunk of real terrain with the shipped biome data: the whole
// AddMapDate (column function, block function, structures, publishing), and its column and
// structure parts alone; and the cost of keeping such grids compact far from the player:
// packing a grid nobody uses and expanding it again on the first read. Each iteration generates a new chunk along a line through every biome;
// no world save is loaded, so records are neither read nor written. The shipped tables are
// loaded and the block registry filled as at start-up, so the biome objects get their table
// rows and the structures see the real plant and grass blocks.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/math/Random.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "game/world/biome/BiomeColumns.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/Excel/TableCollection.h"
#include "tests/game/ShippedTables.h"

namespace {

using Qub::BiomeAttributes;

std::vector<BiomeAttributes> ShippedBiomes() {
  std::vector<BiomeAttributes> list;
  for (const std::string_view name : BiomeAttributes::DefaultNames()) {
    std::ifstream in(std::string(QUB_BIOMES_DIR) + "/" + std::string(name) + ".json");
    list.push_back(*BiomeAttributes::FromJson(nlohmann::json::parse(in), name));
  }
  return list;
}

// The chunk position of iteration i: a walk across a few thousand blocks of varied land.
Engine::Int3 ChunkAt(std::int64_t i) {
  return {static_cast<int>((i * 7) % 400 - 200) * 16, 0, static_cast<int>((i * 3) % 401 - 200) * 16};
}

// The shipped tables and the block registry, once for the process.
void LoadTables() {
  static const bool loaded = [] {
    Qub::Testing::LoadShippedTables();
    if (!Lumo::TableCollection::InitCompleted()) {
      std::fprintf(stderr, "the shipped tables did not load: %s\n", Lumo::TableCollection::LoadError().c_str());
      std::exit(1);
    }
    Qub::LoadedBlockTables::FillBlockRegistry();
    return true;
  }();
  (void)loaded;
}

void Setup(Qub::ChunkPreloadData& generator, bool structures) {
  LoadTables();
  Qub::QubWorld::ResetRandom(12345);
  Qub::NormalBiome::ResetOffset(12345);
  generator.SetBiomes(ShippedBiomes());
  if (!structures) generator.SetStructures({});
}

void GenerateChunk(benchmark::State& state) {
  Qub::ChunkPreloadData generator;
  Setup(generator, state.range(0) != 0);
  std::int64_t i = 0;
  for (auto _ : state) generator.AddMapDate(ChunkAt(i++));
  state.SetLabel(state.range(0) ? "with structures" : "terrain only");
}
BENCHMARK(GenerateChunk)->Arg(1)->Arg(0)->Iterations(400)->Unit(benchmark::kMillisecond);

void ColumnFunction(benchmark::State& state) {
  Qub::NormalBiome::ResetOffset(12345);
  const Qub::BiomeColumns columns(std::make_shared<const std::vector<BiomeAttributes>>(ShippedBiomes()));
  std::array<Qub::ColumnBiome, 256> out;
  std::int64_t i = 0;
  for (auto _ : state) {
    const Engine::Int3 p = ChunkAt(i++);
    columns.Area({p.x, p.z}, 16, 16, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(ColumnFunction)->Unit(benchmark::kMillisecond);

void StructuresOnAGeneratedChunk(benchmark::State& state) {
  Qub::ChunkPreloadData generator;
  Setup(generator, true);
  generator.AddMapDate({0, 0, 0});
  Qub::ChunkGrid grid;
  const Qub::ChunkGrid& made = *generator.WorldData()->Find({0, 0, 0});
  // A fresh placer each round, so no structure blocks wait from the round before.
  std::optional<Qub::ChunkPreloadData> placer;
  for (auto _ : state) {
    state.PauseTiming();
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 128; ++y)
        for (int z = 0; z < 16; ++z) grid.Set({x, y, z}, made.Get({x, y, z}));
    Qub::ChunkSaveDate record({0, 0, 0});
    placer.emplace();
    state.ResumeTiming();
    placer->GenerateStructures({0, 0, 0}, grid, record);
  }
}
BENCHMARK(StructuresOnAGeneratedChunk)->Unit(benchmark::kMillisecond);

// The floor of the structure pass: the 131,072 draws it makes from the world's generator in a
// chunk (16 x 16 columns, 128 cells, four structures), with nothing done with them, as the pass
// moves the generator on where no structure may stand.
void StructureDrawsAlone(benchmark::State& state) {
  constexpr int Draws = 16 * 16 * 128 * 4;
  Engine::Random random(12345);
  for (auto _ : state) {
    Engine::Random local = random;  // in registers, as the pass keeps it
    for (int n = 0; n < Draws; ++n) local.Next(0, 12800);
    random = local;
    benchmark::DoNotOptimize(random);
  }
}
BENCHMARK(StructureDrawsAlone)->Unit(benchmark::kMillisecond);

// The generated chunks of a short walk, published and used once, so a sweep compacts them.
struct GeneratedGrids {
  Qub::ChunkPreloadData generator;
  std::vector<Qub::ChunkGrid*> grids;
  GeneratedGrids() {
    Setup(generator, true);
    for (std::int64_t i = 0; i < 16; ++i) {
      generator.AddMapDate(ChunkAt(i));
      grids.push_back(generator.WorldData()->Find(ChunkAt(i)));
    }
  }
};

void Expand(Qub::ChunkGrid& grid) { benchmark::DoNotOptimize(grid.Get({0, 0, 0})); }
void Compact(Qub::ChunkGrid& grid) {
  grid.CompactIfIdle();
  grid.CompactIfIdle();
}

// One iteration packs one grid (counter packed_bytes: the mean size of a packed grid).
void CompactChunkGrid(benchmark::State& state) {
  GeneratedGrids made;
  std::size_t i = 0, bytes = 0, packed = 0;
  for (auto _ : state) {
    Qub::ChunkGrid& grid = *made.grids[i++ % made.grids.size()];
    state.PauseTiming();
    Expand(grid);
    grid.CompactIfIdle();  // forgets the use
    state.ResumeTiming();
    grid.CompactIfIdle();
    state.PauseTiming();
    bytes += grid.CellBytes();
    ++packed;
    state.ResumeTiming();
  }
  state.counters["packed_bytes"] = packed ? static_cast<double>(bytes) / static_cast<double>(packed) : 0;
}
BENCHMARK(CompactChunkGrid)->Unit(benchmark::kMicrosecond);

// One iteration is the first read of a compact grid: unpacking it into a live buffer.
void ExpandChunkGrid(benchmark::State& state) {
  GeneratedGrids made;
  std::size_t i = 0;
  for (auto _ : state) {
    Qub::ChunkGrid& grid = *made.grids[i++ % made.grids.size()];
    state.PauseTiming();
    Compact(grid);
    state.ResumeTiming();
    Expand(grid);
  }
}
BENCHMARK(ExpandChunkGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
