#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// Worlds must look the same on every machine, so the draws of a seed are pinned. The numbers
// come from an independent calculation (reference_values.py beside this file) of splitmix64
// (seed as unsigned 32 bits) feeding xoshiro128**, with Lemire's multiply-shift for ranges and
// the top 24 bits for floats.
TEST(Random, SeedFixesTheDrawsOnEveryMachine) {
  Random ints(12345);
  const int expectedInts[] = {7, 16, -5, 88, -41, -77};
  for (int expected : expectedInts) EXPECT_EQ(ints.Next(-100, 100), expected);

  Random floats(2026);
  const float expectedFloats[] = {0.24032384157180786f, 0.9155383110046387f,
                                  0.0299341082572937f, 0.027757346630096436f};
  for (float expected : expectedFloats) EXPECT_EQ(floats.NextFloat(), expected);
}

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
  const auto draws = [](int seed) {
    Random random(seed);
    std::vector<int> values;
    for (int i = 0; i < 64; ++i) values.push_back(random.Next(0, 1000000));
    return values;
  };
  EXPECT_EQ(draws(0), draws(0));
  EXPECT_EQ(draws(-7), draws(-7));
  EXPECT_NE(draws(0), draws(1));
  EXPECT_NE(draws(1), draws(-1));

  Random original(99);
  original.Next(0, 10);
  Random copy = original;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(copy.NextFloat(), original.NextFloat());
}

TEST(Random, NextStaysInItsRange) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {
      {0, 2}, {6, 8}, {-100, 100}, {-500, -400}, {3, 4}, {0, INT_MAX}, {INT_MIN, INT_MAX},
      {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {-200000000, 200000000},
  };
  Random random(5);
  for (const Case& c : cases) {
    bool sawLow = false;
    for (int i = 0; i < 4000; ++i) {
      const int v = random.Next(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      sawLow |= v == c.min;
    }
    if (static_cast<long long>(c.max) - c.min <= 200) {
      EXPECT_TRUE(sawLow) << c.min;
    }
  }
  // An empty or reversed range answers its minimum.
  EXPECT_EQ(random.Next(5, 5), 5);
  EXPECT_EQ(random.Next(9, -9), 9);
}

TEST(Random, FloatsStayInTheirRange) {
  Random random(77);
  for (int i = 0; i < 100000; ++i) {
    const float f = random.NextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    const float r = random.Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LT(r, 4.0f);
    // A span of one float step: rounding must not reach max.
    const float tiny = random.Range(1.0f, std::nextafter(1.0f, 2.0f));
    ASSERT_EQ(tiny, 1.0f);
  }
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(random.Range(3.0f, -1.0f), 3.0f);
}

// Chi-square over 10 buckets of 100 000 draws: 9 degrees of freedom, and 27.9 is the 0.1 %
// tail, so a fair generator fails this about once in a thousand seeds (the seed is fixed).
TEST(Random, DrawsAreRoughlyUniform) {
  constexpr int Draws = 100000;
  const auto chiSquare = [](const std::array<int, 10>& counts) {
    const double expected = Draws / 10.0;
    double sum = 0;
    for (int count : counts) sum += (count - expected) * (count - expected) / expected;
    return sum;
  };

  Random random(31);
  std::array<int, 10> ints{}, floats{}, ranges{};
  for (int i = 0; i < Draws; ++i) {
    ++ints[random.Next(0, 10)];
    ++floats[static_cast<int>(random.NextFloat() * 10)];
    ++ranges[static_cast<int>((random.Range(-50.0f, 50.0f) + 50.0f) / 10.0f)];
  }
  EXPECT_LT(chiSquare(ints), 27.9);
  EXPECT_LT(chiSquare(floats), 27.9);
  EXPECT_LT(chiSquare(ranges), 27.9);

  // The top and bottom halves of a wide range are equally likely (a modulo bias would not be).
  Random wide(8);
  int high = 0;
  for (int i = 0; i < Draws; ++i) high += wide.Next(0, 3 * (INT_MAX / 4)) >= 3 * (INT_MAX / 8);
  EXPECT_NEAR(high, Draws / 2, 5 * 158);  // 5 standard deviations
}

}  // namespace
}  // namespace Engine
