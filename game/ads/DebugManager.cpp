/*
 * Hosts the test and simulated ads on a canvas and draws the debug panel and frame counter through
 * ImGui. Update refreshes the timer texts that DrawOverlay prints, and a pressed overlay button
 * runs its action straight from the draw call. Full-screen ads all pass through OpenFullScreen,
 * which allows one at a time. The banner and the screen are held by handles and looked up on each
 * use, since their objects can go away on their own.
 */
#include "game/ads/DebugManager.h"

#include <fmt/format.h>
#include <imgui.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/TestBanner.h"
#include "game/ads/TestFullScreen.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace Qub {
namespace {

// Over every other canvas: an ad covers the game and its menus.
constexpr int kSortingOrder = 1000;
// How long a test ad lasts.
constexpr float kTestAdSeconds = 5;
// How long the text of the panel's rewarded-ad button keeps kRewardColor after a test reward was
// paid.
constexpr float kRewardFlashSeconds = 4;
const Engine::Color kRewardColor(1, 0.92156863f, 0.015686275f, 1);

}  // namespace

void DebugManager::Awake() {
  if (instance && instance != this) {
    Engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  // A canvas already on the object is kept along with its own sorting order.
  if (!gameObject()->GetComponent<Engine::Canvas>()) gameObject()->AddComponent<Engine::Canvas>()->SetSortingOrder(kSortingOrder);
  counter.Start(Engine::Time::unscaledTime());
}

void DebugManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the pointer to the
  // live one.
  if (instance == this) instance = nullptr;
}

void DebugManager::Update() {
  counter.Sample(Engine::Time::unscaledTime());
  interTimeText = fmt::format("{:.1f}", AdsLogic::InterstitialTimer());
  forceTimeText = fmt::format("{:.1f}", ForceInterstitialHelper::Timer());
  // Once the time is used up this test fails, so white is restored once and not every frame.
  if (rewardFlashLeft > 0) {
    rewardFlashLeft -= Engine::Time::deltaTime();
    if (rewardFlashLeft <= 0) rewardColor = Engine::Color(1, 1, 1, 1);
  }
}

// ---- Test ads

bool DebugManager::HasBanner() const { return _banner.Get() != nullptr; }

TestFullScreen* DebugManager::FullScreen() const { return _fullScreen.Get(); }

void DebugManager::ShowTestBanner(bool show) {
  if (!show) {
    if (TestBanner* banner = _banner.Get()) Engine::Destroy(banner->gameObject());
    // Dropped at once, so a show request later in the same frame creates a new banner and does not
    // find the one being destroyed.
    _banner = nullptr;
    return;
  }
  if (!_banner.Get()) _banner = TestBanner::Create(transform());
}

TestFullScreen* DebugManager::OpenFullScreen(const std::string& hint, bool rewardButton, float seconds) {
  // Null tells the caller that another ad still covers the screen, so a caller that hooks up a
  // button or a callback has to test the result.
  if (_fullScreen.Get()) return nullptr;
  TestFullScreen* screen = TestFullScreen::Create(transform(), hint, rewardButton, seconds);
  _fullScreen = screen;
  return screen;
}

void DebugManager::ShowTestInterstitial() { OpenFullScreen("This is a test Interstitial", false, kTestAdSeconds); }

void DebugManager::ShowTestAppOpen() { OpenFullScreen("This is a test AppOpen", false, kTestAdSeconds); }

void DebugManager::ShowTestReward() {
  TestFullScreen* screen = OpenFullScreen("This is a test Reward", true, kTestAdSeconds);
  if (!screen) return;
  Engine::Button* button = screen->reward.Get();
  // One reward per screen: a second press would find no pending reward anyway.
  button->onClick.AddListener([button] {
    button->SetInteractable(false);
    AdsLogic::SendReward();
  });
}

void DebugManager::ShowNetworkAd(const std::string& kind, float seconds, std::function<void()> dismiss) {
  TestFullScreen* screen = OpenFullScreen(fmt::format("Simulated {} ad", kind), false, seconds);
  // With another screen open nothing is attached, so the ad already showing keeps its own
  // callback.
  if (screen) screen->onClosed = std::move(dismiss);
}

void DebugManager::CloseFullScreen() {
  TestFullScreen* screen = _fullScreen.Get();
  if (!screen) return;
  // Cleared before the destroy, so a removal ordered through removeAd is not reported back as a
  // dismissal by the player.
  screen->onClosed = nullptr;
  Engine::Destroy(screen->gameObject());
}

// ---- Panel

