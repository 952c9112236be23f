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
