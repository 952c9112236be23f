#pragma once
// The gradient indices of every lattice cell's four corners on the reference permutation,
// packed so that the vectorised 2D noises find a cell's four hashes with one load per lane
// instead of six dependent permutation lookups.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math/detail/PerlinPermutation.h"

namespace Engine::detail {

// The hash of lattice point (a, b), period 256 on both: p[(a & 255) + p[b & 255]] & 7, which is
// both simplex's perm[ii + perm[jj]] and Perlin's p[p[X] + Y] with the axes swapped.
constexpr int LatticeHash(int a, int b) {
  return kPerlinPermutation[static_cast<std::size_t>((a & 255) + kPerlinPermutation[static_cast<std::size_t>(b & 255)])] & 7;
}

// kCellCorners[(b & 255) << 8 | (a & 255)] holds LatticeHash of (a, b), (a + 1, b), (a, b + 1)
// and (a + 1, b + 1) in bits 0-2, 3-5, 6-8 and 9-11.
inline constexpr std::array<std::uint16_t, 256 * 256> kCellCorners = [] {
  std::array<std::uint16_t, 256 * 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int a = 0; a < 256; ++a)
      table[static_cast<std::size_t>(b << 8 | a)] = static_cast<std::uint16_t>(
          LatticeHash(a, b) | LatticeHash(a + 1, b) << 3 | LatticeHash(a, b + 1) << 6 | LatticeHash(a + 1, b + 1) << 9);
  return table;
}();

}  // namespace Engine::detail
