#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "game/world/Noise.h"

namespace Qub {
namespace {

// The row weights are what the column function reads in place of SimplexWeight: every one must
// be the same float, along either axis, for the biome and detail frequencies, near the origin,
// at the world offsets' magnitudes and beyond 2^24, where the integer coordinate itself rounds.
TEST(NoiseWeightTest, RowsGiveSimplexWeightBitForBit) {
  struct Case {
    std::int32_t x, y;
    float frequency;
    int length;
  };
  const Case cases[] = {
      {0, 0, Noise::BiomeFrequency(0.6f), 18},       {-17, 5, Noise::DetailFrequency(0.12f), 16},
      {-1, -1, Noise::BiomeFrequency(0.12f), 1},     {3, 4, Noise::DetailFrequency(1.0f), 0},
      {-48213, 70011, Noise::BiomeFrequency(0.9f), 23}, {99871, -65536, Noise::DetailFrequency(0.16f), 130},
      {16777215, -16777217, Noise::DetailFrequency(0.1f), 9}, {-20000000, 3, 0.37f, 17},
  };
  std::vector<float> out;
  for (const Case& c : cases) {
    out.assign(static_cast<size_t>(c.length), -1.0f);
    Noise::SimplexWeightsAlongX(c.x, c.y, c.frequency, out);
    for (int k = 0; k < c.length; ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[static_cast<size_t>(k)]),
                std::bit_cast<std::uint32_t>(Noise::SimplexWeight(c.x + k, c.y, c.frequency)))
          << "along x from " << c.x << ", " << c.y << " at " << k;
    out.assign(static_cast<size_t>(c.length), -1.0f);
    Noise::SimplexWeightsAlongY(c.x, c.y, c.frequency, out);
    for (int k = 0; k < c.length; ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[static_cast<size_t>(k)]),
                std::bit_cast<std::uint32_t>(Noise::SimplexWeight(c.x, c.y + k, c.frequency)))
          << "along y from " << c.x << ", " << c.y << " at " << k;
  }
}

}  // namespace
}  // namespace Qub
