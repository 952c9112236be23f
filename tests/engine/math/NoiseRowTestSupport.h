#pragma once
// Checks that a 2D noise's SampleRow gives, lane for lane, the very float its Sample gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <vector>

namespace Engine::Testing {

// Row and fixed coordinate in both orientations, with a guard after the row's end.
template <class Noise>
void ExpectRowEqualsSamples(const std::vector<float>& row, float fixed) {
  const std::size_t n = row.size();
  std::vector<float> out;
  for (const bool alongX : {true, false}) {
    out.assign(n + 1, 12345.0f);
    if (alongX) Noise::SampleRow(row, fixed, std::span(out).first(n));
    else Noise::SampleRow(fixed, row, std::span(out).first(n));
    for (std::size_t k = 0; k < n; ++k) {
      const float expected = alongX ? Noise::Sample(row[k], fixed) : Noise::Sample(fixed, row[k]);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(expected))
          << (alongX ? "along x" : "along y") << " at " << row[k] << ", fixed " << fixed << ", lane " << k << " of "
          << n;
    }
    EXPECT_EQ(out[n], 12345.0f) << "wrote past the row of " << n;
  }
}

// Rows as the generator takes them and far beyond: row lengths around the lane count, steps
// from far below a cell to many cells, negative and large coordinates, and shuffled rows (the
// lanes must not lean on their neighbours).
template <class Noise>
void ExpectRandomRowsEqualSamples() {
  struct Case {
    float magnitude, step;
  };
  const Case cases[] = {
      {1.0f, 1e-4f},     {4.0f, 0.003125f}, {300.0f, 0.08f},  {300.0f, 0.37f},   {2e3f, 1.0f},
      {1e5f, 0.0125f},   {1e5f, 37.5f},     {3e6f, 0.5f},     {1e8f, 1000.0f},
  };
  const std::size_t lengths[] = {0, 1, 5, 7, 8, 9, 16, 18, 31, 128, 130};
  std::mt19937 random(20261223);
  std::vector<float> row;
  for (const Case& c : cases) {
    std::uniform_real_distribution<float> anywhere(-c.magnitude, c.magnitude);
    for (const std::size_t n : lengths) {
      for (int repeat = 0; repeat < 20; ++repeat) {
        const float start = anywhere(random), fixed = anywhere(random);
        row.resize(n);
        for (std::size_t k = 0; k < n; ++k) row[k] = start + static_cast<float>(k) * c.step;
        if (repeat % 4 == 3) std::shuffle(row.begin(), row.end(), random);
        ExpectRowEqualsSamples<Noise>(row, fixed);
      }
    }
  }
}

}  // namespace Engine::Testing
