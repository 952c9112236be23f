#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/CuboidModelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/NameHash.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

using namespace Engine;

// A lid on a box: "open" turns it 90 degrees about x in 1 s and lifts it 0.5, "spin" loops a
// full turn about y every 2 s, "shut" holds the rest pose for 0.5 s.
constexpr const char* kBox = R"({
  "parts": [
    {"name": "box", "size": [1, 0.8, 1]},
    {"name": "lid", "pivot": [0, 0.4, -0.5], "offset": [0, 0.05, 0.5], "size": [1, 0.1, 1]}
  ],
  "clips": [
    {"name": "open", "tracks": [{"part": "lid", "rotation": [[0, 0, 0, 0], [1, -90, 0, 0]],
                                  "position": [[0, 0, 0, 0], [1, 0, 0.5, 0]]}]},
    {"name": "spin", "loop": true, "tracks": [{"part": "box", "rotation": [[0, 0, 0, 0], [1, 0, 180, 0], [2, 0, 359.99, 0]]}]},
    {"name": "shut", "length": 0.5, "tracks": []}
  ],
  "states": [{"name": "open"}, {"name": "spin"}, {"name": "shut"}],
  "defaultState": "shut"
})";

float LidAngle(const PartPose& pose) {
  // The lid turns about x only; its angle from the rest pose, in degrees.
  return glm::degrees(glm::angle(pose.rotation)) * (glm::axis(pose.rotation).x < 0 ? -1.0f : 1.0f);
}

std::shared_ptr<CuboidModel> Box() {
  auto model = CuboidModelLoader::Load("Box", kBox, 1);
  EXPECT_TRUE(model);
  return model;
}

TEST(AnimationClipTest, SamplesKeysLinearlyAndHoldsTheEnds) {
  const auto model = Box();
  const AnimationClip& open = model->clips[0];
  struct Case {
    float time, angle, lift;
  };
  for (const Case c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{0.25f, -22.5f, 0.125f}, Case{0.5f, -45, 0.25f},
                       Case{1, -90, 0.5f}, Case{3, -90, 0.5f}}) {
    const std::vector<PartPose> poses = open.Sample(*model, c.time);
    EXPECT_NEAR(LidAngle(poses[1]), c.angle, 0.01f) << c.time;
    EXPECT_NEAR(poses[1].position.y, 0.4f + c.lift, 1e-5f) << c.time;
    EXPECT_NEAR(poses[1].position.z, -0.5f, 1e-5f) << "the rest pivot stays under the offset";
    EXPECT_EQ(poses[0].rotation, Quat(1, 0, 0, 0)) << "a part without a track rests";
  }
}

TEST(AnimationClipTest, ALoopingClipWrapsAndAnotherClamps) {
  const auto model = Box();
  EXPECT_NEAR(model->clips[1].LocalTime(2.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(model->clips[1].LocalTime(-0.5f), 1.5f, 1e-5f);
  EXPECT_NEAR(model->clips[0].LocalTime(2.5f), 1.0f, 1e-5f);
  const Quat half = model->clips[1].Sample(*model, 3.0f)[0].rotation;  // 3 s is 1 s into the loop
  EXPECT_NEAR(glm::degrees(glm::angle(half)), 180, 0.01f);
}

class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    SceneManager::Reset();
    animator = SceneManager::GetActiveScene().CreateGameObject("box")->AddComponent<Animator>();
    animator->SetModel(Box());
  }
  void TearDown() override { SceneManager::Reset(); }
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndRefusesUnknownStates) {
  EXPECT_EQ(animator->CurrentState(), NameHash("shut"));
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f) << "at rest: the end of a clip that plays once";
  EXPECT_FALSE(animator->Play(NameHash("fly")));
  EXPECT_FALSE(animator->CrossFade(NameHash("fly"), 0.2f));
  EXPECT_EQ(animator->CurrentState(), NameHash("shut"));
}

TEST_F(AnimatorTest, CrossFadeBlendsOverAFractionOfTheLeftStatesLength) {
  // Leaving "shut" (0.5 s) with 0.4: a fade of 0.2 s from the rest pose into "open".
  ASSERT_TRUE(animator->CrossFade(NameHash("open"), 0.4f));
  EXPECT_EQ(animator->CurrentState(), NameHash("open"));
  EXPECT_TRUE(animator->IsInTransition());
  animator->Advance(0.1f);
  // Half way through the fade: half of "open" at 0.1 s (-9 degrees) over the rest pose.
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), -4.5f, 0.05f);
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), -18, 0.05f);
  animator->Advance(5);
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), -90, 0.05f) << "a clip that does not loop holds its end";
}

TEST_F(AnimatorTest, AFadeInterruptedFadesFromThePoseShownThen) {
  animator->Play(NameHash("open"));
  animator->Advance(1);  // fully open
  ASSERT_TRUE(animator->CrossFade(NameHash("shut"), 0.5f));  // 0.5 s of a 1 s clip
  animator->Advance(0.25f);
  const float between = LidAngle(animator->Pose()[1]);
  EXPECT_NEAR(between, -45, 0.05f);
  // Back to "open" (length 0.5 of "shut" x 1.0 = 0.5 s) starts from -45, not from -90 or 0.
  ASSERT_TRUE(animator->CrossFade(NameHash("open"), 1.0f));
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), between, 0.05f);
  animator->Advance(0.5f);
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), -45, 0.05f) << "open at 0.5 s once the fade is over";
}

TEST_F(AnimatorTest, AFadeToThePlayingStateChangesNothingAndAZeroFadeCutsAtOnce) {
  animator->Play(NameHash("open"));
  animator->Advance(0.5f);
  EXPECT_TRUE(animator->CrossFade(NameHash("open"), 0.2f));
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
  EXPECT_TRUE(animator->CrossFade(NameHash("shut"), 0));
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(LidAngle(animator->Pose()[1]), 0, 0.01f);
}

TEST_F(AnimatorTest, UpdateAllStepsOnlyEnabledAnimators) {
  animator->Play(NameHash("open"));
  Animator::UpdateAll(0.5f);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
  animator->SetEnabled(false);
  Animator::UpdateAll(0.5f);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
}

}  // namespace
