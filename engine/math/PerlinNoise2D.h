#pragma once
// Improved (quintic-fade) Perlin gradient noise in 2D on Ken Perlin's reference permutation:
// the terrain's valley mask, ridges and cave test. A pure function of its input, so any thread
// may call it at any time.

namespace Engine {

class PerlinNoise2D {
public:
  // Noise at (x, y) in [0, 1], 0.5 on every integer point; period 256 on both axes. Meant for
  // |x|, |y| below about 10^5, where floats still resolve a cell finely. Any thread; allocates
  // nothing.
  static float Sample(float x, float y);
};

}  // namespace Engine
