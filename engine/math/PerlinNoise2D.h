#pragma once
// Improved (quintic-fade) Perlin gradient noise in 2D on Ken Perlin's reference permutation:
// the terrain's valley mask, ridges and cave test. A pure function of its input, so any thread
// may call it at any time.

#include <span>

namespace Engine {

class PerlinNoise2D {
public:
  // Noise at (x, y) in [0, 1], 0.5 on every integer point; period 256 on both axes. Meant for
  // |x|, |y| below about 10^5, where floats still resolve a cell finely. Any thread; allocates
  // nothing.
  static float Sample(float x, float y);
  // out[k] = Sample(xs[k], y) for every k, bit for bit, eight at a time (out has at least
  // xs.size() entries; it may be xs itself, but may not overlap it otherwise). Any thread;
  // allocates nothing.
  static void SampleRow(std::span<const float> xs, float y, std::span<float> out);
  // out[k] = Sample(x, ys[k]) for every k, bit for bit, as the other SampleRow.
  static void SampleRow(float x, std::span<const float> ys, std::span<float> out);
};

}  // namespace Engine
