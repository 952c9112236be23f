/*
 * Darkens the screen while the player sleeps and moves the world to the next day once it is fully
 * dark. The fading timer drives it: showing sets it to 0, Update advances it, and hiding makes it
 * negative, which means off. The button only hides the screen, so waking early leaves the day as
 * it is.
 */
#include "game/ui/WakeUpUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {

WakeUpUI* WakeUpUI::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("WakeUpUI", parent);
  auto* screen = root->gameObject()->AddComponent<WakeUpUI>();
  Engine::Image* shade = UIParts::AddRectangle("Background", root->transform(), {0.5f, 0.5f}, {0, 0}, {4000, 3000},
                                               {0.02f, 0.02f, 0.06f, kRestAlpha});
  // The shade takes the presses that miss the button, so they do not reach the interface behind
  // it.
  shade->raycastTarget = true;
  screen->bgColor = shade;
  const Engine::Handle<WakeUpUI> self(screen);
  const auto wake = UIParts::AddButton("WakeUp", root->transform(), {0.5f, 0}, {0, 160}, {500, 110}, "Wake up");
  wake.button->onClick.AddListener([self] {
    if (WakeUpUI* s = self.Get()) s->WakeUp();
  });
  screen->wakeUpBtn = wake.button;
  screen->SetActive(false);
  return screen;
}

void WakeUpUI::OnShow() { fading = 0; }

void WakeUpUI::OnHide() {
  fading = -1;
  if (Engine::Image* image = bgColor.Get()) image->color.a = kRestAlpha;
}

void WakeUpUI::Update() {
  // Hiding only scales the screen to zero and Update may still run, so this test is what stops the
  // timer.
  if (fading < 0) return;
  // Unscaled time keeps the fade at the same speed when game time is slowed or paused.
  fading += Engine::Time::unscaledDeltaTime();
  const float t = std::min(fading / kFadeSeconds, 1.0f);
  if (Engine::Image* image = bgColor.Get()) image->color.a = kRestAlpha + (1 - kRestAlpha) * t;
  if (t >= 1) ToNextDay();
}

void WakeUpUI::ToNextDay() {
  // Hiding comes first because OnHide switches the timer off; otherwise the next Update would skip
  // another day.
  SetActive(false);
  if (QubWorld* world = QubWorld::Instance())
    if (auto* environment = world->gameObject()->GetComponentInChildren<EnvironmentSystem>()) environment->SetNextDay();
}

void WakeUpUI::WakeUp() { SetActive(false); }

}  // namespace Qub
