#include "engine/input/InputActionSystem.h"

#include <algorithm>
#include <vector>

#include "engine/input/InputAction.h"

namespace Engine {

namespace {

// Never destroyed: actions of process-wide assets leave it during static destruction.
std::vector<InputAction*>& Enabled() {
  static auto& actions = *new std::vector<InputAction*>();
  return actions;
}

}  // namespace

void InputActionSystem::Update(const InputSystem& input) {
  // A copy: notifications may enable, disable or destroy actions.
  const std::vector<InputAction*> running = Enabled();
  for (InputAction* action : running)
    if (std::find(Enabled().begin(), Enabled().end(), action) != Enabled().end()) action->Update(input);
}

void InputActionSystem::Register(InputAction* action) {
  auto& actions = Enabled();
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void InputActionSystem::Unregister(InputAction* action) { std::erase(Enabled(), action); }

}  // namespace Engine
