/*
 * Builds a labelled strip along its parent's y = 1 edge, then sets its height in Start from the
 * parent's width.
 */
#include "game/ads/TestBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsWidgets.h"

namespace Qub {
namespace {
constexpr float kReferenceWidth = 1920;
}

TestBanner* TestBanner::Create(Engine::Transform* parent) {
  Engine::Image* strip = AdsWidgets::AddPanel("Banner", parent, {0.5f, 1}, {0, 0}, {kReferenceWidth, 100},
                                              Engine::Color(0.95f, 0.75f, 0.1f, 0.95f));
  auto* rect = strip->gameObject()->GetComponent<Engine::RectTransform>();
  // The anchors span the parent's width, so a sizeDelta.x of 0 means full width and replaces the
  // fixed width given to AddPanel. The height of 100 lasts until Start.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 100};
  AdsWidgets::AddLabel(strip->transform(), "Test Banner", 40)->color = Engine::Color(0.1f, 0.1f, 0.1f, 1);
  return strip->gameObject()->AddComponent<TestBanner>();
}

void TestBanner::Start() {
  auto* rect = gameObject()->GetComponent<Engine::RectTransform>();
  const auto* parentRect = rect->transform()->parent()->gameObject()->GetComponent<Engine::RectTransform>();
  const float width = parentRect && parentRect->GetSize().x > 0 ? parentRect->GetSize().x : kReferenceWidth;
  // A parent 1280 wide gives a height of 200; a missing or zero-width one counts as 1920 and gives
  // 300.
  rect->sizeDelta.y = width / 6.4f;
}

}  // namespace Qub