void DebugManager::OnClickDebugPanel() {
  if (panelShown) {
    panelShown = false;
    return;
  }
  // The limits and the provider are read only when the panel opens. A remote value or a new level
  // that changes the gap therefore appears after closing and reopening, while the timers refresh
  // each frame.
  forceCdText = std::to_string(AdsLogic::Setting().forceAdsCd);
  interCdText = std::to_string(AdsLogic::InterstitialCd());
  if (AdsManager* manager = AdsManager::Instance()) {
    switch (manager->platform) {
      case AdsPlatform::Max: AdsProvider = "MAX"; break;
      case AdsPlatform::TopOn: AdsProvider = "TopOn"; break;
      case AdsPlatform::Admob: AdsProvider = "Admob"; break;
      case AdsPlatform::IronSource: AdsProvider = "IronSource"; break;
      case AdsPlatform::Bees: break;
    }
  }
  panelShown = true;
}

void DebugManager::OnClickFps() { fpsShown = !fpsShown; }

void DebugManager::ShowReward() {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) return;
  // A handle is captured in place of this because the ad can outlast the debug manager; the reward
  // then changes nothing here.
  Engine::Handle<DebugManager> self = this;
  manager->ShowReward(AdsRewardType::Test, [self] {
    if (DebugManager* debug = self.Get()) {
      debug->rewardColor = kRewardColor;
      debug->rewardFlashLeft = kRewardFlashSeconds;
    }
  });
}

void DebugManager::Test() { ForceInterstitialHelper::StartCountDown(); }

void DebugManager::TestInterstitial() {
  if (AdsManager* manager = AdsManager::Instance()) manager->ShowInterstitial();
  // Stopped after the request, because a passed InterstitialCheck restarts the forced countdown's
  // timer.
  ForceInterstitialHelper::StopCountDown();
}

void DebugManager::AddLevel() {
  // Counts from the stored level, which SetCurrentLevel updates: with 4 stored, one press shows
  // Level5 and the next Level6. The call is static, so this works without a live manager.
  const int n = Lumo::PlayerPrefsHelp::GetInt("AdCurrentLevel", 0) + 1;
  level = fmt::format("Level{}", n);
  AdsManager::SetCurrentLevel(n);
}

// ---- Overlay

void DebugManager::DrawOverlay() {
  // These windows must be issued inside a running ImGui frame, and each Begin needs its End
  // whatever Begin returns.
  constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
  if (toggleAllowed) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    // ImGui does not display what follows "##" and uses it only to identify the window.
    ImGui::Begin("##DebugToggle", nullptr, kFixed | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove);
    if (ImGui::Button(panelShown ? "Close debug" : "Debug")) OnClickDebugPanel();
    ImGui::End();
  }
  if (panelShown) {
    // Placed just once and not saved, so the panel can be dragged during a run and starts here
    // again in the next.
    ImGui::SetNextWindowPos(ImVec2(8, 48), ImGuiCond_FirstUseEver);
    ImGui::Begin("Ads debug", nullptr, kFixed);
    ImGui::Text("Provider: %s", AdsProvider.c_str());
    ImGui::Text("Interstitial timer: %s / gap %s s", interTimeText.c_str(), interCdText.c_str());
    ImGui::Text("Forced countdown: %s / period %s s", forceTimeText.c_str(), forceCdText.c_str());
    ImGui::Separator();
    // The push and the pop enclose one button, so only its text takes the flash colour; leaving
    // out the pop would unbalance ImGui's style stack.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(rewardColor.r, rewardColor.g, rewardColor.b, rewardColor.a));
    if (ImGui::Button("Rewarded ad")) ShowReward();
    ImGui::PopStyleColor();
    ImGui::SameLine();
    if (ImGui::Button("Interstitial")) TestInterstitial();
    ImGui::SameLine();
    if (ImGui::Button("Forced countdown")) Test();
    if (ImGui::Button("Add level")) AddLevel();
    ImGui::SameLine();
    ImGui::TextUnformatted(level.c_str());
    if (ImGui::Button(fpsShown ? "Hide FPS" : "Show FPS")) OnClickFps();
    ImGui::End();
  }
  if (fpsShown) {
    // Set each frame so that the counter follows the right edge when the window is resized: at a
    // width of 1920 it sits at x 1780. It takes no input, so clicks pass through to what lies
    // below.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 140, 8), ImGuiCond_Always);
    ImGui::Begin("##FPS", nullptr, kFixed | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoInputs);
    ImGui::TextUnformatted(counter.Text().c_str());
    ImGui::End();
  }
}

}  // namespace Qub
