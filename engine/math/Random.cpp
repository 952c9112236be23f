#include "engine/math/Random.h"

#include <cmath>

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(std::int32_t seed) {
  // splitmix64 is a bijection of its counter, so two consecutive outputs are never both zero:
  // the state cannot be the all-zero one xoshiro never leaves.
  std::uint64_t x = static_cast<std::uint32_t>(seed);
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  state[0] = static_cast<std::uint32_t>(a);
  state[1] = static_cast<std::uint32_t>(a >> 32);
  state[2] = static_cast<std::uint32_t>(b);
  state[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextBits() {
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

int Random::Next(int minInclusive, int maxExclusive) {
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

float Random::NextFloat() {
  return static_cast<float>(NextBits() >> 8) * 0x1.0p-24f;
}

float Random::Range(float min, float max) {
  if (!(min < max)) return min;
  const float value = min + (max - min) * NextFloat();
  // min + (max - min) * f can round up to max; keep the half-open promise.
  return value < max ? value : std::nextafter(max, min);
}

}  // namespace Engine
