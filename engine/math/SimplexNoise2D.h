#pragma once
// Stefan Gustavson's 2D simplex noise: the terrain's biome and detail weights. A pure function
// of its input (fixed reference permutation, no state), so any thread may call it at any time.

#include <span>

namespace Engine {

class SimplexNoise2D {
public:
  // Raw noise at (x, y), within about +-0.885 (callers map it to 0..1 with n * 0.5 + 0.5);
  // exactly 0 on the vertices of the simplex lattice. Meant for |x|, |y| below about 10^5,
  // where floats still resolve a cell finely. Any thread; allocates nothing.
  static float Sample(float x, float y);
  // out[k] = Sample(xs[k], y) for every k, bit for bit, eight at a time (out has at least
  // xs.size() entries; it may be xs itself, but may not overlap it otherwise). Any thread;
  // allocates nothing.
  static void SampleRow(std::span<const float> xs, float y, std::span<float> out);
  // out[k] = Sample(x, ys[k]) for every k, bit for bit, as the other SampleRow.
  static void SampleRow(float x, std::span<const float> ys, std::span<float> out);
};

}  // namespace Engine
