// Cost of the terrain's noise primitives, curve and random draws. Each iteration takes one
// million samples over a grid like the generator's, so the time per iteration reads as
// "milliseconds per million samples".

#include "engine/math/AnimationCurve.h"
#include "engine/math/PerlinNoise2D.h"
#include "engine/math/Random.h"
#include "engine/math/SimplexNoise2D.h"
#include "engine/math/SimplexNoise3D.h"
#include "engine/math/detail/SimplexNoise3DLanes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <span>
#include <vector>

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

// The same grid in rows of state.range(0) samples along x at a fixed z, as the generator takes
// them, through a noise's row function row(xs, z, out).
template <typename SampleRow>
void RunRows(benchmark::State& state, float frequency, SampleRow row) {
  const int length = static_cast<int>(state.range(0));
  std::vector<float> xs(static_cast<size_t>(length)), out(xs.size());
  for (auto _ : state) {
    float sum = 0;
    for (int z = 0; z < Side; ++z) {
      for (int x0 = 0; x0 < Side; x0 += length) {
        const int n = std::min(length, Side - x0);
        for (int k = 0; k < n; ++k) xs[static_cast<size_t>(k)] = static_cast<float>(x0 + k) * frequency;
        row(std::span<const float>(xs).first(static_cast<size_t>(n)), static_cast<float>(z) * frequency, out);
        for (int k = 0; k < n; ++k) sum += out[static_cast<size_t>(k)];
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Side * Side);
}

void Simplex2DRow(benchmark::State& state) {
  RunRows(state, 0.003125f, [](std::span<const float> xs, float z, std::span<float> out) {
    Engine::SimplexNoise2D::SampleRow(xs, z, out);
  });
}
BENCHMARK(Simplex2DRow)->Arg(18)->Arg(1000)->Unit(benchmark::kMillisecond);

void Perlin2DRow(benchmark::State& state) {
  RunRows(state, 1.0f / 60.0f, [](std::span<const float> xs, float z, std::span<float> out) {
    Engine::PerlinNoise2D::SampleRow(xs, z, out);
  });
}
BENCHMARK(Perlin2DRow)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

void Simplex3D(benchmark::State& state) {
  // An ore rule's frequency; the grid runs through y as a chunk's cells do.
  RunGrid(state, [](float x, float y) {
    return Engine::SimplexNoise3D::Sample(x * 0.1f, (y - 500.0f) * 0.1f, 3.7f);
  });
}
BENCHMARK(Simplex3D)->Unit(benchmark::kMillisecond);

// An ore rule's column: 128 heights at a lode's scale, one column per x of the grid's row, as
// Sample one by one and as one SampleColumn (on the CPU's own path, and on the SSE2 path every
// x86-64 runs).
constexpr int ColumnHeight = 128;
constexpr float LodeScale = 0.2f;

template <typename Column>
void RunColumns(benchmark::State& state, Column column) {
  std::vector<float> ys(ColumnHeight), out(ColumnHeight);
  for (int y = 0; y < ColumnHeight; ++y) ys[static_cast<std::size_t>(y)] = (700.0f + static_cast<float>(y)) * LodeScale;
  int x = 0;
  for (auto _ : state) {
    const float fx = (700.0f + static_cast<float>(x)) * LodeScale, fz = (700.0f + static_cast<float>(x / 16)) * LodeScale;
    column(fx, fz, ys, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    x = (x + 1) % 4096;
  }
  state.SetItemsProcessed(state.iterations() * ColumnHeight);
}

void Simplex3DColumnBySample(benchmark::State& state) {
  RunColumns(state, [](float x, float z, const std::vector<float>& ys, std::vector<float>& out) {
    for (std::size_t n = 0; n < ys.size(); ++n) out[n] = Engine::SimplexNoise3D::Sample(x, ys[n], z);
  });
}
BENCHMARK(Simplex3DColumnBySample);

void Simplex3DColumn(benchmark::State& state) {
  RunColumns(state, [](float x, float z, const std::vector<float>& ys, std::vector<float>& out) {
    Engine::SimplexNoise3D::SampleColumn(x, z, ys, out);
  });
}
BENCHMARK(Simplex3DColumn);

void Simplex3DColumnSse2(benchmark::State& state) {
  RunColumns(state, [](float x, float z, const std::vector<float>& ys, std::vector<float>& out) {
    Engine::detail::SampleColumnSse2(x, z, ys, out);
  });
}
BENCHMARK(Simplex3DColumnSse2);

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
