/*
 * Draws uniform numbers from one Mersenne Twister that the whole process shares. The range
 * functions return min for an empty or reversed range before touching the source; otherwise they
 * hold its lock while the engine advances, and Seed takes the same lock.
 */
#include "kit/Common/KitRandom.h"

#include <cmath>
#include <mutex>
#include <random>

namespace Lumo {
namespace {

struct Source {
  std::mutex lock;
  std::mt19937 engine{std::random_device{}()};
};

Source& TheSource() {
  static Source source;
  return source;
}

}  // namespace

void KitRandom::Seed(std::uint32_t seed) {
  Source& source = TheSource();
  std::lock_guard guard(source.lock);
  source.engine.seed(seed);
}

float KitRandom::Range(float min, float max) {
  // Written as a negation so that a NaN bound also returns here instead of reaching the
  // distribution.
  if (!(min < max)) return min;
  Source& source = TheSource();
  std::lock_guard guard(source.lock);
  // The distribution may round up to max for floats; keep the half-open promise.
  const float value = std::uniform_real_distribution<float>(min, max)(source.engine);
  return value < max ? value : std::nextafter(max, min);
}

float KitRandom::RangeInclusive(float min, float max) {
  if (!(min < max)) return min;
  Source& source = TheSource();
  std::lock_guard guard(source.lock);
  const float value =
      std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(source.engine);
  return value < max ? value : max;
}

int KitRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  Source& source = TheSource();
  std::lock_guard guard(source.lock);
  // The distribution includes both bounds, hence the - 1; the check above keeps it from
  // overflowing.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(source.engine);
}

}  // namespace Lumo
