#pragma once
// The AdMob SDK class, over an ad network: it loads the four kinds at start (app-open, banner,
// rewarded, interstitial), shows them when the ads logic's gates allow, reports paid
// impressions to the publisher bridge and reloads what failed or was used with a shared
// back-off of 2, 4, 8 ... 64 seconds (reset by a granted reward).
//
// Threads: the network calls back on its own thread. Every callback is handed to the main
// thread through ThreadedCallback and reaches this object there through a weak pointer, so a
// callback that arrives after the SDK is gone does nothing; only a granted reward goes to
// AdsLogic::SendReward at once (it is safe from any thread). All methods: main thread.

#include <functional>
#include <memory>
#include <string_view>

#include "game/ads/AdNetwork.h"
#include "game/ads/AdsInfoSetting.h"
#include "game/ads/IAdsSDK.h"

namespace Qub {

struct FullScreenKind;

class AdmobAdsSdk final : public IAdsSDK, public std::enable_shared_from_this<AdmobAdsSdk> {
public:
  static constexpr std::string_view AdmobSdkName = "admob";

  // Made with std::make_shared (callbacks hold weak pointers to it).
  AdmobAdsSdk(const AdsInfoSetting& setting, std::shared_ptr<AdNetwork> network, AdRequestOptions request);

  void OnInit() override;
  void ShowAppOpen(bool forceShow) override;
  void ShowBanner() override;
  void ShowReward() override;
  void ShowInterstitial() override;
  bool RewardAdsReady() override;
  void PauseState(bool isPaused) override;

  // Where a full-screen ad of the network shows on this platform (the kind's name, and how the
  // player dismisses it), and how it goes when the network closes it. Empty: nowhere.
  std::function<void(std::string_view kind, std::function<void()> dismiss)> presentAd;
  std::function<void()> removeAd;

  int ReloadTimes() const { return _reloadTimes; }
  bool BannerShown() const { return bannerShown; }
  bool HasAd(AdFormat format) const;

private:
  // An action of the network's thread that runs fn(this) on the main thread while this lives.
  template <class F>
  auto OnMain(F fn);
  AdNetwork::AdId AdOf(AdFormat format) const;
  // The callbacks every full-screen kind shares: logs, analytics events, revenue, the
  // presentation and the reloads.
  AdCallbacks FullScreenCallbacks(const FullScreenKind& kind);
  // Replaces the ad of a full-screen format with a new load.
  void LoadFullScreen(AdFormat format, const std::string& unitId, AdCallbacks callbacks);
  void LoadAd(AdFormat format);
  void LoadBannerAd();
  void LoadRewardedAd();
  void LoadInterstitialAd();
  void LoadAppOpenAd();
  void DestroyBannerView();
  void ShowInterstitialAd();
  // Shows the app-open ad when allowed, one is ready and the gate passes.
  void ShowAppOpenIf(bool allowed);
  // One more failure: the load of format runs again after the back-off.
  void ScheduleReload(AdFormat format);
  void ReportRevenue(const AdValue& value);
  // The opened and closed callbacks' presentation of the full-screen ad in slot.
  void Present(std::string_view kind, AdNetwork::AdId ad);
  void Remove();

  AdsInfoSetting _adsInfo;
  std::shared_ptr<AdNetwork> network;
  AdRequestOptions request;
  int _reloadTimes = 0;
  AdNetwork::AdId bannerView = 0;
  AdNetwork::AdId rewardedAd = 0;
  AdNetwork::AdId interstitialAd = 0;
  AdNetwork::AdId appOpenAd = 0;
  bool bannerShown = false;
  bool _isFirstOpenAdd = true;
};

}  // namespace Qub
