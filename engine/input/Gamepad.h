#pragma once
// The state of one gamepad: two sticks, two triggers and the buttons, the face buttons named by
// where they sit (south, east, west, north) rather than by their printed letters. Stick and
// trigger values are set raw (sticks in -1..1 with y up, triggers in 0..1) and read with the
// dead zone applied. It knows nothing of SDL: the event pump (or a test) sets it. Main thread.

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"
#include "engine/input/DeadZone.h"

namespace Engine {

enum class GamepadButton {
  South, East, West, North,
  LeftShoulder, RightShoulder, Select, Start, LeftStickPress, RightStickPress,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};
enum class GamepadStick { Left, Right };
enum class GamepadTrigger { Left, Right };

class Gamepad {
public:
  // id: the platform's number for the device (stable while it stays plugged in).
  explicit Gamepad(int id = -1, std::string name = {});

  int GetId() const { return id; }
  const std::string& GetName() const { return name; }

  // Forgets the button edges; called once per frame before new events.
  void BeginFrame();

  void SetButton(GamepadButton button, bool down);
  void SetStick(GamepadStick stick, Vec2 raw);
  void SetTrigger(GamepadTrigger trigger, float raw);
  // Releases every button and centres the sticks and triggers (unplugged, focus lost).
  void ReleaseAll();

  ButtonState GetButton(GamepadButton button) const;
  bool IsHeld(GamepadButton button) const { return GetButton(button).held; }
  bool WasPressedThisFrame(GamepadButton button) const { return GetButton(button).pressed; }
  bool WasReleasedThisFrame(GamepadButton button) const { return GetButton(button).released; }
  // The stick with its dead zone applied: length 0..1.
  Vec2 GetStick(GamepadStick stick) const;
  Vec2 GetRawStick(GamepadStick stick) const { return sticks[static_cast<int>(stick)]; }
  // The trigger with its dead zone applied: 0..1.
  float GetTrigger(GamepadTrigger trigger) const;

  void SetStickDeadZone(DeadZone zone) { stickDeadZone = zone; }
  void SetTriggerDeadZone(DeadZone zone) { triggerDeadZone = zone; }

private:
  int id;
  std::string name;
  std::array<ButtonState, static_cast<int>(GamepadButton::Count)> buttons{};
  std::array<Vec2, 2> sticks{Vec2(0), Vec2(0)};
  std::array<float, 2> triggers{0, 0};
  DeadZone stickDeadZone;
  DeadZone triggerDeadZone{0.05f, 1.0f};
};

}  // namespace Engine
