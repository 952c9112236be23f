#pragma once
// The ads setting: ad unit ids, cool-downs and the gates of pre-installed builds. A data asset
// ("AdsSetting" among the built-in resources) read once by AdsInfoBase; a new instance holds
// the defaults below. A plain value; any thread.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Qub {

struct AdsInfoSetting {
  std::string bannerId;
  std::string interstitialId;
  std::string rewardId;
  std::string appOpenId;
  int interstitialAdsCd = 30;    // s: normal minimum gap between interstitials
  int forceAdsCd = 60;           // s: period of the forced-interstitial countdown
  int freshmanInterAdsCd = 90;   // s: interstitial gap for new players
  int bannerShowCd = 60;         // s: the banner stays hidden this long after the player hides it
  bool needAppOpenAdsProtection = true;
  float appOpenAdsProtectionCd = 5;  // s: also how long the boot loading bar runs
  int appOpenAdsStartLevel = 15;
  int interstitialAdsStartLevel = 5;
  int interstitialAdsSecondLevel = 15;  // below it the freshman gap applies
  int bannerAdsStartLevel = 6;
  bool preinstalled = false;    // ads gated by level or play time; splash and consent at boot
  bool preinstalledSp = false;  // freshman gap, hide-banner button, banner needs both conditions
  bool adsStartModel = false;   // gate by play time in minutes (true) or by level (false)
  bool noRewardAd = false;      // carried only
  bool topBanner = false;       // carried only

  // The setting from a JSON object: each key is read on its own, so a value of the wrong kind
  // is logged with its key and keeps the default while the other keys still apply. A text
  // that is not a JSON object gives the defaults (logged). source names it in log lines.
  static AdsInfoSetting FromJson(const nlohmann::json& object, std::string_view source);
};

}  // namespace Qub
