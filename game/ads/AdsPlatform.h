#pragma once
// The ad mediation platforms an AdsManager can be set to. Only Admob has an SDK here; every
// other platform runs the test SDK.

namespace Qub {

enum class AdsPlatform : int { Max = 0, TopOn = 1, Admob = 2, IronSource = 3, Bees = 4 };

}  // namespace Qub
