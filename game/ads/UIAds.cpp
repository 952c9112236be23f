/*
 * Shows a small corner button while the banner is up and runs the pause that a click starts. Two
 * static events open and close the button from outside. A click hides banner and button, then
 * starts a task that waits and shows both again; waiting holds that task, so a later click can
 * replace it.
 */
#include "game/ads/UIAds.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsWidgets.h"
#include "game/ads/AdsManager.h"

namespace Qub {

UIAds* UIAds::Create(Engine::Transform* parent) {
  Engine::RectTransform* holder = Engine::RectTransform::Create("UIAds", parent);
  holder->Stretch();
  auto* ads = holder->gameObject()->AddComponent<UIAds>();
  ads->button = AdsWidgets::AddButton("HideBanner", holder->transform(), {1, 1}, {-20, -20}, {72, 72}, "X",
                                      Engine::Color(0, 0, 0, 0.6f));
  return ads;
}

void UIAds::Start() {
  CloseBtn();
  if (Engine::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); });
  // The button is a child object, so hiding it leaves this component active.
  activeToken = ActiveBtn.Add([this] { OpenBtn(); });
  nonActiveToken = NonActiveBtn.Add([this] { CloseBtn(); });
}

void UIAds::OnDestroy() {
  // The events are static and outlive this object, while their listeners capture this; they must
  // go first.
  ActiveBtn.Remove(activeToken);
  NonActiveBtn.Remove(nonActiveToken);
}

void UIAds::OpenBtn() {
  if (Engine::Button* b = button.Get(); b && AdsLogic::Setting().preinstalledSp) b->gameObject()->SetActive(true);
}

void UIAds::CloseBtn() {
  if (Engine::Button* b = button.Get()) b->gameObject()->SetActive(false);
}

bool UIAds::IsShown() const {
  const Engine::Button* b = button.Get();
  return b && b->gameObject()->activeSelf();
}

void UIAds::OnClick() {
  if (AdsManager* manager = AdsManager::Instance()) manager->PreinstallShowBanner(false);
  // Hides the button directly as well, so it goes even without a manager.
  CloseBtn();
  // Drops an earlier pause, so its end cannot cut the new one short.
  waiting.Cancel();
  waiting = Engine::Scheduler::Start(ShowAgainLater(), "UIAds.ShowAgainLater", Watch());
}

Engine::Task<void> UIAds::ShowAgainLater() {
  // The length is read once, when the pause starts.
  auto wait = Engine::Delay(AdsLogic::Setting().bannerShowCd);
  co_await wait;
  if (AdsManager* manager = AdsManager::Instance()) manager->PreinstallShowBanner(true);
  OpenBtn();
}

}  // namespace Qub
