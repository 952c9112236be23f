#pragma once
// An on-screen button of the touch controls: it calls no game code, it holds down a virtual
// device control (internalControlPath, for example "<Gamepad>/buttonNorth"), and the input
// actions bound to that control act as if a pad's button were pressed. Each finger presses it
// on its own; it stays down until the finger that pressed it lets go. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Qub {

class QubScreenButton : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
  std::string internalControlPath;

  // Sends the value to the control: 1 pressed, 0 released.
  void SendValue(float value);

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

protected:
  // A button that goes away lets go of its control.
  void OnDisable() override;
};

}  // namespace Qub
