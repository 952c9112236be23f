#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Engine {
namespace {

constexpr int kEaseCount = static_cast<int>(Ease::Count);

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE("ease " + std::to_string(i));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // Right by the ends the curve is close to them too (no jump at the snapped ends; circ
    // curves are steep there, hence so close).
    EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 1 - 1e-5f), 1.0f, 0.01f);
  }
}

// Each family's In curve is its Out curve turned half a turn, and InOut passes the middle at
// one half: a curve wired to the wrong family or direction breaks one of these.
TEST(Ease, InIsOutMirroredAndInOutIsSymmetric) {
  const std::array families = {Ease::InQuad,  Ease::InCubic, Ease::InQuart,   Ease::InQuint,
                               Ease::InSine,  Ease::InExpo,  Ease::InCirc,    Ease::InBack,
                               Ease::InElastic, Ease::InBounce};
  for (const Ease in : families) {
    const auto out = static_cast<Ease>(static_cast<int>(in) + 1);
    const auto inOut = static_cast<Ease>(static_cast<int>(in) + 2);
    SCOPED_TRACE("family of ease " + std::to_string(static_cast<int>(in)));
    for (const float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.8f}) {
      EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 2e-3f) << "t=" << t;
      EXPECT_NEAR(Evaluate(inOut, t), 1.0f - Evaluate(inOut, 1.0f - t), 2e-3f) << "t=" << t;
    }
    EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 2e-3f);
  }
}

TEST(Ease, KnownShapes) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuint, 0.5f), 0.03125f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);     // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);    // overshoots
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.15f), 1.0f);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-4f);  // first bounce lands
}

}  // namespace
}  // namespace Engine
