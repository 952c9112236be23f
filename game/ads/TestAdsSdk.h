#pragma once
// The ads SDK of every platform without one: it shows the debug manager's test ads (a banner
// strip, full-screen test screens) under the same gates as the real SDK, and always has a
// rewarded ad ready; the test reward screen's button grants the pending reward. Main thread.

#include "game/ads/IAdsSDK.h"

namespace Qub {

class TestAdsSdk final : public IAdsSDK {
public:
  void OnInit() override {}
  void ShowAppOpen(bool forceShow) override;
  void ShowBanner() override;
  void ShowReward() override;
  void ShowInterstitial() override;
  bool RewardAdsReady() override { return true; }
  void PauseState(bool) override {}
};

}  // namespace Qub
