/*
 * Keeps a pad's input raw, clamped on the way in, and applies the dead zones only when it is read,
 * so a new dead zone takes effect at once on a stick already held.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <utility>

namespace Engine {

Gamepad::Gamepad(int id_, std::string name_) : id(id_), name(std::move(name_)) {}

void Gamepad::BeginFrame() {
  for (ButtonState& button : buttons) button.BeginFrame();
}

void Gamepad::SetButton(GamepadButton button, bool down) {
  if (button < GamepadButton::Count) buttons[static_cast<int>(button)].Set(down);
}

void Gamepad::SetStick(GamepadStick stick, Vec2 raw) {
  // Clamped per axis, so a corner push (1, 1) keeps its length of about 1.41; the dead zone brings
  // that down to 1 on reading.
  sticks[static_cast<int>(stick)] = glm::clamp(raw, Vec2(-1), Vec2(1));
}

void Gamepad::SetTrigger(GamepadTrigger trigger, float raw) {
  triggers[static_cast<int>(trigger)] = std::clamp(raw, 0.0f, 1.0f);
}

void Gamepad::ReleaseAll() {
  // Going through Set gives each held button a release edge.
  for (ButtonState& button : buttons) button.Set(false);
  sticks.fill(Vec2(0));
  triggers.fill(0);
}

ButtonState Gamepad::GetButton(GamepadButton button) const {
  return button < GamepadButton::Count ? buttons[static_cast<int>(button)] : ButtonState{};
}

Vec2 Gamepad::GetStick(GamepadStick stick) const {
  return stickDeadZone.Apply(sticks[static_cast<int>(stick)]);
}

float Gamepad::GetTrigger(GamepadTrigger trigger) const {
  return triggerDeadZone.Apply(triggers[static_cast<int>(trigger)]);
}

}  // namespace Engine
