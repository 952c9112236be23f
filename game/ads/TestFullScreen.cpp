/*
 * Builds a full-screen cover with its labels and buttons, counts an ad's seconds down and reports
 * when the cover goes. Create wires the whole screen before it returns; from then on Update lowers
 * secondsLeft each frame and redraws the label. Closing does not depend on the countdown. Both the
 * close button and an outside destroy end in OnDestroy, which fires onClosed.
 */
#include "game/ads/TestFullScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsWidgets.h"

namespace Qub {

TestFullScreen* TestFullScreen::Create(Engine::Transform* parent, std::string hintText, bool rewardButton,
                                       float seconds) {
  Engine::Image* cover = AdsWidgets::AddCover("FullScreen", parent, Engine::Color(0.05f, 0.06f, 0.1f, 0.96f), true);
  Engine::Transform* root = cover->transform();
  auto* screen = cover->gameObject()->AddComponent<TestFullScreen>();
  Engine::Image* hintBox = AdsWidgets::AddPanel("Hint", root, {0.5f, 0.5f}, {0, 120}, {1400, 200}, Engine::Color(0, 0, 0, 0));
  screen->hint = AdsWidgets::AddLabel(hintBox->transform(), std::move(hintText), 72);
  Engine::Image* countBox = AdsWidgets::AddPanel("Countdown", root, {0, 1}, {40, -40}, {420, 90}, Engine::Color(0, 0, 0, 0.5f));
  screen->countdown = AdsWidgets::AddLabel(countBox->transform(), "", 44);
  screen->close = AdsWidgets::AddButton("Close", root, {1, 1}, {-40, -40}, {110, 110}, "X", Engine::Color(0.75f, 0.2f, 0.2f, 1));
  if (rewardButton)
    screen->reward = AdsWidgets::AddButton("Reward", root, {0.5f, 0.5f}, {0, -160}, {520, 130}, "Get Reward",
                                           Engine::Color(0.2f, 0.7f, 0.3f, 1));
  // The raw pointer is enough here, since the button sits under the screen's own root.
  screen->close->onClick.AddListener([screen] { screen->Close(); });
  screen->secondsLeft = seconds;
  // The label was created empty, so it is filled here rather than on the first Update.
  screen->ShowCountdown();
  return screen;
}

void TestFullScreen::Close() { Engine::Destroy(gameObject()); }

void TestFullScreen::Update() {
  // The frame that reached 0 has already written the final text.
  if (secondsLeft <= 0) return;
  secondsLeft = std::max(0.0f, secondsLeft - Engine::Time::unscaledDeltaTime());
  ShowCountdown();
}

void TestFullScreen::ShowCountdown() {
  // Rounds up: 4.2 seconds left reads 5, and "Ad complete" needs exactly 0, which the clamp in
  // Update provides.
  if (Engine::Text* t = countdown.Get())
    t->SetText(secondsLeft > 0 ? fmt::format("Ad ends in {} s", static_cast<int>(std::ceil(secondsLeft))) : "Ad complete");
}

void TestFullScreen::OnDestroy() {
  // onClosed is emptied before the call, so a callback that leads back here finds nothing to run
  // again.
  if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

}  // namespace Qub
