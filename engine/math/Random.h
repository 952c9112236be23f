#pragma once
// The world's seeded pseudo-random generator: xoshiro128** with its state filled by splitmix64
// from a 32-bit seed. Pure integer arithmetic with our own range mapping (no standard
// distributions, whose output differs between standard libraries), so a seed gives the same
// draws on every machine and compiler.
//
// Not thread-safe: one instance must be drawn from by one thread at a time (the world guards
// its shared generator). Separate instances are independent.

#include <cstdint>

namespace Engine {

class Random {
public:
  // A generator whose draws are fixed by `seed`; every seed (0 included) is a good one.
  explicit Random(std::int32_t seed);

  // A uniform integer in [minInclusive, maxExclusive) over the whole int range, without
  // modulo bias; minInclusive when the range is empty. One draw (rarely more, to stay unbiased).
  int Next(int minInclusive, int maxExclusive);

  // A uniform float in [0, 1) on a grid of 2^-24. One draw.
  float NextFloat();

  // A uniform float in [min, max); min when the range is empty (max <= min). One draw.
  float Range(float min, float max);

private:
  std::uint32_t NextBits();

  std::uint32_t state[4];
};

}  // namespace Engine
