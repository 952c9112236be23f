#pragma once
// Time as ticks: 100-nanosecond units since 0001-01-01 00:00 of the local clock, without a
// time-zone mark (what save records and new world names are made of). Any thread.

#include <chrono>
#include <cstdint>

namespace Lumo {

class LocalTicks {
public:
  // Ticks between 0001-01-01 and 1970-01-01.
  static constexpr std::int64_t UnixEpoch = 621355968000000000;

  // The local time now, in ticks.
  static std::int64_t Now();

  // The local time of a system-clock instant, in ticks.
  static std::int64_t Of(std::chrono::system_clock::time_point when);
};

}  // namespace Lumo
