#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/world/Noise.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

TEST(NoiseRandomTest, DiagonalIsExactlyOneWithoutADrawAndOtherCellsStayInRange) {
  QubWorld::ResetRandom(7);
  Engine::Random reference(7);
  EXPECT_EQ(Noise::GetRndValueByXZ(5, 5, 100), 1.0f);
  // The diagonal drew nothing: the next value is the generator's first draw.
  const int r = reference.Next(100, 200);
  EXPECT_FLOAT_EQ(Noise::GetRndValueByXZ(1, 2, 6), (r - 100) / 100.0f * 6);
  for (int i = 0; i < 200; ++i) {
    float v = Noise::GetRndValueByXZ(-i - 1, i * 3, 6);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 6.0f);
  }
}

// The cut decides exactly what comparing the drawn value with the bar decides, draw for draw,
// over ranges small and huge (clamped coordinates included), on the diagonal, and for bars at
// and around the ends.
TEST(NoiseRandomTest, DrawCutAnswersAsTheComparedValueWithTheSameDraws) {
  const struct {
    int x, z;
  } columns[] = {{1, 2}, {-3, 40}, {0, 15}, {-700, 1900}, {5, 5}, {30000000, -30000000}, {-21474837, 21474837},
                 {INT_MIN, INT_MAX}, {2000000, 2000001}, {12345, -54321}};
  const float bars[] = {0.5f, 0.05f, 15.0f, 1.0f, 0.0f, -1.0f, 99.9999f, 100.0f, 150.0f,
                        std::nextafter(15.0f, 0.0f), std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity()};
  for (const auto& c : columns) {
    const Noise::XZRange range = Noise::RangeOfXZ(c.x, c.z);
    for (const float bar : bars) {
      QubWorld::ResetRandom(11);
      Engine::Random mine(11);
      const Noise::DrawCut cut = Noise::CutOf(range, 100, bar);
      for (int draw = 0; draw < 2000; ++draw) {
        const bool expected = !(Noise::DrawInRange(range, 100) > bar);
        ASSERT_EQ(Noise::DrawWithin(mine, range, cut), expected) << c.x << ", " << c.z << " bar " << bar;
      }
      EXPECT_EQ(mine.Next(0, INT_MAX), QubWorld::Random->Next(0, INT_MAX)) << "the draws went out of step";
      if (!cut.draws) continue;
      // The cut itself sits exactly between the last passing offset and the first failing one.
      const double span = static_cast<double>(static_cast<int64_t>(range.hi) - range.lo);
      const auto value = [&](int64_t k) { return static_cast<float>(static_cast<double>(k) / span * 100); };
      if (cut.below > 0) {
        EXPECT_FALSE(value(cut.below - 1) > bar) << c.x << ", " << c.z << " bar " << bar;
      }
      if (cut.below < static_cast<int64_t>(span)) {
        EXPECT_TRUE(value(cut.below) > bar) << c.x << ", " << c.z << " bar " << bar;
      }
    }
  }
}

}  // namespace
}  // namespace Qub
