#pragma once
// The process-wide list of enabled input actions and their once-a-frame evaluation. An action
// joins the list when it is enabled and leaves it when it is disabled or destroyed. The frame
// loop's owner calls Update right after the event pump has filled the devices (and after
// InputSystem::BeginFrame in headless runs), before any component's Update, so every
// notification of a frame arrives before Update and every reader sees the same state. A focus
// loss releases the real devices in the pump, and the Update after it cancels what they held.
// Main thread only.

namespace Engine {

class InputAction;
class InputSystem;

class InputActionSystem {
public:
  // Evaluates every enabled action once, in the order they were enabled, reading input. An
  // action enabled by a notification first runs at the next Update; one disabled by it does
  // not run again.
  static void Update(const InputSystem& input);

  // Used by InputAction::Enable, Disable and its destructor.
  static void Register(InputAction* action);
  static void Unregister(InputAction* action);
};

}  // namespace Engine
