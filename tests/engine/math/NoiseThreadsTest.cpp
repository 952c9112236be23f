// The terrain samples noise and curves from the generation thread while other threads may do
// the same: with no hidden state, every thread must see the same values (and a ThreadSanitizer
// build sees no race).

#include "engine/math/AnimationCurve.h"
#include "engine/math/PerlinNoise2D.h"
#include "engine/math/SimplexNoise2D.h"
#include "engine/math/SimplexNoise3D.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Engine {
namespace {

std::vector<float> SampleAll(const AnimationCurve& curve) {
  std::vector<float> values;
  for (int i = 0; i < 2000; ++i) {
    const float x = i * 0.731f - 600.0f;
    const float y = i * 0.417f - 300.0f;
    values.push_back(SimplexNoise2D::Sample(x, y));
    values.push_back(PerlinNoise2D::Sample(x, y));
    values.push_back(SimplexNoise3D::Sample(x, y, x - y));
    values.push_back(curve.Evaluate(PerlinNoise2D::Sample(y, x)));
  }
  return values;
}

TEST(NoiseThreads, EveryThreadSeesTheSameValues) {
  const AnimationCurve curve({{0, 0, 0, 3}, {0.5f, 0.8f, 1, 1}, {1, 1, 0, 0}});
  const std::vector<float> expected = SampleAll(curve);

  std::vector<std::vector<float>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    threads.emplace_back([&result, &curve] { result = SampleAll(curve); });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace Engine
