/*
 * Checks the life of a touch on Touchscreen, from Began through Moved or Stationary to Ended or
 * Canceled. Finger calls change the touch in the current frame, and BeginFrame moves it on: it
 * clears the delta, turns a resting finger Stationary and drops a finished one. A finger shows one
 * phase per frame, so an end that arrives in its first frame is held over to the next.
 */
#include <gtest/gtest.h>

#include "engine/input/Touchscreen.h"

namespace {

using Engine::TouchPhase;
using Engine::Touchscreen;
using Engine::Vec2;

// A missing finger fails the test but does not stop it, so Canceled is returned in place of
// reading an empty optional.
TouchPhase PhaseOf(const Touchscreen& screen, std::int64_t id) {
  const auto touch = screen.FindTouch(id);
  EXPECT_TRUE(touch.has_value()) << "finger " << id;
  return touch ? touch->phase : TouchPhase::Canceled;
}

TEST(TouchscreenTest, AFingerGoesThroughItsPhasesAndIsGoneAfterItEnds) {
  Touchscreen screen;
  screen.BeginFrame();
  screen.FingerDown(7, {10, 10});
  EXPECT_EQ(PhaseOf(screen, 7), TouchPhase::Began);

  screen.BeginFrame();
  EXPECT_EQ(PhaseOf(screen, 7), TouchPhase::Stationary);

  screen.BeginFrame();
  screen.FingerMove(7, {12, 10});
  screen.FingerMove(7, {15, 11});
  auto touch = screen.FindTouch(7);
  ASSERT_TRUE(touch);
  EXPECT_EQ(touch->phase, TouchPhase::Moved);
  // The delta covers the whole frame, from (10, 10) to (15, 11), and not just the last move of (3,
  // 1).
  EXPECT_EQ(touch->delta, Vec2(5, 1));
  EXPECT_EQ(touch->startPosition, Vec2(10, 10));

  screen.BeginFrame();
  EXPECT_EQ(PhaseOf(screen, 7), TouchPhase::Stationary);
  EXPECT_EQ(screen.FindTouch(7)->delta, Vec2(0, 0));
  screen.FingerUp(7, {15, 11});
  EXPECT_EQ(PhaseOf(screen, 7), TouchPhase::Ended);

  screen.BeginFrame();
  EXPECT_FALSE(screen.FindTouch(7));
  EXPECT_TRUE(screen.GetTouches().empty());
}

TEST(TouchscreenTest, ATapWithinOneFrameShowsBeganThenEnded) {
  Touchscreen screen;
  screen.BeginFrame();
  screen.FingerDown(1, {5, 5});
  screen.FingerUp(1, {6, 5});
  auto touch = screen.FindTouch(1);
  ASSERT_TRUE(touch);
  // The lift already updates the position, but the phase stays Began for this frame so that the
  // start of the tap is not missed.
  EXPECT_EQ(touch->phase, TouchPhase::Began);
  EXPECT_EQ(touch->position, Vec2(6, 5));

  screen.BeginFrame();
  EXPECT_EQ(PhaseOf(screen, 1), TouchPhase::Ended);
  screen.BeginFrame();
  EXPECT_FALSE(screen.FindTouch(1));
}

TEST(TouchscreenTest, FingersAreListedInTouchOrderAndCancelTogether) {
  Touchscreen screen;
  screen.BeginFrame();
  screen.FingerDown(20, {1, 1});
  screen.FingerDown(10, {2, 2});
  screen.BeginFrame();
  ASSERT_EQ(screen.GetTouches().size(), 2u);
  // The order is that of touching down and not of the ids: 20 came before 10.
  EXPECT_EQ(screen.GetTouches()[0].fingerId, 20);
  EXPECT_EQ(screen.GetTouches()[1].fingerId, 10);

  screen.FingerDown(30, {3, 3});  // just down when focus goes: canceled next frame
  screen.CancelAll();
  EXPECT_EQ(PhaseOf(screen, 20), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(screen, 10), TouchPhase::Canceled);
  EXPECT_EQ(PhaseOf(screen, 30), TouchPhase::Began);
  screen.BeginFrame();
  // Fingers 20 and 10 showed Canceled in the last frame and are gone, which leaves finger 30 to
  // show its own.
  ASSERT_EQ(screen.GetTouches().size(), 1u);
  EXPECT_EQ(PhaseOf(screen, 30), TouchPhase::Canceled);
  screen.BeginFrame();
  EXPECT_TRUE(screen.GetTouches().empty());
}

TEST(TouchscreenTest, MovesAndLiftsOfUnknownFingersAreIgnored) {
  Touchscreen screen;
  screen.BeginFrame();
  screen.FingerMove(3, {1, 1});
  screen.FingerUp(3, {1, 1});
  EXPECT_TRUE(screen.GetTouches().empty());
}

}  // namespace
