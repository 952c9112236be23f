/*
 * Merges the real devices with virtual ones, so one read answers for both. Setters by path look
 * the control up, check that the value's shape fits and queue the change; BeginFrame then clears
 * each device's frame state and plays the queues into the devices. Reads go the other way:
 * ReadFloat and ReadVec2 build on ReadWhole, which calls the merged getters by device. Buttons are
 * merged, sticks and triggers take the strongest, and mouse motion is summed.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

using Component = InputControl::Component;

// One part of a 2D value; halves read 0..1.
float ReadComponent(Vec2 value, Component component) {
  // A stick at (-0.6, 0) reads 0.6 as Left, 0 as Right and -0.6 as X.
  switch (component) {
    case Component::X: return value.x;
    case Component::Y: return value.y;
    case Component::Up: return std::max(value.y, 0.0f);
    case Component::Down: return std::max(-value.y, 0.0f);
    case Component::Left: return std::max(-value.x, 0.0f);
    case Component::Right: return std::max(value.x, 0.0f);
    case Component::Whole: break;
  }
  return glm::length(value);
}

// A 2D value with one part replaced.
Vec2 WriteComponent(Vec2 value, Component component, float part) {
  // The other axis is left alone. Left and Down store the negated part, so ReadComponent gives it
  // back: Left 0.8 writes x = -0.8, which reads as Left 0.8.
  switch (component) {
    case Component::X: case Component::Right: value.x = part; break;
    case Component::Left: value.x = -part; break;
    case Component::Y: case Component::Up: value.y = part; break;
    case Component::Down: value.y = -part; break;
    case Component::Whole: break;
  }
  return value;
}

// Virtual either-side keys press the left one.
Key SettableKey(Key key) {
  // Keyboard::SetKey ignores the either-side keys, so without this mapping a virtual "shift" would
  // do nothing. The left key is enough, since Keyboard::GetKey merges it into the either-side one.
  switch (key) {
    case Key::Shift: return Key::LeftShift;
    case Key::Ctrl: return Key::LeftCtrl;
    case Key::Alt: return Key::LeftAlt;
    default: return key;
  }
}

GamepadStick StickOf(int index) {
  return index == InputControl::kLeftStick ? GamepadStick::Left : GamepadStick::Right;
}

GamepadTrigger TriggerOf(int index) {
  return index == InputControl::kLeftTrigger ? GamepadTrigger::Left : GamepadTrigger::Right;
}

// The pad's cross as a 2D value, from its four buttons.
template <class ButtonRead>
Vec2 CrossOf(ButtonRead held) {
  // Opposite buttons cancel out: Left and Right held together give x = 0.
  auto value = [&](GamepadButton b) { return held(b) ? 1.0f : 0.0f; };
  return {value(GamepadButton::DpadRight) - value(GamepadButton::DpadLeft),
          value(GamepadButton::DpadUp) - value(GamepadButton::DpadDown)};
}

Vec2 DpadOf(const Gamepad& pad) {
  return CrossOf([&](GamepadButton b) { return pad.IsHeld(b); });
}

}  // namespace

InputSystem::InputSystem() {
  // On-screen sticks already send the value they mean.
  virtualGamepad.SetStickDeadZone(DeadZone{0, 1});
  virtualGamepad.SetTriggerDeadZone(DeadZone{0, 1});
}

InputSystem& InputSystem::Main() {
  static InputSystem instance;
  return instance;
}

void InputSystem::SetFocused(bool value) {
  // Only the change from focused to unfocused releases; a repeated false does nothing. Virtual
  // controls stay as they are, because ReleaseAll touches the real devices alone.
  if (focused && !value) ReleaseAll();
  focused = value;
}

void InputSystem::BeginFrame() {
  keyboard.BeginFrame();
  mouse.BeginFrame();
  touchscreen.BeginFrame();
  for (auto& pad : gamepads) pad->BeginFrame();
  virtualKeyboard.BeginFrame();
  virtualMouse.BeginFrame();
  virtualGamepad.BeginFrame();
  // This must follow the BeginFrame calls above, which would otherwise wipe the new edges and
  // motion before anyone read them. Changes apply in the order they were queued, so a press and
  // release queued together both reach the button.
  for (const VirtualChange& change : virtualChanges) ApplyVirtual(change);
  virtualChanges.clear();
  // Virtual fingers go into the real touchscreen, as there is no separate virtual one. A phase
  // other than Began or Ended counts as a move.
  for (const FingerChange& f : fingerChanges) {
    if (f.phase == TouchPhase::Began) touchscreen.FingerDown(f.fingerId, f.position);
    else if (f.phase == TouchPhase::Ended) touchscreen.FingerUp(f.fingerId, f.position);
    else touchscreen.FingerMove(f.fingerId, f.position);
  }
  fingerChanges.clear();
  // Added after virtualKeyboard.BeginFrame has cleared the old text, so typed text lasts one
  // frame.
  virtualKeyboard.AddText(virtualText);
  virtualText.clear();
}

void InputSystem::SetVirtualFinger(std::int64_t fingerId, TouchPhase phase, Vec2 position) {
  fingerChanges.push_back({fingerId, phase, position});
}

void InputSystem::ReleaseAll() {
  keyboard.ReleaseAll();
  mouse.ReleaseAll();
  touchscreen.CancelAll();
  for (auto& pad : gamepads) pad->ReleaseAll();
}

Gamepad& InputSystem::AddGamepad(int id, std::string name) {
  // Keeps ids unique, which FindGamepad relies on. The old pad is destroyed here, so references to
  // it end even though the id lives on.
  RemoveGamepad(id);
  // Each pad has its own allocation, so references to it survive the vector growing or other pads
  // being removed.
  gamepads.push_back(std::make_unique<Gamepad>(id, std::move(name)));
  return *gamepads.back();
}

void InputSystem::RemoveGamepad(int id) {
  std::erase_if(gamepads, [id](const auto& pad) { return pad->GetId() == id; });
}

Gamepad* InputSystem::FindGamepad(int id) {
  for (auto& pad : gamepads)
    if (pad->GetId() == id) return pad.get();
  return nullptr;
}

bool InputSystem::SetVirtualControl(std::string_view path, float value) {
  // A single number travels in x, which is where ApplyVirtual looks for it.
  return QueueVirtual(path, Vec2(value, 0), false);
}

bool InputSystem::SetVirtualControl(std::string_view path, Vec2 value) {
  return QueueVirtual(path, value, true);
}

bool InputSystem::QueueVirtual(std::string_view path, Vec2 value, bool isVector) {
  const auto control = FindControl(path);
  if (!control) return false;
  if (control->device == InputDeviceKind::Mouse && control->index == InputControl::kMousePosition) {
    InputLog.Warn("the virtual mouse has no position to set: " + std::string(path));
    return false;
  }
  // ApplyVirtual cannot tell the two shapes apart later: a lone number would pass for (value, 0),
  // and a 2D value would lose its y.
  if (isVector != (control->type == ControlType::Vector2)) {
    InputLog.Warn(std::string(path) + (isVector ? " takes one number, not a 2D value"
                                                : " takes a 2D value, not one number"));
    return false;
  }
  virtualChanges.push_back({*control, value});
  return true;
}

void InputSystem::ApplyVirtual(const VirtualChange& change) {
  const InputControl& c = change.control;
  // The same 0.5 threshold that ReadButton uses for controls that are not buttons.
  const bool down = change.value.x >= 0.5f;
  switch (c.device) {
    case InputDeviceKind::Keyboard:
      virtualKeyboard.SetKey(SettableKey(static_cast<Key>(c.index)), down);
      return;
    case InputDeviceKind::Mouse:
      if (c.type == ControlType::Button) {
        virtualMouse.SetButton(static_cast<MouseButton>(c.index), down);
      } else {
        // Motion starts from zero because it is added to the frame's total: Left 3 adds (-3, 0),
        // and two such changes in one frame make (-6, 0).
        const Vec2 motion = c.component == Component::Whole
                                ? change.value
                                : WriteComponent(Vec2(0), c.component, change.value.x);
        if (c.index == InputControl::kMouseDelta) virtualMouse.AddDelta(motion);
        else virtualMouse.AddScroll(motion);
      }
      return;
    case InputDeviceKind::Gamepad:
      break;
  }
  if (c.type == ControlType::Button) {
    virtualGamepad.SetButton(static_cast<GamepadButton>(c.index), down);
  } else if (c.index == InputControl::kLeftTrigger || c.index == InputControl::kRightTrigger) {
    virtualGamepad.SetTrigger(TriggerOf(c.index), change.value.x);
  } else if (c.index == InputControl::kDpad) {
    // A change to one part starts from the cross as it stands, so the other axis is kept: with Up
    // held, Right 1 gives (1, 1) and both buttons are down. Changes applied earlier in the same
    // frame are already included.
    const Vec2 v = c.component == Component::Whole
                       ? change.value
                       : WriteComponent(DpadOf(virtualGamepad), c.component, change.value.x);
    // All four buttons are set each time, so a new direction also lets go of the opposite one: x =
    // -1 presses Left and releases Right.
    virtualGamepad.SetButton(GamepadButton::DpadRight, v.x >= 0.5f);
    virtualGamepad.SetButton(GamepadButton::DpadLeft, v.x <= -0.5f);
    virtualGamepad.SetButton(GamepadButton::DpadUp, v.y >= 0.5f);
    virtualGamepad.SetButton(GamepadButton::DpadDown, v.y <= -0.5f);
  } else {
    const GamepadStick stick = StickOf(c.index);
    // As with the cross, a partial change keeps the stick's other axis; a whole one replaces both.
    virtualGamepad.SetStick(stick, c.component == Component::Whole
                                       ? change.value
                                       : WriteComponent(virtualGamepad.GetRawStick(stick),
                                                        c.component, change.value.x));
  }
}

void InputSystem::ResetVirtualDevices() {
  // The queues go too, or the next BeginFrame would press the controls again after the release
  // below.
  virtualChanges.clear();
  fingerChanges.clear();
  virtualText.clear();
  virtualKeyboard.ReleaseAll();
  virtualMouse.ReleaseAll();
  virtualGamepad.ReleaseAll();
}

std::optional<InputControl> InputSystem::FindControl(std::string_view path) const {
  auto control = InputControl::Parse(path);
  // The path is stored only when parsing failed, and emplace reports true only the first time, so
  // a bad path read every frame logs once.
  if (!control && warnedPaths.emplace(path).second)
    InputLog.Warn("no control has the path \"" + std::string(path) + "\"");
  return control;
}

ButtonState InputSystem::ReadButton(const InputControl& control) const {
  // A control that is not a button yields held alone, with no edges: a trigger at 0.6 reads as
  // held, but pressed is not set from it.
  if (control.type != ControlType::Button) {
    ButtonState state;
    state.held = ReadFloat(control) >= 0.5f;
    return state;
  }
  switch (control.device) {
    case InputDeviceKind::Keyboard: return GetKey(static_cast<Key>(control.index));
    case InputDeviceKind::Mouse: return GetMouseButton(static_cast<MouseButton>(control.index));
    case InputDeviceKind::Gamepad:
      return GetGamepadButton(static_cast<GamepadButton>(control.index));
  }
  return {};
}

Vec2 InputSystem::ReadWhole(const InputControl& control) const {
  // ReadButton and ReadFloat lead back here, but only for controls that are not buttons, so the
  // calls cannot loop.
  if (control.type == ControlType::Button) return {ReadButton(control).held ? 1.0f : 0.0f, 0};
  if (control.device == InputDeviceKind::Mouse) {
    switch (control.index) {
      // The position comes from the real mouse alone; QueueVirtual refuses to set a virtual one.
      case InputControl::kMousePosition: return mouse.GetPosition();
      case InputControl::kMouseDelta: return GetMouseDelta();
      default: return GetMouseScroll();
    }
  }
  switch (control.index) {
    case InputControl::kLeftStick:
    case InputControl::kRightStick: return GetGamepadStick(StickOf(control.index));
    case InputControl::kLeftTrigger:
    case InputControl::kRightTrigger: return {GetGamepadTrigger(TriggerOf(control.index)), 0};
    // Each button is merged over the pads first, so Up on one pad and Right on another read as (1,
    // 1).
    default: return CrossOf([this](GamepadButton b) { return GetGamepadButton(b).held; });
  }
}

float InputSystem::ReadFloat(const InputControl& control) const {
  // For a stick at (0.6, 0.8), the whole control reads as its length, 1, and its Right half as
  // 0.6.
  const Vec2 whole = ReadWhole(control);
  if (control.component != Component::Whole) return ReadComponent(whole, control.component);
  return control.type == ControlType::Vector2 ? glm::length(whole) : whole.x;
}

Vec2 InputSystem::ReadVec2(const InputControl& control) const {
  if (control.type == ControlType::Vector2) return ReadWhole(control);
  return {ReadFloat(control), 0};
}

float InputSystem::ReadFloat(std::string_view path) const {
  const auto control = FindControl(path);
  return control ? ReadFloat(*control) : 0.0f;
}

Vec2 InputSystem::ReadVec2(std::string_view path) const {
  const auto control = FindControl(path);
  return control ? ReadVec2(*control) : Vec2(0);
}

ButtonState InputSystem::GetKey(Key key) const {
  // Capture hides virtual keys as well as real ones.
  if (keyboardCaptured) return {};
  return ButtonState::Merge(keyboard.GetKey(key), virtualKeyboard.GetKey(key));
}

ButtonState InputSystem::GetMouseButton(MouseButton button) const {
  return ButtonState::Merge(mouse.GetButton(button), virtualMouse.GetButton(button));
}

ButtonState InputSystem::GetGamepadButton(GamepadButton button) const {
  ButtonState merged = virtualGamepad.GetButton(button);
  for (const auto& pad : gamepads) merged = ButtonState::Merge(merged, pad->GetButton(button));
  return merged;
}

Vec2 InputSystem::GetGamepadStick(GamepadStick stick) const {
  // One stick wins outright and nothing is mixed: (0.6, 0) and (0, 0.8) give (0, 0.8). On equal
  // lengths the virtual stick is kept, then the pad plugged in earlier.
  Vec2 strongest = virtualGamepad.GetStick(stick);
  for (const auto& pad : gamepads) {
    const Vec2 value = pad->GetStick(stick);
    if (glm::length(value) > glm::length(strongest)) strongest = value;
  }
  return strongest;
}

float InputSystem::GetGamepadTrigger(GamepadTrigger trigger) const {
  float strongest = virtualGamepad.GetTrigger(trigger);
  for (const auto& pad : gamepads) strongest = std::max(strongest, pad->GetTrigger(trigger));
  return strongest;
}

Vec2 InputSystem::GetMouseDelta() const { return mouse.GetDelta() + virtualMouse.GetDelta(); }

Vec2 InputSystem::GetMouseScroll() const { return mouse.GetScroll() + virtualMouse.GetScroll(); }

}  // namespace Engine
