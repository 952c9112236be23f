// Cost of the terrain's noise primitives, curve and random draws. Each iteration takes one
// million samples over a grid like the generator's, so the time per iteration reads as
// "milliseconds per million samples".

#include "engine/math/AnimationCurve.h"
#include "engine/math/PerlinNoise2D.h"
#include "engine/math/Random.h"
#include "engine/math/SimplexNoise2D.h"
#include "engine/math/SimplexNoise3D.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Side = 1000;  // Side * Side = one million samples per iteration

template <typename Sample>
void RunGrid(benchmark::State& state, Sample sample) {
  for (auto _ : state) {
    float sum = 0;
    for (int z = 0; z < Side; ++z) {
      for (int x = 0; x < Side; ++x) sum += sample(static_cast<float>(x), static_cast<float>(z));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Side * Side);
}

void Simplex2D(benchmark::State& state) {
  // The biome weight's frequency: scale 1 * 0.05 / 16.
  RunGrid(state, [](float x, float z) {
    return Engine::SimplexNoise2D::Sample(x * 0.003125f, z * 0.003125f);
  });
}
BENCHMARK(Simplex2D)->Unit(benchmark::kMillisecond);

void Perlin2D(benchmark::State& state) {
  // The valley mask's frequency.
  RunGrid(state, [](float x, float z) {
    return Engine::PerlinNoise2D::Sample(x / 60.0f, z / 60.0f);
  });
}
BENCHMARK(Perlin2D)->Unit(benchmark::kMillisecond);

void Simplex3D(benchmark::State& state) {
  // An ore rule's frequency; the grid runs through y as a chunk's cells do.
  RunGrid(state, [](float x, float y) {
    return Engine::SimplexNoise3D::Sample(x * 0.1f, (y - 500.0f) * 0.1f, 3.7f);
  });
}
BENCHMARK(Simplex3D)->Unit(benchmark::kMillisecond);

void CurveEvaluate(benchmark::State& state) {
  const Engine::AnimationCurve curve(
      {{0, 0, 0, 1}, {0.2f, 0.1f, 1, 1}, {0.45f, 0.5f, 2, 2}, {0.7f, 0.6f, 0, 0}, {1, 1, 3, 0}});
  RunGrid(state, [&curve](float x, float z) { return curve.Evaluate((x + z) * 0.0005f); });
}
BENCHMARK(CurveEvaluate)->Unit(benchmark::kMillisecond);

void RandomNext(benchmark::State& state) {
  Engine::Random random(42);
  RunGrid(state, [&random](float, float) { return static_cast<float>(random.Next(-100, 100)); });
}
BENCHMARK(RandomNext)->Unit(benchmark::kMillisecond);

void RandomRange(benchmark::State& state) {
  Engine::Random random(42);
  RunGrid(state, [&random](float, float) { return random.Range(0.0f, 100.0f); });
}
BENCHMARK(RandomRange)->Unit(benchmark::kMillisecond);

}  // namespace
