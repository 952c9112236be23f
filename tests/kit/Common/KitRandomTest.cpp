/*
 * Checks that a seed fixes the sequence of random numbers, that ranges keep their bounds and that
 * several threads can draw together. The generator is reached through static calls, so a test that
 * needs a known sequence seeds it before drawing.
 */
#include "kit/Common/KitRandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Lumo {
namespace {

std::vector<float> Draws(int count) {
  std::vector<float> draws;
  for (int n = 0; n < count; ++n) draws.push_back(KitRandom::Range(0.0f, 1.0f));
  return draws;
}

TEST(KitRandom, ASeedRepeatsTheSequence) {
  KitRandom::Seed(99);
  const auto first = Draws(20);
  KitRandom::Seed(99);
  EXPECT_EQ(Draws(20), first);
  KitRandom::Seed(100);
  EXPECT_NE(Draws(20), first);
}

TEST(KitRandom, RangesKeepTheirBounds) {
  KitRandom::Seed(4);
  bool sawLow = false, sawHigh = false;
  for (int n = 0; n < 2000; ++n) {
    const int i = KitRandom::Range(-2, 3);
    EXPECT_TRUE(i >= -2 && i < 3);
    // The range is half open, so 2 is the largest integer it can give. The flags show that both
    // ends are really reached.
    sawLow = sawLow || i == -2;
    sawHigh = sawHigh || i == 2;
    const float f = KitRandom::Range(1.0f, 1.5f);
    EXPECT_TRUE(f >= 1.0f && f < 1.5f);
    const float g = KitRandom::RangeInclusive(0.25f, 0.5f);
    EXPECT_TRUE(g >= 0.25f && g <= 0.5f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(KitRandom::Range(5, 5), 5);  // empty range
  EXPECT_EQ(KitRandom::Range(2.0f, 2.0f), 2.0f);
}

TEST(KitRandom, ThreadsMayDrawAtOnce) {
  std::vector<std::thread> threads;
  std::vector<int> bad(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &bad] {
      for (int n = 0; n < 2000; ++n) {
        const int v = KitRandom::Range(0, 10);
        // A thread touches just its own element of bad, so the counters need no lock and are
        // compared after the joins.
        if (v < 0 || v >= 10) ++bad[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(bad, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace Lumo
