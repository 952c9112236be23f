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
  static std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
  std::uint32_t NextBits();

  std::uint32_t state[4];
};

// Next and its step are inline: the generator draws hundreds of thousands of values per chunk.
inline std::uint32_t Random::NextBits() {
  const std::uint32_t result = RotateLeft(state[1] * 5, 7) * 9;
  const std::uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = RotateLeft(state[3], 11);
  return result;
}

inline int Random::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span is computed in 64 bits: [INT_MIN, INT_MAX) spans 2^32 - 1 values.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // Lemire's multiply-shift: the high half of bits * span is uniform once the few low halves
  // that would favour some results are redrawn.
  std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = static_cast<std::uint64_t>(NextBits()) * span;
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(product >> 32));
}

}  // namespace Engine
