// The projectile's parabola: its rise and fall times, points on it, and the clamp.
#include <gtest/gtest.h>

#include "game/creatures/ParabolaPath.h"

namespace Qub {
namespace {

using Engine::Vec3;

TEST(ParabolaPathTest, AThrowOverFourUnitsRisesOneAboveAndComesDownOnItsEnd) {
  ParabolaPath path;
  path.Init(Vec3(0, 1, 0), Vec3(4, 1, 0), 1, -9.8f);
  EXPECT_NEAR(path.upTime(), 0.4518f, 1e-4f);
  EXPECT_NEAR(path.totalTime(), 0.9035f, 1e-4f);
  struct Case {
    float t;
    Vec3 expected;
  };
  const Case cases[] = {
      {0, {0, 1, 0}},
      {path.upTime(), {2, 2, 0}},  // the apex, half way
      {path.totalTime(), {4, 1, 0}},
      {path.totalTime() * 1.5f, {6, -2, 0}},  // on past the end, unclamped
  };
  for (const Case& c : cases) {
    path.SetTime(c.t);
    EXPECT_NEAR(path.position().x, c.expected.x, 1e-3f) << c.t;
    EXPECT_NEAR(path.position().y, c.expected.y, 1e-3f) << c.t;
    EXPECT_NEAR(path.position().z, c.expected.z, 1e-3f) << c.t;
  }
}

TEST(ParabolaPathTest, ClampedTimesStayOnTheSpan) {
  ParabolaPath path;
  path.isClampStartEnd = true;
  path.Init(Vec3(0, 0, 0), Vec3(0, 3, 5), 1, -9.8f);
  path.SetTime(10);
  EXPECT_FLOAT_EQ(path.time(), path.totalTime());
  EXPECT_EQ(path.position(), Vec3(0, 3, 5));
  path.SetTime(-1);
  EXPECT_EQ(path.time(), 0);
  EXPECT_EQ(path.position(), Vec3(0, 0, 0));
  // The higher end sets the apex: one above 3.
  EXPECT_NEAR(path.GetPosition(path.upTime()).y, 4, 1e-4f);
}

}  // namespace
}  // namespace Qub
