#include "engine/math/AnimationCurve.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

using nlohmann::json;

// Hermite on a segment of length dt at s = (t - t0) / dt:
//   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2,
//   value = h00 v0 + h10 dt out0 + h01 v1 + h11 dt in1.
TEST(AnimationCurve, MatchesHandComputedHermiteValues) {
  const AnimationCurve curve({{0, 0, 0, 2}, {2, 1, -1, 0}, {3, 3, 0, 0}});
  struct Case {
    float time, expected;
  };
  const Case cases[] = {
      // s = 0.25: h = 0.84375, 0.140625, 0.15625, -0.046875;
      //   0.140625 * 2 * 2 + 0.15625 * 1 - 0.046875 * 2 * -1 = 0.8125
      {0.5f, 0.8125f},
      // s = 0.5: h = 0.5, 0.125, 0.5, -0.125; 0.125 * 4 + 0.5 + 0.25 = 1.25
      {1.0f, 1.25f},
      // Second segment, flat tangents: s = 0.5 -> 0.5 * 1 + 0.5 * 3 = 2
      {2.5f, 2.0f},
      // s = 0.75: h00 = 0.15625, h01 = 0.84375 -> 0.15625 + 2.53125 = 2.6875
      {2.75f, 2.6875f},
      // On the keys the curve passes through their values.
      {0.0f, 0.0f},
      {2.0f, 1.0f},
      {3.0f, 3.0f},
      // Clamped outside the keys.
      {-5.0f, 0.0f},
      {10.0f, 3.0f},
      {std::numeric_limits<float>::infinity(), 3.0f},
      {-std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << c.time;
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurve, TangentsOfALineReproduceTheLine) {
  // Hermite is exact for cubics, so matching tangents give 1 + 2t everywhere between the keys.
  const AnimationCurve curve({{0, 1, 2, 2}, {1.5f, 4, 2, 2}, {4, 9, 2, 2}});
  for (float t = 0; t <= 4.0f; t += 0.125f) EXPECT_NEAR(curve.Evaluate(t), 1 + 2 * t, 1e-5f) << t;
}

TEST(AnimationCurve, EmptySingleUnsortedAndRepeatedKeys) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);

  const AnimationCurve single({{3, 7, 5, -5}});
  for (float t : {-10.0f, 3.0f, 10.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;

  const AnimationCurve unsorted({{2, 1, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(unsorted.Keys().front().time, 0.0f);
  EXPECT_FLOAT_EQ(unsorted.Evaluate(1.0f), 0.5f);

  // Two keys at t = 1 make a step: the later key holds from 1 on.
  const AnimationCurve step({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(step.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, BinarySearchFindsEverySegment) {
  // Many keys on y = t^2 with exact tangents 2t: each segment is the parabola itself, so a
  // wrong segment shows as a wrong value.
  std::vector<Keyframe> keys;
  for (int i = 0; i <= 40; ++i) {
    const float t = i * 0.25f;
    keys.push_back({t, t * t, 2 * t, 2 * t});
  }
  const AnimationCurve curve(std::move(keys));
  for (float t = 0.01f; t < 10.0f; t += 0.0937f) EXPECT_NEAR(curve.Evaluate(t), t * t, 1e-3f) << t;
}

TEST(AnimationCurve, ReadsAndWritesItsJsonForm) {
  const json document = json::parse(R"({"keys":[
      {"time":0,"value":0.25,"inTangent":0,"outTangent":1.5},
      {"time":1,"value":1,"inTangent":-2,"outTangent":0}]})");
  const std::optional<AnimationCurve> curve = AnimationCurve::FromJson(document, "detail");
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->Keys(), (std::vector<Keyframe>{{0, 0.25f, 0, 1.5f}, {1, 1, -2, 0}}));

  const AnimationCurve odd({{0.1f, 1.0f / 3.0f, -0.7f, 1e-7f}, {2.5f, -4, 0, 3}});
  EXPECT_EQ(AnimationCurve::FromJson(odd.ToJson(), "round trip"), odd);

  // Tangents may be left out: they are 0.
  const auto flat =
      AnimationCurve::FromJson(json::parse(R"({"keys":[{"time":2,"value":3}]})"), "flat");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->Keys(), (std::vector<Keyframe>{{2, 3, 0, 0}}));
}

TEST(AnimationCurve, BadJsonIsReportedWithItsContext) {
  const char* documents[] = {
      R"([])",
      R"({})",
      R"({"keys":{}})",
      R"({"keys":[3]})",
      R"({"keys":[{"value":1}]})",
      R"({"keys":[{"time":0,"value":"high"}]})",
      R"({"keys":[{"time":0,"value":1},{"time":1,"value":2,"outTangent":null}]})",
  };
  for (const char* text : documents) {
    LogCapture capture;
    EXPECT_FALSE(AnimationCurve::FromJson(json::parse(text), "Forest.detailHeightCurve")) << text;
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("Forest.detailHeightCurve"), std::string::npos) << lines[0].text;
  }
}

}  // namespace
}  // namespace Engine
