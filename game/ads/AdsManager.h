#pragma once
// The one scene component that owns the ads SDK and forwards the game's requests to it. Made in
// the boot scene once consent is settled and kept for the process (the first one made is
// Instance; a later one destroys its object). Its platform picks the SDK: Admob runs AdmobAdsSdk
// over the simulated ad network (personalised only with "Consent" 1), every other platform the
// test SDK. Each frame it steps the ads logic. Main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdsPlatform.h"
#include "game/ads/AdsRewardType.h"
#include "game/ads/SimulatedAdNetwork.h"

namespace Qub {

class IAdsSDK;

class AdsManager : public Engine::Component {
public:
  static AdsManager* Instance() { return instance; }

  // Set before the component wakes.
  AdsPlatform platform = AdsPlatform::Admob;
  SimulatedAdNetwork::Options networkOptions;

  void ShowBanner(bool show);
  void PreinstallShowBanner(bool show);
  void ShowAppOpen();
  // Sets the pending reward, then asks the SDK for a rewarded ad; callback runs on the main
  // thread when the reward is granted (never, when no ad is ready).
  void ShowReward(AdsRewardType type, std::function<void()> callback, bool useTicket = false);
  void ShowInterstitial();
  bool RewardAdsIsReady();
  static void SetCurrentLevel(int level);
  void ShowForceInterstitial();
  void StopForceInterstitial();
  // The application was paused (true) or resumed; on a desktop, the window lost or regained
  // the focus (seen each frame).
  void OnApplicationPause(bool paused);
  // The analytics service's remote values: each known key whose value is a whole number
  // replaces its limit; a missing key keeps the limit, and a bad value is logged and skipped
  // without stopping the other keys.
  void OnRemoteConfigsUpdate(const std::map<std::string, std::string>& remote);

  IAdsSDK* Sdk() const { return sdk.get(); }
  // The simulated network behind the Admob SDK; null for the test SDK.
  SimulatedAdNetwork* Network() const { return network.get(); }
  bool FirstSceneLoaded() const { return sceneLoadedToken == 0; }

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void OnFirstSceneLoad();

  static inline AdsManager* instance = nullptr;
  std::shared_ptr<SimulatedAdNetwork> network;
  std::shared_ptr<IAdsSDK> sdk;
  int sceneLoadedToken = -1;  // -1: not subscribed yet; 0: done
  bool wasFocused = true;
};

}  // namespace Qub
