/*
 * Turns a system-clock instant into local ticks by adding the zone offset in force at that
 * instant.
 */
#include "kit/Prefs/LocalTicks.h"

#include <ctime>

namespace Lumo {

std::int64_t LocalTicks::Now() { return Of(std::chrono::system_clock::now()); }

std::int64_t LocalTicks::Of(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  // Ten million ticks make a second: an offset of 3600 adds 36000000000.
  return UnixEpoch + sinceEpoch / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000;
}

}  // namespace Lumo
