#pragma once
// One control of a device named by a control path: "<Keyboard>/space", "<Mouse>/leftButton",
// "<Mouse>/delta", "<Gamepad>/buttonEast", "<Gamepad>/rightStick", "<Gamepad>/leftStick/x".
// A path is parsed once into this small value, which readers then use every frame (the
// input-action system keeps one per binding). Names match without regard to case.
//
// Controls: keyboard keys by their names (Key.h); mouse leftButton, rightButton, middleButton,
// backButton, forwardButton, position, delta, scroll; gamepad buttonSouth, buttonEast,
// buttonWest, buttonNorth, leftShoulder, rightShoulder, select, start, leftStickPress,
// rightStickPress, leftStick, rightStick, leftTrigger, rightTrigger, dpad, and dpad/up,
// dpad/down, dpad/left, dpad/right. A 2D control takes /x, /y, /up, /down, /left, /right.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class InputDeviceKind { Keyboard, Mouse, Gamepad };
enum class ControlType {
  Button,   // on/off; reads 0 or 1
  Axis,     // one float (a trigger, a stick axis)
  Vector2,  // a stick, the mouse delta
};

struct InputControl {
  // Control numbers past the device's own button enum (MouseButton, GamepadButton).
  enum MouseControl { kMousePosition = 5, kMouseDelta, kMouseScroll };
  enum GamepadControl { kLeftStick = 14, kRightStick, kLeftTrigger, kRightTrigger, kDpad };
  // Part of a 2D control: its axes, or one half of an axis (0..1).
  enum class Component { Whole, X, Y, Up, Down, Left, Right };

  InputDeviceKind device = InputDeviceKind::Keyboard;
  ControlType type = ControlType::Button;
  int index = 0;  // Key, MouseButton/MouseControl or GamepadButton/GamepadControl
  Component component = Component::Whole;

  // The control a path names; empty when the path names none (the caller logs it). Any thread.
  static std::optional<InputControl> Parse(std::string_view path);
  friend bool operator==(const InputControl&, const InputControl&) = default;
};

}  // namespace Engine
