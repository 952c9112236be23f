#include "game/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/player/QubInput.h"
#include "game/tables/Utility.h"

namespace Qub {

void UI::Initialize() {
  uis.clear();
  for (UIBase* screen : gameObject()->GetComponentsInChildren<UIBase>()) uis.emplace_back(screen);
  for (const auto& screen : uis)
    if (UIBase* s = screen.Get()) s->Initialize();
}

void UI::UpdateUI() {
  inUI = false;
  for (const auto& screen : uis)
    if (const UIBase* s = screen.Get(); s && s->IsMenu() && s->Active()) inUI = true;
  Engine::InputSystem& input = Engine::InputSystem::Main();
  const bool free = inUI || Utility::Input().Player().Cursor().IsPressed() || !input.IsFocused();
  Engine::Mouse& mouse = input.GetMouse();
  mouse.SetCursorVisible(free);
  mouse.SetRelativeMode(!free);
  mouse.SetCursorLocked(!free);
}

}  // namespace Qub
