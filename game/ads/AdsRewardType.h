#pragma once
// What a rewarded ad pays for. The name of the pending type is the placement of rewarded-ad
// analytics events. Pure; any thread.

#include <array>
#include <string_view>

namespace Qub {

enum class AdsRewardType : int {
  Null = 0,
  GetMoney = 1,
  DoubleMoney = 2,
  Upgrade = 3,
  GetSkin = 4,
  Revive = 5,
  Skip = 6,
  SkinProgress = 7,
  Shop = 8,
  GiftBox = 9,
  Lives = 10,
  Moves = 11,
  Test = 12,
};

// The value's name ("Revive"); "Null" for a value outside the list.
constexpr std::string_view AdsRewardTypeName(AdsRewardType type) {
  constexpr std::array<std::string_view, 13> names = {"Null",   "GetMoney",     "DoubleMoney", "Upgrade", "GetSkin",
                                                      "Revive", "Skip",         "SkinProgress", "Shop",   "GiftBox",
                                                      "Lives",  "Moves",        "Test"};
  const int index = static_cast<int>(type);
  return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : names[0];
}

}  // namespace Qub
