#pragma once
// 3D simplex noise in the webgl-noise formulation by Ashima Arts and Stefan Gustavson
// (mod-289 permutation polynomial, 7x7 gradient lattice on an octahedron), in float like the
// shader it comes from: the terrain's ore test. A pure function of its input, so any thread may
// call it at any time.

#include <span>

namespace Engine {

class SimplexNoise3D {
public:
  // Noise at (x, y, z), in about -1..1 (extremes near +-1.04); 0 on the vertices of the simplex
  // lattice. Meant for coordinates of magnitude below about 10^5, where floats still resolve a
  // cell finely. Any thread; allocates nothing.
  static float Sample(float x, float y, float z);
  // out[n] = Sample(x, ys[n], z) bit for bit, for n below the shorter span's size: a column of
  // samples at once, eight at a time on AVX2 and four elsewhere. Any thread; allocates nothing.
  static void SampleColumn(float x, float z, std::span<const float> ys, std::span<float> out);
};

}  // namespace Engine
