#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/DeadZone.h"

namespace {

using Engine::DeadZone;
using Engine::Vec2;

TEST(DeadZoneTest, StickLengthsAreStretchedBetweenTheBounds) {
  const DeadZone zone{0.125f, 0.925f};
  struct Case {
    Vec2 raw;
    Vec2 expected;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{0.1f, 0}, {0, 0}},          // rest
      {{0.08f, -0.08f}, {0, 0}},    // diagonal drift still rest
      {{0.525f, 0}, {0.5f, 0}},     // halfway between the bounds
      {{0, -0.925f}, {0, -1}},      // at the outer bound
      {{-1, 0}, {-1, 0}},
      {{1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},  // full diagonal is length 1, not more
  };
  for (const Case& c : cases) {
    const Vec2 out = zone.Apply(c.raw);
    EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
}

TEST(DeadZoneTest, DirectionIsKeptInsideTheBounds) {
  const DeadZone zone;
  const Vec2 raw(0.3f, 0.4f);  // length 0.5
  const Vec2 out = zone.Apply(raw);
  EXPECT_NEAR(out.x / out.y, 0.75f, 1e-5f);
  EXPECT_LT(glm::length(out), 0.5f);
}

TEST(DeadZoneTest, OneAxisKeepsItsSign) {
  const DeadZone zone{0.2f, 0.8f};
  EXPECT_FLOAT_EQ(zone.Apply(0.1f), 0);
  EXPECT_FLOAT_EQ(zone.Apply(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(zone.Apply(-0.5f), -0.5f);
  EXPECT_FLOAT_EQ(zone.Apply(0.9f), 1);
  EXPECT_FLOAT_EQ((DeadZone{0, 1}.Apply(0.3f)), 0.3f);  // no dead zone passes values through
}

}  // namespace
