#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Qub
