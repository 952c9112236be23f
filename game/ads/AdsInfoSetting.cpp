/*
 * Builds a setting by copying known JSON keys over a default-constructed value. The type of each
 * target field picks the JSON kind it accepts, so a mismatch costs only that key. Absent keys and
 * keys not listed here pass without a log line.
 */
#include "game/ads/AdsInfoSetting.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "kit/Common/Utilities.h"

namespace Qub {
namespace {

// Reads one key into field when it holds a value of the field's kind; otherwise logs and keeps
// what the field holds.
template <class T>
void ReadKey(const nlohmann::json& object, const char* key, T& field, std::string_view source) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  bool fits = false;
  // The kind is tested before get<T>() because that call throws on some mismatches and silently
  // converts others: 2.7 would become 2 in an int field.
  if constexpr (std::is_same_v<T, bool>) {
    fits = it->is_boolean();
  } else if constexpr (std::is_same_v<T, int>) {
    // Only a JSON integer fits, so 30 is taken and 30.0 is refused; the float branch below takes
    // both 5 and 5.5.
    fits = it->is_number_integer();
  } else if constexpr (std::is_same_v<T, float>) {
    fits = it->is_number();
  } else {
    fits = it->is_string();
  }
  if (!fits) {
    Lumo::Utilities::Warn(fmt::format("Error Ads Setting {}: \"{}\" holds {} and keeps its default", source, key, it->dump()));
    return;
  }
  field = it->get<T>();
}

}  // namespace

AdsInfoSetting AdsInfoSetting::FromJson(const nlohmann::json& object, std::string_view source) {
  AdsInfoSetting s;
  // find() on a JSON array or bare number just returns end(), so without this test such a text
  // would give the defaults with nothing logged.
  if (!object.is_object()) {
    Lumo::Utilities::Error(fmt::format("Error Ads Setting {}: not a JSON object", source));
    return s;
  }
  ReadKey(object, "bannerId", s.bannerId, source);
  ReadKey(object, "interstitialId", s.interstitialId, source);
  ReadKey(object, "rewardId", s.rewardId, source);
  ReadKey(object, "appOpenId", s.appOpenId, source);
  ReadKey(object, "interstitialAdsCd", s.interstitialAdsCd, source);
  ReadKey(object, "forceAdsCd", s.forceAdsCd, source);
  ReadKey(object, "freshmanInterAdsCd", s.freshmanInterAdsCd, source);
  ReadKey(object, "bannerShowCd", s.bannerShowCd, source);
  ReadKey(object, "needAppOpenAdsProtection", s.needAppOpenAdsProtection, source);
  ReadKey(object, "appOpenAdsProtectionCd", s.appOpenAdsProtectionCd, source);
  ReadKey(object, "appOpenAdsStartLevel", s.appOpenAdsStartLevel, source);
  ReadKey(object, "interstitialAdsStartLevel", s.interstitialAdsStartLevel, source);
  ReadKey(object, "interstitialAdsSecondLevel", s.interstitialAdsSecondLevel, source);
  ReadKey(object, "bannerAdsStartLevel", s.bannerAdsStartLevel, source);
  ReadKey(object, "preinstalled", s.preinstalled, source);
  ReadKey(object, "preinstalledSp", s.preinstalledSp, source);
  ReadKey(object, "adsStartModel", s.adsStartModel, source);
  ReadKey(object, "noRewardAd", s.noRewardAd, source);
  ReadKey(object, "topBanner", s.topBanner, source);
  return s;
}

}  // namespace Qub
