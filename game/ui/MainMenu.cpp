/*
 * Builds the first menu screen with its three buttons and switches from it to the next screen.
 * Create wires the clicks, and Open does the switching for Play and Settings. Being enabled or
 * disabled also stops or resumes the forced ads.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"

namespace Qub {

MainMenu* MainMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("MainMenu", parent);
  auto* menu = root->gameObject()->AddComponent<MainMenu>();
  MenuLayout::AddText(root->transform(), 150, {1200, 220}, "Qub", 200);
  // The clicks look the menu up through a handle and read fileMenu and settingsMenu only when
  // pressed, so both can be set after Create returns.
  const Engine::Handle<MainMenu> self(menu);
  const struct {
    const char* label;
    std::function<void()> click;
  } buttons[] = {
      {"Play", [self] { if (MainMenu* m = self.Get()) m->Open(m->fileMenu.Get()); }},
      {"Settings", [self] { if (MainMenu* m = self.Get()) m->Open(m->settingsMenu.Get()); }},
      {"Quit", [] { Engine::Application::Quit(0); }},
  };
  // The buttons sit at -60, -190 and -320 from the centre: 100 high with gaps of 30.
  float y = -60;
  for (const auto& each : buttons) {
    UIParts::AddButton(each.label, root->transform(), {0.5f, 0.5f}, {0, y}, {560, 100}, each.label)
        .button->onClick.AddListener(each.click);
    y -= 130;
  }
  return menu;
}

void MainMenu::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->StopForceInterstitial();
}

void MainMenu::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowForceInterstitial();
}

void MainMenu::ReloadScene() {
  Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex());
}

void MainMenu::Open(UIBase* next) {
  // Tested before hiding, or a missing target would leave no screen at all.
  if (next == nullptr) return;
  SetActive(false);
  next->SetActive(true);
}

}  // namespace Qub
