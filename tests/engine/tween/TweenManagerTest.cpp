/*
 * Checks how the tween manager steps values over time: loops, delays, time scale, killing, gone
 * targets, failing setters and callbacks. Most tests tween the fixture's own float through a
 * getter and a setter, advance quarter-second frames and compare the exact values seen after them.
 * Time and the tween manager are static state, so both are reset before and after a test. A frame
 * must move the clock first and update the tweens second.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/ColorTweens.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

class TweenManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Time::Reset();
    TweenManager::Reset();
  }
  void TearDown() override {
    TweenManager::Reset();
    Time::Reset();
  }
  // One frame of 1/4 s (exact in binary), as the frame loop runs tweens.
  static void Frame(float dt = 0.25f) {
    Time::BeginFrame(dt);
    TweenManager::Update();
  }
  // The getter and setter capture the fixture, so these tweens must not run on after it is gone;
  // TearDown resets the manager for that reason.
  TweenHandle TweenValue(float to, float duration, TweenTarget target = {}) {
    return TweenManager::To<float>(
        std::move(target), [this] { return value; }, [this](float v) { value = v; }, to,
        duration);
  }
  // Records the value after each frame, so a test can compare the whole course of a tween and not
  // just its end.
  std::vector<float> Run(int frames) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
      Frame();
      seen.push_back(value);
    }
    return seen;
  }

  float value = 0;
};

TEST_F(TweenManagerTest, RunsFromTheCurrentValueToTheTargetAndCompletesOnce) {
  value = 2;
  int completions = 0;
  TweenHandle tween = TweenValue(6, 1).OnComplete([&] { ++completions; });
  // Going from 2 to 6 in four frames adds 1 per frame; the fifth frame shows that a finished tween
  // leaves the value alone.
  EXPECT_EQ(Run(5), (std::vector<float>{3, 4, 5, 6, 6}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  // Expected value after each frame; the length of the list also decides how many frames are run.
  std::vector<float> values;
  bool completes;
};

class TweenLoopTest : public TweenManagerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRestartOrGoBackAndForth) {
  const LoopCase& c = GetParam();
  bool completed = false;
  TweenValue(1, 1).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
  EXPECT_EQ(Run(static_cast<int>(c.values.size())), c.values);
  EXPECT_EQ(completed, c.completes);
}

// With Restart, the frame that ends a loop already shows the next loop's start, so the fourth
// value is 0, and only the last loop ends on 1. Yoyo turns around at 1 instead, so an even number
// of loops finishes at 0 and an odd number at 1. A loop count of -1 never completes.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{"Restart", 2, LoopType::Restart, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 1, 1}, true},
        LoopCase{"Yoyo", 2, LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, 0}, true},
        LoopCase{"YoyoOdd", 3, LoopType::Yoyo,
                 {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f, .5f, .75f, 1, 1}, true},
        LoopCase{"ForeverYoyo", -1, LoopType::Yoyo, {.25f, .5f, .75f, 1, .75f, .5f, .25f, 0, .25f},
                 false}),
    [](const auto& test) { return test.param.name; });

TEST_F(TweenManagerTest, InfiniteLoopRunsUntilKilled) {
  int completions = 0;
  TweenHandle tween = TweenValue(1, 1).SetLoops(-1).OnComplete([&] { ++completions; });
  // 400 frames are exactly 100 loops of one second, so the two frames below land on 0.5 again.
  Run(400);
  EXPECT_TRUE(tween.IsActive());
  Frame();
  Frame();
  EXPECT_EQ(value, 0.5f);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  Run(3);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);

  TweenHandle completed = TweenValue(8, 1).SetLoops(-1).OnComplete([&] { ++completions; });
  Frame();
  // An endless tween has no last loop, yet killing it with completion still sets the target value
  // and calls OnComplete once.
  completed.Kill(true);
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(completions, 1);
  completed.Kill(true);  // harmless once killed
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, DelayHoldsTheStartAndReadsTheValueWhenItStarts) {
  // The delay takes up the first two frames. The start value is read when it ends, so the tween
  // covers 6 to 10 in steps of 1, not 0 to 10.
  TweenValue(10, 1).SetDelay(0.5f);
  Frame();
  EXPECT_EQ(value, 0);
  value = 6;  // changed during the delay: the tween starts from here
  Frame();
  EXPECT_EQ(value, 6);
  EXPECT_EQ(Run(4), (std::vector<float>{7, 8, 9, 10}));
}

TEST_F(TweenManagerTest, IgnoringTheTimeScaleKeepsPlayingWhileTimeStands) {
  float unscaled = 0;
  TweenValue(1, 1);
  TweenManager::To<float>(
      TweenTarget{}, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetIgnoreTimeScale();
  // At scale 0 only the unscaled tween moves, reaching 0.5 in two frames. At scale 2 the next
  // frame counts as 0.5 s for the scaled tween and still 0.25 s for the other, giving 0.5 and
  // 0.75.
  Time::SetTimeScale(0);
  Run(2);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(unscaled, 0.5f);
  Time::SetTimeScale(2);
  Frame();
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(unscaled, 0.75f);
}

TEST_F(TweenManagerTest, KillByTargetWithAndWithoutCompletion) {
  int a = 0;
  int b = 0;
  float other = 0;
  int completions = 0;
  // The address of an int serves as the key to kill by; the int itself is not what the tween
  // changes.
  auto tweenOn = [&](int& key, float to) {
    return TweenManager::To<float>(
               TweenTarget{{}, &key}, [&] { return other; }, [&](float v) { other = v; }, to, 1)
        .OnComplete([&] { ++completions; });
  };
  TweenValue(4, 1, TweenTarget{{}, &a}).OnComplete([&] { ++completions; });
  tweenOn(b, 8);
  Frame();
  EXPECT_EQ(TweenManager::Kill(&a), 1);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 0);
  Frame();
  EXPECT_EQ(value, 1);    // stopped
  EXPECT_EQ(other, 4);    // the other target goes on
  EXPECT_EQ(TweenManager::Kill(&a), 0);

  EXPECT_EQ(TweenManager::Kill(&b, true), 1);
  EXPECT_EQ(other, 8);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::Kill(nullptr), 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  // The optional lets the test end the lifetime at a chosen moment, while the address used as the
  // key stays valid.
  std::optional<Lifetime> owner(std::in_place);
  int completions = 0;
  TweenHandle tween = TweenValue(1, 1, TweenTarget{owner->Watch(), &owner})
                          .OnComplete([&] { ++completions; });
  Frame();
  owner.reset();
  EXPECT_FALSE(tween.IsActive());
  // A marker value outside the tween's range of 0 to 1, so a late write by the tween would show.
  value = -1;
  Run(8);
  EXPECT_EQ(value, -1);
  tween.Kill(true);  // a gone target is not completed either
  EXPECT_EQ(value, -1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, FailingSetterIsLoggedAndStopsOnlyItsTween) {
  LogCapture log;
  TweenManager::To<float>(
      TweenTarget{}, [] { return 0.0f; }, [](float) { throw std::runtime_error("no setter"); }, 1,
      1);
  TweenValue(1, 1);
  // The second frame proves that the failed tween is not tried again: the message is logged once,
  // and the one tween still active is the healthy one.
  Run(2);
  EXPECT_EQ(log.Count("Tween failed: no setter"), 1);
  EXPECT_EQ(value, 0.5f);
  EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(TweenManagerTest, CallbackMayStartTheNextTween) {
  TweenHandle second;
  // The callback adds a tween while the manager is updating. The new one takes its first step in
  // the following frame, so the end value 1 is still seen before 0.5.
  TweenValue(1, 0.5f).OnComplete([&] { second = TweenValue(0, 0.5f); });
  EXPECT_EQ(Run(4), (std::vector<float>{0.5f, 1, 0.5f, 0}));
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenManagerTest, ZeroDurationEndsAtOnceEvenWhenLooping) {
  TweenValue(3, 0).SetLoops(-1);
  Frame();
  EXPECT_EQ(value, 3);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenManagerTest, ColorFadeAndFillTweens) {
  Color color{1, 0, 0, 1};
  float fill = 0;
  auto getColor = [&] { return color; };
  auto setColor = [&](Color c) { color = c; };
  TweenColor({}, getColor, setColor, Color{0, 1, 0, 1}, 1);
  Run(2);
  EXPECT_EQ(color, (Color{0.5f, 0.5f, 0, 1}));
  TweenManager::Reset();

  // Only alpha is tweened, from 1 to 0; red and green keep the 0.5 that the colour tween above
  // left in them.
  TweenFade({}, getColor, setColor, 0, 1);
  Frame();
  color.b = 1;  // a colour change during the fade stays
  Frame();
  EXPECT_EQ(color, (Color{0.5f, 0.5f, 1, 0.5f}));
  TweenManager::Reset();

  TweenFill({}, [&] { return fill; }, [&](float v) { fill = v; }, 1, 1).SetEase(Ease::OutBack);
  float highest = 0;
  for (int i = 0; i < 4; ++i) {
    Frame();
    highest = std::max(highest, fill);
  }
  EXPECT_EQ(highest, 1.0f);  // the overshoot is clamped
}

}  // namespace
}  // namespace Engine
