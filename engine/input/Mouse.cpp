/*
 * Holds the mouse state, where motion and button edges last one frame while the position stays;
 * MouseButton::Count or beyond is ignored when set and reads as an empty state.
 */
#include "engine/input/Mouse.h"

namespace Engine {

void Mouse::BeginFrame() {
  delta = {0, 0};
  scroll = {0, 0};
  for (ButtonState& button : buttons) button.BeginFrame();
}

void Mouse::SetButton(MouseButton button, bool down) {
  if (button < MouseButton::Count) buttons[static_cast<int>(button)].Set(down);
}

void Mouse::ReleaseAll() {
  for (ButtonState& button : buttons) button.Set(false);
}

ButtonState Mouse::GetButton(MouseButton button) const {
  return button < MouseButton::Count ? buttons[static_cast<int>(button)] : ButtonState{};
}

}  // namespace Engine
