/*
 * Checks how path strings such as "<Gamepad>/leftStick/x" turn into InputControl values. One table
 * pairs paths with the device, control type, code and component expected from InputControl::Parse,
 * and a second list holds strings for which it must return no value. Parse is called without an
 * input system or any device, so these cases concern the path grammar alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/InputControl.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"

namespace {

using Engine::ControlType;
using Engine::GamepadButton;
using Engine::InputControl;
using Engine::InputDeviceKind;
using Engine::Key;
using Engine::MouseButton;
using Component = InputControl::Component;

TEST(InputControlTest, PathsNameTheirControls) {
  struct Case {
    std::string path;
    InputControl expected;
  };
  // Device and key names match without regard to case, as "<keyboard>/LeftCtrl" shows. The part
  // after a control decides the type: "dpad/left" is a button of its own, while "dpad/y" is an
  // axis of the whole cross, and "leftStick/down" is an axis too.
  const std::vector<Case> cases = {
      {"<Keyboard>/space", {InputDeviceKind::Keyboard, ControlType::Button, int(Key::Space)}},
      {"<Keyboard>/r", {InputDeviceKind::Keyboard, ControlType::Button, int(Key::R)}},
      {"<Keyboard>/alt", {InputDeviceKind::Keyboard, ControlType::Button, int(Key::Alt)}},
      {"<keyboard>/LeftCtrl", {InputDeviceKind::Keyboard, ControlType::Button, int(Key::LeftCtrl)}},
      {"<Mouse>/leftButton", {InputDeviceKind::Mouse, ControlType::Button, int(MouseButton::Left)}},
      {"<Mouse>/delta",
       {InputDeviceKind::Mouse, ControlType::Vector2, InputControl::kMouseDelta}},
      {"<Mouse>/scroll/y",
       {InputDeviceKind::Mouse, ControlType::Axis, InputControl::kMouseScroll, Component::Y}},
      {"<Gamepad>/buttonEast",
       {InputDeviceKind::Gamepad, ControlType::Button, int(GamepadButton::East)}},
      {"<Gamepad>/buttonSouth",
       {InputDeviceKind::Gamepad, ControlType::Button, int(GamepadButton::South)}},
      {"<Gamepad>/rightStick",
       {InputDeviceKind::Gamepad, ControlType::Vector2, InputControl::kRightStick}},
      {"<Gamepad>/leftStick/x",
       {InputDeviceKind::Gamepad, ControlType::Axis, InputControl::kLeftStick, Component::X}},
      {"<Gamepad>/leftStick/down",
       {InputDeviceKind::Gamepad, ControlType::Axis, InputControl::kLeftStick, Component::Down}},
      {"<Gamepad>/rightTrigger",
       {InputDeviceKind::Gamepad, ControlType::Axis, InputControl::kRightTrigger}},
      {"<Gamepad>/dpad/left",
       {InputDeviceKind::Gamepad, ControlType::Button, int(GamepadButton::DpadLeft)}},
      {"<Gamepad>/dpad/y",
       {InputDeviceKind::Gamepad, ControlType::Axis, InputControl::kDpad, Component::Y}},
  };
  for (const Case& c : cases) {
    const auto control = InputControl::Parse(c.path);
    // Stops at the first path that fails to parse, because the next line dereferences the
    // optional.
    ASSERT_TRUE(control.has_value()) << c.path;
    EXPECT_EQ(*control, c.expected) << c.path;
  }
}

TEST(InputControlTest, MalformedOrUnknownPathsNameNothing) {
  // Names must match whole, so "spacebar" is not "space". Buttons and triggers take no component,
  // sticks have no z, and a second component as in "delta/x/y" is refused.
  for (const char* path :
       {"", "space", "Keyboard/space", "<Keyboard>", "<Keyboard>/", "<Keyboard>space",
        "<Keyboard>/spacebar", "<Joystick>/trigger", "<Gamepad>/buttonEast/x",
        "<Gamepad>/leftStick/z", "<Gamepad>/rightTrigger/x", "<Mouse>/delta/x/y",
        "<Mouse>/wheel"}) {
    EXPECT_FALSE(InputControl::Parse(path).has_value()) << path;
  }
}

}  // namespace
