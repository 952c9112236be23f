/*
 * Turns a textual control path into a small value of device, type, index and component. Parse
 * splits the path into device, control name and optional part, looks the name up through FindKey
 * or in the mouse or gamepad table, and then narrows a 2D control to the requested part. A step
 * that finds no match ends in an empty result, with no logging here. Button rows carry the device
 * enum's number, the other rows a number placed after that enum.
 */
#include "engine/input/InputControl.h"

#include <array>
#include <utility>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/input/detail/NameMatch.h"

namespace Engine {

namespace {

using NameMatch::EqualsIgnoreCase;

struct Named {
  std::string_view name;
  int index;
  ControlType type;
};

constexpr std::array kMouseControls = {
    Named{"leftButton", int(MouseButton::Left), ControlType::Button},
    Named{"rightButton", int(MouseButton::Right), ControlType::Button},
    Named{"middleButton", int(MouseButton::Middle), ControlType::Button},
    Named{"backButton", int(MouseButton::Back), ControlType::Button},
    Named{"forwardButton", int(MouseButton::Forward), ControlType::Button},
    Named{"position", InputControl::kMousePosition, ControlType::Vector2},
    Named{"delta", InputControl::kMouseDelta, ControlType::Vector2},
    Named{"scroll", InputControl::kMouseScroll, ControlType::Vector2},
};
// Buttons and the extra mouse controls share one number range, so a button added to the enum must
// push kMousePosition up too, or both would have index 5.
static_assert(int(MouseButton::Count) == InputControl::kMousePosition);

constexpr std::array kGamepadControls = {
    Named{"buttonSouth", int(GamepadButton::South), ControlType::Button},
    Named{"buttonEast", int(GamepadButton::East), ControlType::Button},
    Named{"buttonWest", int(GamepadButton::West), ControlType::Button},
    Named{"buttonNorth", int(GamepadButton::North), ControlType::Button},
    Named{"leftShoulder", int(GamepadButton::LeftShoulder), ControlType::Button},
    Named{"rightShoulder", int(GamepadButton::RightShoulder), ControlType::Button},
    Named{"select", int(GamepadButton::Select), ControlType::Button},
    Named{"start", int(GamepadButton::Start), ControlType::Button},
    Named{"leftStickPress", int(GamepadButton::LeftStickPress), ControlType::Button},
    Named{"rightStickPress", int(GamepadButton::RightStickPress), ControlType::Button},
    Named{"leftStick", InputControl::kLeftStick, ControlType::Vector2},
    Named{"rightStick", InputControl::kRightStick, ControlType::Vector2},
    Named{"leftTrigger", InputControl::kLeftTrigger, ControlType::Axis},
    Named{"rightTrigger", InputControl::kRightTrigger, ControlType::Axis},
    Named{"dpad", InputControl::kDpad, ControlType::Vector2},
};
// The same rule for the gamepad: ten buttons in the table plus the four dpad directions make 14.
// Those four have no row because Parse reaches them through dpad/up and its siblings.
static_assert(int(GamepadButton::Count) == InputControl::kLeftStick);

constexpr std::array<std::pair<std::string_view, InputControl::Component>, 6> kComponents = {{
    {"x", InputControl::Component::X},
    {"y", InputControl::Component::Y},
    {"up", InputControl::Component::Up},
    {"down", InputControl::Component::Down},
    {"left", InputControl::Component::Left},
    {"right", InputControl::Component::Right},
}};

template <std::size_t N>
std::optional<InputControl> FindNamed(const std::array<Named, N>& table, InputDeviceKind device,
                                      std::string_view name) {
  for (const Named& entry : table)
    if (EqualsIgnoreCase(entry.name, name)) return InputControl{device, entry.type, entry.index};
  return std::nullopt;
}

}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view path) {
  const auto close = path.find('>');
  // The size check comes before the index, so "<Mouse>" alone is turned away without reading past
  // its end, and substr(close + 2) below stays in range.
  if (path.empty() || path.front() != '<' || close == std::string_view::npos ||
      close + 1 >= path.size() || path[close + 1] != '/')
    return std::nullopt;
  const std::string_view deviceName = path.substr(1, close - 1);
  std::string_view name = path.substr(close + 2);
  std::string_view part;
  // For "<Gamepad>/leftStick/x" close is 8, the name becomes leftStick and the part x. The cut is
  // at the first slash, so "leftStick/x/y" keeps "x/y" as its part, which matches no component.
  if (const auto slash = name.find('/'); slash != std::string_view::npos) {
    part = name.substr(slash + 1);
    name = name.substr(0, slash);
  }

  std::optional<InputControl> control;
  if (EqualsIgnoreCase(deviceName, "Keyboard")) {
    if (const auto key = FindKey(name))
      control = InputControl{InputDeviceKind::Keyboard, ControlType::Button, int(*key)};
  } else if (EqualsIgnoreCase(deviceName, "Mouse")) {
    control = FindNamed(kMouseControls, InputDeviceKind::Mouse, name);
  } else if (EqualsIgnoreCase(deviceName, "Gamepad")) {
    control = FindNamed(kGamepadControls, InputDeviceKind::Gamepad, name);
  }
  if (!control) return std::nullopt;
  if (part.empty()) return control;
  // Keys, buttons and triggers have no parts, so "<Gamepad>/leftTrigger/x" names no control.
  if (control->type != ControlType::Vector2) return std::nullopt;

  for (const auto& [partName, component] : kComponents) {
    if (!EqualsIgnoreCase(partName, part)) continue;
    const bool half = component != Component::X && component != Component::Y;
    // The halves of the pad's cross are its four buttons themselves.
    if (half && control->device == InputDeviceKind::Gamepad && control->index == kDpad) {
      // dpad/up becomes a Button with the index of DpadUp and component Whole, while dpad/x goes
      // on below and becomes an Axis.
      const GamepadButton button = component == Component::Up     ? GamepadButton::DpadUp
                                   : component == Component::Down ? GamepadButton::DpadDown
                                   : component == Component::Left ? GamepadButton::DpadLeft
                                                                  : GamepadButton::DpadRight;
      return InputControl{InputDeviceKind::Gamepad, ControlType::Button, int(button)};
    }
    // The index stays that of the whole control: leftStick/x ends as an Axis with index 14 and
    // component X.
    control->type = ControlType::Axis;
    control->component = component;
    return control;
  }
  return std::nullopt;
}

}  // namespace Engine
