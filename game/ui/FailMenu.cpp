/*
 * Builds the death screen and links it to the player's health. Initialize registers an action that
 * passes the current and total health on to the UI, which brings up the screen. The two buttons
 * leave through GameManager: one asks for an ad and shows the answer, the other reloads the scene.
 */
#include "game/ui/FailMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/player/PropertyComponent.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"

namespace Qub {

FailMenu* FailMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("FailMenu", parent);
  auto* menu = root->gameObject()->AddComponent<FailMenu>();
  // Takes the clicks that miss the panel, so nothing behind the screen reacts. It is added before
  // the panel so that it lies beneath it.
  UIParts::AddRectangle("Shade", root->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 3000}, {0.35f, 0.02f, 0.02f, 0.55f})
      ->raycastTarget = true;
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), {1100, 620}, "You died");
  menu->status = MenuLayout::AddText(panel->transform(), 500, {1000, 60}, "", 30);
  const Engine::Handle<FailMenu> self(menu);
  UIParts::AddButton("ReviveAds", panel->transform(), {0.5f, 1}, {0, -170}, {900, 110}, AdsLabel)
      .button->onClick.AddListener([self] {
        GameManager* manager = GameManager::Instance();
        if (manager == nullptr) return;
        // An empty string means the request was accepted; other text is the reason to show.
        const std::string refusal = manager->RetryWithAds();
        if (FailMenu* m = self.Get())
          if (Engine::Text* t = m->status.Get()) t->SetText(refusal.empty() ? "Watching the ad..." : refusal);
      });
  UIParts::AddButton("Revive", panel->transform(), {0.5f, 1}, {0, -320}, {900, 110}, PlainLabel)
      .button->onClick.AddListener([] {
        if (GameManager* manager = GameManager::Instance()) manager->ReloadScene();
      });
  menu->SetActive(false);
  return menu;
}

void FailMenu::Initialize() {
  MenuBase::Initialize();
  Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
  auto* property = player ? player->GetComponent<PropertyComponent>() : nullptr;
  if (property == nullptr) return;
  // The action captures nothing and looks the UI up when it runs, so it holds no pointer that
  // could go stale.
  property->health.RegistBindAction([](int current, int total) {
    if (UI* ui = UI::Instance()) ui->OnGameFail(current, total);
  });
}

}  // namespace Qub
