/*
 * Keeps the list of screens and runs the per-frame menu and pointer logic over it. Initialize must
 * come first, since the menu checks, the closing loop and the fail switch see only registered
 * screens. The menus to open are reached through their own handles, and an empty handle opens
 * nothing.
 */
#include "game/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/player/QubInput.h"
#include "game/tables/Utility.h"
#include "game/ui/MenuBase.h"
#include "game/ui/PanelBase.h"

namespace Qub {
namespace {

void ShowScreen(const Engine::Handle<UIBase>& screen) {
  if (UIBase* s = screen.Get()) s->SetActive(true);
}

}  // namespace

void UI::Initialize() {
  uis.clear();
  for (UIBase* screen : gameObject()->GetComponentsInChildren<UIBase>())
    if (dynamic_cast<PanelBase*>(screen) == nullptr) uis.emplace_back(screen);
  // A second pass, so that every screen is already registered when the first one initialises and
  // may look up another.
  for (const auto& screen : uis)
    if (UIBase* s = screen.Get()) s->Initialize();
  if (UIBase* loading = loadingScreen.Get()) loading->Initialize();
}

bool UI::AnyMenuShown() const {
  for (const auto& screen : uis)
    if (const UIBase* s = screen.Get(); s && s->Active() && dynamic_cast<const MenuBase*>(s)) return true;
  return false;
}

void UI::UpdateUI() {
  Engine::InputSystem& input = Engine::InputSystem::Main();
  QubInput& actions = Utility::Input();
  if (AnyMenuShown()) {
    if (input.GetKey(Engine::Key::Escape).pressed || input.GetGamepadButton(Engine::GamepadButton::East).pressed)
      for (const auto& screen : uis)
        if (auto* menu = dynamic_cast<MenuBase*>(screen.Get()); menu && menu->CanClose()) menu->SetActive(false);
  } else if (actions.Player().Bag().WasPressedThisFrame()) {
    ShowScreen(bagMenu);
  } else if (actions.Player().Pause().WasPressedThisFrame()) {
    ShowScreen(pauseMenu);
  }

  // Asked again because the branches above may have just opened or closed a menu; the pointer then
  // follows in the same frame.
  inUI = AnyMenuShown();
  const bool free = inUI || actions.Player().Cursor().IsPressed() || !input.IsFocused();
  Engine::Mouse& mouse = input.GetMouse();
  mouse.SetCursorVisible(free);
  mouse.SetRelativeMode(!free);
  mouse.SetCursorLocked(!free);
}

void UI::OnGameFail(int cur, int /*total*/) {
  if (cur > 0) return;
  for (const auto& screen : uis)
    if (UIBase* s = screen.Get()) s->SetActive(false);
  // Shown last, since the fail menu may itself be among the screens just hidden.
  ShowScreen(failMenu);
}

}  // namespace Qub
