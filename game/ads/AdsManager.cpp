/*
 * Ties one ads SDK and the ads logic to the engine's frame, scene and focus events. Awake builds
 * the SDK, Start waits for a scene load, Update turns focus changes into pauses and steps the
 * timers, and OnDestroy takes everything down. A request that depends on a condition or a pending
 * reward stores it in AdsLogic before calling the SDK. A duplicate component never becomes the
 * instance, and its later lifecycle calls return early so the shared state stays untouched.
 */
#include "game/ads/AdsManager.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/ads/AdmobAdsSdk.h"
#include "game/ads/AdsInfoBase.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/DebugManager.h"
#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/TestAdsSdk.h"
#include "game/ads/ThreadedCallback.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace Qub {

void AdsManager::Awake() {
  if (instance && instance != this) {
    Engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (!transform()->parent()) Engine::SceneManager::DontDestroyOnLoad(gameObject());
  const AdsInfoSetting& setting = AdsInfoBase::Setting();
  // The logic is reset and old queued callbacks are dropped before an SDK exists, so nothing the
  // new SDK queues is thrown away.
  AdsLogic::OnInit(setting);
  ThreadedCallback::Clear();
  if (platform == AdsPlatform::Admob) {
    network = std::make_shared<SimulatedAdNetwork>(networkOptions);
    const AdRequestOptions request{Lumo::PlayerPrefsHelp::GetInt("Consent", 0) == 1};
    auto admob = std::make_shared<AdmobAdsSdk>(setting, network, request);
    const float seconds = static_cast<float>(networkOptions.watchSeconds);
    // The debug manager is looked up at each call instead of being captured, so these hooks do
    // nothing while none lives. The duration is copied, and later changes to networkOptions do not
    // reach it.
    admob->presentAd = [seconds](std::string_view kind, std::function<void()> dismiss) {
      if (DebugManager* debug = DebugManager::Instance()) debug->ShowNetworkAd(std::string(kind), seconds, std::move(dismiss));
    };
    admob->removeAd = [] {
      if (DebugManager* debug = DebugManager::Instance()) debug->CloseFullScreen();
    };
    sdk = admob;
  }
  // Every platform but Admob ends up here, so the live instance has an SDK from Awake on and the
  // forwarding methods below call it without a null check.
  if (!sdk) sdk = std::make_shared<TestAdsSdk>();
  sdk->OnInit();
}

void AdsManager::Start() {
  if (instance != this) return;
  // The handler captures this, so the subscription must not outlive the component; OnDestroy
  // removes it if no scene load has done so.
  sceneLoadedToken = Engine::SceneManager::SubscribeSceneLoaded([this](Engine::Scene&) { OnFirstSceneLoad(); });
}

void AdsManager::OnDestroy() {
  if (instance != this) return;
  // Only a token above 0 is a live subscription; -1 was never subscribed and 0 is already removed.
  if (sceneLoadedToken > 0) Engine::SceneManager::UnsubscribeSceneLoaded(sceneLoadedToken);
  // The process ends without a pause on a desktop; the play time would be lost.
  AdsLogic::GameTimeSaver();
  // The SDK first: the network's thread stops before what its callbacks reach goes.
  sdk.reset();
  network.reset();
  // Cleared after the SDK is gone, so nothing it queued while stopping is left to run.
  ThreadedCallback::Clear();
  instance = nullptr;
}

void AdsManager::Update() {
  if (instance != this) return;
  // A desktop window losing the focus is this platform's application pause.
  const bool focused = Engine::InputSystem::Main().IsFocused();
  // Only a change of focus counts, so losing it gives one pause and not one per frame. wasFocused
  // starts true, so a window that opens without the focus is paused in its first frame.
  if (focused != wasFocused) {
    wasFocused = focused;
    OnApplicationPause(!focused);
  }
  AdsLogic::OnUpdate(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
  ForceInterstitialHelper::Tick(Engine::Time::deltaTime());
}

void AdsManager::OnFirstSceneLoad() {
  AdsLogic::ExperienceProtection(false);
  ShowBanner(true);
  // The handler removes itself after one load. The 0 left in the token is what FirstSceneLoaded
  // reports.
  Engine::SceneManager::UnsubscribeSceneLoaded(sceneLoadedToken);
  sceneLoadedToken = 0;
}

void AdsManager::ShowBanner(bool show) {
  // Hiding uses the same SDK call as showing; only the stored condition differs, so it has to be
  // set first.
  AdsLogic::SetNormalBannerCondition(show);
  sdk->ShowBanner();
}

void AdsManager::PreinstallShowBanner(bool show) {
  AdsLogic::SetPreinstallBannerCondition(show);
  sdk->ShowBanner();
}

void AdsManager::ShowAppOpen() { sdk->ShowAppOpen(true); }

void AdsManager::ShowReward(AdsRewardType type, std::function<void()> callback, bool /*useTicket*/) {
  // Pending first: a network may grant the reward before ShowReward returns.
  AdsLogic::SetReward(std::move(callback), type);
  sdk->ShowReward();
}

void AdsManager::ShowInterstitial() { sdk->ShowInterstitial(); }

bool AdsManager::RewardAdsIsReady() { return sdk->RewardAdsReady(); }

void AdsManager::SetCurrentLevel(int level) { AdsLogic::SetCurrentLevel(level); }

void AdsManager::ShowForceInterstitial() { ForceInterstitialHelper::StartCountDown(); }

void AdsManager::StopForceInterstitial() { ForceInterstitialHelper::StopCountDown(); }

void AdsManager::OnApplicationPause(bool paused) {
  sdk->PauseState(paused);
  // The SDK hears of both pause and resume, while the steps below belong to a pause alone.
  if (!paused) return;
  AdsLogic::GameTimeSaver();
  AdsLogic::ExperienceProtection(true);
  ShowAppOpen();
}

void AdsManager::OnRemoteConfigsUpdate(const std::map<std::string, std::string>& remote) {
  // The values go into the copy that AdsLogic holds, so its gates use them at the next check. The
  // setting kept by AdsInfoBase does not change.
  AdsInfoSetting& s = AdsLogic::MutableSetting();
  const std::pair<const char*, int*> keys[] = {
      {"INTER_ADS", &s.interstitialAdsCd},         {"BANNER_ADS", &s.bannerShowCd},
      {"FRESHMAN_INTER", &s.freshmanInterAdsCd},   {"INTER_START", &s.interstitialAdsStartLevel},
      {"BANNER_START", &s.bannerAdsStartLevel},    {"APPOPEN_START", &s.appOpenAdsStartLevel},
      {"INTER_SECOND", &s.interstitialAdsSecondLevel}};
  for (const auto& [key, field] : keys) {
    const auto it = remote.find(key);
    if (it == remote.end()) continue;
    const std::string& text = it->second;
    int value = 0;
    // Parsing stops at the first character that is not part of the number, so the end is checked
    // as well: "45" is stored, while "45s" reads 45, stops early and is refused. A number too
    // large for an int comes back as an error and is refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
      Lumo::Utilities::Warn(fmt::format("remote config {} = \"{}\" is not a whole number; {} kept", key, text, *field));
      continue;
    }
    *field = value;
  }
}

}  // namespace Qub
