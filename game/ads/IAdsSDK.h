#pragma once
// The ads SDK behind the AdsManager: AdmobAdsSdk (over an ad network) or TestAdsSdk (the debug
// panel's test screens). The manager owns it; every operation runs on the main thread.

namespace Qub {

class IAdsSDK {
public:
  virtual ~IAdsSDK() = default;

  // Starts the SDK and its first loads.
  virtual void OnInit() = 0;
  // Shows an app-open ad when one is ready and the gates allow; forceShow marks a request of
  // the game itself (not the SDK's own foreground event).
  virtual void ShowAppOpen(bool forceShow) = 0;
  // Shows or hides the banner by the banner gate.
  virtual void ShowBanner() = 0;
  // Shows a rewarded ad when one is ready; the pending reward is set before this is called.
  virtual void ShowReward() = 0;
  // Shows an interstitial when the interstitial gate passes.
  virtual void ShowInterstitial() = 0;
  // Whether a rewarded ad could be shown now.
  virtual bool RewardAdsReady() = 0;
  // The application was paused (true) or resumed.
  virtual void PauseState(bool isPaused) = 0;
};

}  // namespace Qub
