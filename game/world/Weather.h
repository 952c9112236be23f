#pragma once
// The phase of the day-night cycle: Day from the start of a day until the end of dusk, Neight
// from the end of dusk until the end of dawn.

#include <cstdint>

namespace Qub {

enum class Weather : uint8_t { None = 0, Day = 1, Neight = 2 };

}  // namespace Qub
