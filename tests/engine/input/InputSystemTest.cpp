/*
 * Checks how InputSystem merges real devices with virtual controls set by path. Changes to a real
 * device show at once, while virtual changes wait for the next BeginFrame, so the order of set,
 * BeginFrame and read is what most of these tests depend on. Buttons merge as held if either
 * source holds them, mouse motion adds up, and the stick pushed furthest wins. The rest covers
 * what cuts input off: unplugging a pad, resetting virtual devices, releasing real ones and
 * capturing the keyboard.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace {

using Engine::GamepadButton;
using Engine::GamepadStick;
using Engine::InputSystem;
using Engine::Key;
using Engine::MouseButton;
using Engine::Vec2;

// Stick values are rescaled in float arithmetic past the dead zone, so they are compared with a
// small tolerance.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(InputSystemTest, VirtualButtonsTakeEffectAtTheNextFrameWithEdges) {
  InputSystem input;
  input.BeginFrame();
  // The value set here lasts until it is set again: East reads pressed in the next frame, merely
  // held in the one after, and released once 0 has been set and another frame begins.
  ASSERT_TRUE(input.SetVirtualControl("<Gamepad>/buttonEast", 1.0f));
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::East).held);  // not within this frame

  input.BeginFrame();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::East).pressed);
  EXPECT_EQ(input.ReadFloat("<Gamepad>/buttonEast"), 1.0f);

  input.BeginFrame();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::East).held);
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::East).pressed);
  input.SetVirtualControl("<Gamepad>/buttonEast", 0.0f);

  input.BeginFrame();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::East).released);
  EXPECT_EQ(input.ReadFloat("<Gamepad>/buttonEast"), 0.0f);
}

TEST(InputSystemTest, AVirtualTapWithinAFrameIsSeenWhole) {
  InputSystem input;
  // Both changes wait for the same BeginFrame. Keeping just the latest value would leave 0, the
  // same as before, and the tap would vanish.
  input.SetVirtualControl("<Keyboard>/space", 1.0f);
  input.SetVirtualControl("<Keyboard>/space", 0.0f);
  input.BeginFrame();
  const auto space = input.GetKey(Key::Space);
  EXPECT_TRUE(space.pressed);
  EXPECT_TRUE(space.released);
  EXPECT_FALSE(space.held);
}

TEST(InputSystemTest, VirtualAndRealPressesMergeWithoutDoubleEdges) {
  InputSystem input;
  input.BeginFrame();
  // A real key acts within the current frame, with no BeginFrame needed before the read.
  input.GetKeyboard().SetKey(Key::R, true);
  EXPECT_TRUE(input.GetKey(Key::R).pressed);

  // The virtual key goes down while the real one is held: no second press.
  input.SetVirtualControl("<Keyboard>/r", 1.0f);
  input.BeginFrame();
  // Edges belong to the merged key, which was already down, so the second source adds no press.
  EXPECT_TRUE(input.GetKey(Key::R).held);
  EXPECT_FALSE(input.GetKey(Key::R).pressed);

  // The real one lets go while the virtual one holds: no release.
  input.BeginFrame();
  input.GetKeyboard().SetKey(Key::R, false);
  EXPECT_TRUE(input.GetKey(Key::R).held);
  EXPECT_FALSE(input.GetKey(Key::R).released);

  input.SetVirtualControl("<Keyboard>/r", 0.0f);
  // The virtual key was the last one holding R, so the merged release comes now and not when the
  // real key went up.
  input.BeginFrame();
  EXPECT_TRUE(input.GetKey(Key::R).released);
  EXPECT_FALSE(input.GetKey(Key::R).held);
}

TEST(InputSystemTest, VirtualMouseButtonAndDeltaMergeWithTheRealMouse) {
  InputSystem input;
  input.SetVirtualControl("<Mouse>/leftButton", 1.0f);
  input.SetVirtualControl("<Mouse>/delta", Vec2(4, -2));
  input.BeginFrame();
  // The real motion has to be added after BeginFrame, which clears the mouse's delta. The sum is
  // (4, -2) + (1, 1) = (5, -1).
  input.GetMouse().AddDelta({1, 1});
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Left).pressed);
  EXPECT_EQ(input.ReadVec2("<Mouse>/delta"), Vec2(5, -1));
  EXPECT_EQ(input.ReadFloat("<Mouse>/delta/x"), 5.0f);

  // Motion counts for one frame; the button stays down.
  input.BeginFrame();
  // Unlike a button value, a virtual delta is used up by the frame it was applied to and is not
  // repeated.
  EXPECT_EQ(input.ReadVec2("<Mouse>/delta"), Vec2(0, 0));
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Left).held);
}

TEST(InputSystemTest, TheStrongestStickWinsAndOnlyRealSticksHaveADeadZone) {
  InputSystem input;
  Engine::Gamepad& pad = input.AddGamepad(3, "pad");
  input.SetVirtualControl("<Gamepad>/rightStick", Vec2(0.1f, 0));
  input.BeginFrame();
  pad.SetStick(GamepadStick::Right, {0, 0.1f});
  // The virtual 0.1 passes as it is; the real 0.1 is within its dead zone.
  ExpectNear(input.ReadVec2("<Gamepad>/rightStick"), Vec2(0.1f, 0));

  pad.SetStick(GamepadStick::Right, {0, 0.525f});
  // The real 0.525 becomes 0.5 after the dead zone is taken off and the rest rescaled. It beats
  // the virtual 0.1 and replaces it whole: the result is (0, 0.5), not the sum (0.1, 0.5).
  ExpectNear(input.ReadVec2("<Gamepad>/rightStick"), Vec2(0, 0.5f));
  // A stick read as a float gives how far it is pushed. Its "up" and "down" parts read one half of
  // the axis each, so the opposite side reads 0 and not -0.5.
  EXPECT_NEAR(input.ReadFloat("<Gamepad>/rightStick"), 0.5f, 1e-5f);
  EXPECT_NEAR(input.ReadFloat("<Gamepad>/rightStick/up"), 0.5f, 1e-5f);
  EXPECT_EQ(input.ReadFloat("<Gamepad>/rightStick/down"), 0.0f);
}

TEST(InputSystemTest, StickAxesAndTheCrossCanBeSetPartByPart) {
  InputSystem input;
  input.SetVirtualControl("<Gamepad>/leftStick/x", 0.25f);
  // Setting y must leave the x set just before in place, so the two calls together give (0.25,
  // -0.5).
  input.SetVirtualControl("<Gamepad>/leftStick/y", -0.5f);
  input.SetVirtualControl("<Gamepad>/dpad/up", 1.0f);
  input.SetVirtualControl("<Gamepad>/leftTrigger", 0.75f);
  input.BeginFrame();
  ExpectNear(input.ReadVec2("<Gamepad>/leftStick"), Vec2(0.25f, -0.5f));
  EXPECT_EQ(input.ReadVec2("<Gamepad>/dpad"), Vec2(0, 1));
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::DpadUp).pressed);
  EXPECT_FLOAT_EQ(input.ReadFloat("<Gamepad>/leftTrigger"), 0.75f);

  // A value for the whole cross replaces its earlier parts: (-1, 0) has no upward part, so DpadUp,
  // held until now, is released.
  input.SetVirtualControl("<Gamepad>/dpad", Vec2(-1, 0));
  input.BeginFrame();
  EXPECT_EQ(input.ReadVec2("<Gamepad>/dpad"), Vec2(-1, 0));
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::DpadUp).released);
}

TEST(InputSystemTest, ButtonsOfEveryGamepadCountAndAnUnpluggedPadStopsAtOnce) {
  InputSystem input;
  Engine::Gamepad& first = input.AddGamepad(1, "one");
  Engine::Gamepad& second = input.AddGamepad(2, "two");
  input.BeginFrame();
  first.SetButton(GamepadButton::West, true);
  second.SetStick(GamepadStick::Left, {1, 0});
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::West).pressed);
  ExpectNear(input.GetGamepadStick(GamepadStick::Left), Vec2(1, 0));

  // Removal takes effect without a BeginFrame: the stick drops from (1, 0) to zero in the same
  // frame, while the other pad stays connected.
  input.RemoveGamepad(2);
  EXPECT_EQ(input.GetGamepads().size(), 1u);
  EXPECT_EQ(input.FindGamepad(2), nullptr);
  ExpectNear(input.GetGamepadStick(GamepadStick::Left), Vec2(0, 0));
  input.RemoveGamepad(1);
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::West).held);
}

TEST(InputSystemTest, BadPathsAndWrongValueKindsAreRefusedWithOneWarning) {
  Engine::LogCapture log;
  InputSystem input;
  // Three uses of the same bad path, two writes and one read, log a single warning between them.
  EXPECT_FALSE(input.SetVirtualControl("<Gamepad>/buttonUp", 1.0f));
  EXPECT_FALSE(input.SetVirtualControl("<Gamepad>/buttonUp", 1.0f));
  EXPECT_EQ(input.ReadFloat("<Gamepad>/buttonUp"), 0.0f);
  EXPECT_EQ(log.Count("<Gamepad>/buttonUp"), 1);

  // These are refused for other reasons than an unknown name: a stick as a whole needs a Vec2, a
  // key needs a float, and the mouse position cannot be set virtually.
  EXPECT_FALSE(input.SetVirtualControl("<Gamepad>/rightStick", 1.0f));
  EXPECT_FALSE(input.SetVirtualControl("<Keyboard>/space", Vec2(1, 0)));
  EXPECT_FALSE(input.SetVirtualControl("<Mouse>/position", Vec2(1, 0)));
  EXPECT_EQ(log.Count("rightStick"), 1);
  EXPECT_EQ(log.Count("<Keyboard>/space"), 1);
  EXPECT_EQ(log.Count("<Mouse>/position"), 1);

  input.BeginFrame();
  // A refused call must leave nothing behind for the next frame to apply.
  EXPECT_EQ(input.ReadVec2("<Gamepad>/rightStick"), Vec2(0, 0));
  EXPECT_FALSE(input.GetKey(Key::Space).held);
}

TEST(InputSystemTest, ResettingVirtualDevicesReleasesAndDropsPendingChanges) {
  InputSystem input;
  input.SetVirtualControl("<Keyboard>/space", 1.0f);
  input.SetVirtualControl("<Gamepad>/leftStick", Vec2(1, 0));
  input.BeginFrame();
  input.SetVirtualControl("<Keyboard>/e", 1.0f);
  // Space and the stick are already in effect, so they let go within this frame, and Space gets
  // its release edge. E is still waiting for a BeginFrame and is dropped, so it never goes down.
  input.ResetVirtualDevices();
  EXPECT_TRUE(input.GetKey(Key::Space).released);
  EXPECT_EQ(input.ReadVec2("<Gamepad>/leftStick"), Vec2(0, 0));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKey(Key::E).held);
}

TEST(InputSystemTest, ReleaseAllReleasesRealDevicesOnly) {
  InputSystem input;
  Engine::Gamepad& pad = input.AddGamepad(1, "pad");
  input.SetVirtualControl("<Keyboard>/w", 1.0f);
  input.BeginFrame();
  input.GetKeyboard().SetKey(Key::A, true);
  input.GetMouse().SetButton(MouseButton::Right, true);
  pad.SetButton(GamepadButton::South, true);
  input.GetTouchscreen().FingerDown(1, {0, 0});
  // This moves the finger past its first frame. A finger still in Began would show Canceled one
  // frame later, and the check below would fail.
  input.BeginFrame();

  input.ReleaseAll();
  EXPECT_TRUE(input.GetKey(Key::A).released);
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Right).released);
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::South).released);
  EXPECT_EQ(input.GetTouchscreen().GetTouches().at(0).phase, Engine::TouchPhase::Canceled);
  EXPECT_TRUE(input.GetKey(Key::W).held);  // an on-screen control still holds it
}

TEST(InputSystemTest, ACapturedKeyboardReadsAsReleasedToEveryoneButItsOwnDevice) {
  InputSystem input;
  input.BeginFrame();
  input.GetKeyboard().SetKey(Key::W, true);
  input.SetVirtualControl("<Keyboard>/space", 1.0f);
  input.BeginFrame();
  ASSERT_TRUE(input.GetKey(Key::W).held);
  // Capture hides real and virtual keys alike from reads through InputSystem but leaves their
  // state alone, so W and Space read as held again once it ends.
  input.SetKeyboardCaptured(true);
  EXPECT_FALSE(input.GetKey(Key::W).held);
  EXPECT_FALSE(input.GetKey(Key::Space).held);
  EXPECT_EQ(input.ReadFloat("<Keyboard>/w"), 0.0f);
  EXPECT_TRUE(input.GetKeyboard().IsHeld(Key::W));  // the text field still sees it
  input.SetKeyboardCaptured(false);
  EXPECT_TRUE(input.GetKey(Key::W).held);
  EXPECT_TRUE(input.GetKey(Key::Space).held);
}

TEST(InputSystemTest, VirtualFingersTouchAtTheNextFrameStartWithEveryPhase) {
  InputSystem input;
  input.BeginFrame();
  input.SetVirtualFinger(3, Engine::TouchPhase::Began, Vec2(10, 20));
  EXPECT_TRUE(input.GetTouchscreen().GetTouches().empty());  // not within this frame
  input.BeginFrame();
  ASSERT_EQ(input.GetTouchscreen().GetTouches().size(), 1u);
  EXPECT_EQ(input.GetTouchscreen().GetTouches()[0].phase, Engine::TouchPhase::Began);
  input.SetVirtualFinger(3, Engine::TouchPhase::Moved, Vec2(15, 20));
  // The finger went from (10, 20) to (15, 20), which gives the delta (5, 0).
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchscreen().FindTouch(3)->phase, Engine::TouchPhase::Moved);
  EXPECT_EQ(input.GetTouchscreen().FindTouch(3)->delta, Vec2(5, 0));
  input.SetVirtualFinger(3, Engine::TouchPhase::Ended, Vec2(15, 20));
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchscreen().FindTouch(3)->phase, Engine::TouchPhase::Ended);
  // A down and up queued together still show Began, then Ended.
  input.SetVirtualFinger(4, Engine::TouchPhase::Began, Vec2(1, 1));
  input.SetVirtualFinger(4, Engine::TouchPhase::Ended, Vec2(1, 1));
  // One BeginFrame shows a single phase for the finger, so the queued Ended is held over to the
  // frame after.
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchscreen().FindTouch(4)->phase, Engine::TouchPhase::Began);
  input.BeginFrame();
  EXPECT_EQ(input.GetTouchscreen().FindTouch(4)->phase, Engine::TouchPhase::Ended);
  input.SetVirtualFinger(5, Engine::TouchPhase::Began, Vec2(1, 1));
  input.ResetVirtualDevices();
  input.BeginFrame();
  // Two frames are run because a queued touch can spread over two. Finger 4 ended in the frame
  // before and drops out here as well.
  input.BeginFrame();
  EXPECT_TRUE(input.GetTouchscreen().GetTouches().empty());
}

}  // namespace
