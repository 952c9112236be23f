#pragma once
// The one random source behind the kit's random helpers (random colours, random and weighted
// choices, random timer values). Seed it in tests to make draws repeatable. Any thread: draws
// are serialised by a lock.

#include <cstdint>

namespace Lumo {

class KitRandom {
public:
  // Restarts the sequence from this seed.
  static void Seed(std::uint32_t seed);
  // A uniform float in [min, max).
  static float Range(float min, float max);
  // A uniform float in [min, max], both ends included.
  static float RangeInclusive(float min, float max);
  // A uniform integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
};

}  // namespace Lumo
