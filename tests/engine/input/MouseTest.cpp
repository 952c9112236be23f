/*
 * Checks what Mouse keeps from frame to frame: BeginFrame clears motion, scroll and button edges,
 * while the position and held buttons stay.
 */
#include <gtest/gtest.h>

#include "engine/input/Mouse.h"

namespace {

using Engine::Mouse;
using Engine::MouseButton;
using Engine::Vec2;

TEST(MouseTest, DeltaAndScrollAddUpWithinAFrameAndStartAtZero) {
  Mouse mouse;
  mouse.BeginFrame();
  mouse.SetPosition({10, 20});
  mouse.AddDelta({3, -1});
  mouse.AddDelta({2, 4});
  mouse.AddScroll({0, 1});
  mouse.AddScroll({0, 1});
  // The two motions add up to (3 + 2, -1 + 4) = (5, 3), and SetPosition adds nothing to them.
  EXPECT_EQ(mouse.GetDelta(), Vec2(5, 3));
  EXPECT_EQ(mouse.GetScroll(), Vec2(0, 2));

  mouse.BeginFrame();
  EXPECT_EQ(mouse.GetDelta(), Vec2(0, 0));
  EXPECT_EQ(mouse.GetScroll(), Vec2(0, 0));
  EXPECT_EQ(mouse.GetPosition(), Vec2(10, 20));  // the position stays where it was
}

TEST(MouseTest, ButtonsHaveFrameEdges) {
  Mouse mouse;
  mouse.BeginFrame();
  mouse.SetButton(MouseButton::Left, true);
  EXPECT_TRUE(mouse.WasPressedThisFrame(MouseButton::Left));
  EXPECT_FALSE(mouse.IsHeld(MouseButton::Right));

  mouse.BeginFrame();
  EXPECT_TRUE(mouse.IsHeld(MouseButton::Left));
  EXPECT_FALSE(mouse.WasPressedThisFrame(MouseButton::Left));
  // The release edge shows in the current frame, with no BeginFrame in between.
  mouse.ReleaseAll();
  EXPECT_TRUE(mouse.WasReleasedThisFrame(MouseButton::Left));
  EXPECT_FALSE(mouse.IsHeld(MouseButton::Left));
}

}  // namespace
