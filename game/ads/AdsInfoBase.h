#pragma once
// Where the ads setting comes from: the built-in resource "AdsSetting", read on first use and
// kept for the process. A missing or unreadable asset is logged as "Error Ads Setting" with the
// reason and leaves the defaults. Main thread.

#include "game/ads/AdsInfoSetting.h"

#include <optional>

namespace Qub {

class AdsInfoBase {
public:
  // The setting, loaded on the first call.
  static const AdsInfoSetting& Setting();
  // Replaces the setting (tests, and a later reload); nullopt loads the asset again on next use.
  static void Use(std::optional<AdsInfoSetting> setting);

private:
  static std::optional<AdsInfoSetting> loaded;
};

}  // namespace Qub
