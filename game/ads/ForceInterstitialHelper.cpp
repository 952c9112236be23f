/*
 * Counts down to a forced interstitial and draws the last seconds on an overlay. The countdown is
 * static state that Tick lowers while it is enabled, so it runs with or without a component. The
 * component registered as live only draws, through the handles that Create fills in. At zero the
 * request goes to the AdsManager.
 */
#include "game/ads/ForceInterstitialHelper.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsManager.h"

namespace Qub {
namespace {
constexpr float kOverlaySeconds = 5;
}  // namespace

ForceInterstitialHelper* ForceInterstitialHelper::Create(Engine::GameObject* parent) {
  auto* helper = parent->AddComponent<ForceInterstitialHelper>();
  Engine::RectTransform* ring = Engine::RectTransform::Create("ForceCountDown", parent->transform());
  ring->Place({0.5f, 0.5f}, {0, 0}, {180, 180});
  ring->pivot = {0.5f, 0.5f};
  auto* back = ring->gameObject()->AddComponent<Engine::Image>();
  back->color = Engine::Color(0, 0, 0, 0.55f);
  back->raycastTarget = false;
  Engine::RectTransform* fillRect = Engine::RectTransform::Create("Fill", ring->transform());
  fillRect->Stretch(Engine::Vec4(10));
  auto* fillImage = fillRect->gameObject()->AddComponent<Engine::Image>();
  fillImage->color = Engine::Color(1, 0.8f, 0.2f, 0.9f);
  fillImage->type = Engine::ImageType::Filled;
  fillImage->fillMethod = Engine::FillMethod::Radial360;
  fillImage->raycastTarget = false;
  Engine::RectTransform* textRect = Engine::RectTransform::Create("Text", ring->transform());
  textRect->Stretch();
  auto* label = textRect->gameObject()->AddComponent<Engine::Text>();
  label->SetFontSize(72);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  helper->overlay = ring->gameObject();
  helper->fill = fillImage;
  helper->text = label;
  ring->gameObject()->SetActive(false);
  return helper;
}

void ForceInterstitialHelper::StartCountDown() {
  _enabled = true;
  _timer = static_cast<float>(AdsLogic::Setting().forceAdsCd);
}

// Leaves the timer where it stood; StartCountDown loads a fresh value.
void ForceInterstitialHelper::StopCountDown() {
  _enabled = false;
  if (live) live->ShowOverlay(false, _timer);
}

void ForceInterstitialHelper::Tick(float deltaTime) {
  if (!_enabled) return;
  _timer -= deltaTime;
  if (_timer <= kOverlaySeconds && live) live->ShowOverlay(true, _timer);
  if (_timer <= 0) {
    // The call above has just shown the overlay for this same frame, so it is hidden again before
    // the ad is requested.
    if (live) live->ShowOverlay(false, _timer);
    if (AdsManager* manager = AdsManager::Instance()) manager->ShowInterstitial();
  }
}

void ForceInterstitialHelper::Awake() {
  // The first helper keeps the role: a second one neither takes it over here nor clears it in
  // OnDestroy.
  if (!live) live = this;
}

void ForceInterstitialHelper::OnDestroy() {
  if (live == this) live = nullptr;
}

void ForceInterstitialHelper::ShowOverlay(bool show, float timer) {
  Engine::GameObject* o = overlay.Get();
  if (!o) return;
  if (o->activeSelf() != show) o->SetActive(show);
  if (!show) return;
  // The fill grows as the time shrinks: 5 s left gives 0, 3 s gives 0.4, 0 s gives 1. The cap
  // covers a timer that went below zero.
  if (Engine::Image* f = fill.Get()) f->SetFillAmount(std::min((kOverlaySeconds - timer) / kOverlaySeconds, 1.0f));
  // Rounds to the nearest second, so 4.6 reads 5 and 0.4 reads 0.
  if (Engine::Text* t = text.Get()) t->SetText(fmt::format("{:.0f}", timer));
}

}  // namespace Qub
