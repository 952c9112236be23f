/*
 * Turns pointer events into values on a virtual input control: down writes 1, up and disabling
 * write 0.
 */
#include "game/ui/QubScreenButton.h"

#include "engine/input/InputSystem.h"

namespace Qub {

// With an empty path nothing is sent.
void QubScreenButton::SendValue(float value) {
  if (!internalControlPath.empty()) Engine::InputSystem::Main().SetVirtualControl(internalControlPath, value);
}

void QubScreenButton::OnPointerDown(const Engine::PointerEvent&) { SendValue(1); }

void QubScreenButton::OnPointerUp(const Engine::PointerEvent&) { SendValue(0); }

void QubScreenButton::OnDisable() { SendValue(0); }

}  // namespace Qub
