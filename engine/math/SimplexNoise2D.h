#pragma once
// Stefan Gustavson's 2D simplex noise: the terrain's biome and detail weights. A pure function
// of its input (fixed reference permutation, no state), so any thread may call it at any time.

namespace Engine {

class SimplexNoise2D {
public:
  // Raw noise at (x, y), within about +-0.885 (callers map it to 0..1 with n * 0.5 + 0.5);
  // exactly 0 on the vertices of the simplex lattice. Meant for |x|, |y| below about 10^5,
  // where floats still resolve a cell finely. Any thread; allocates nothing.
  static float Sample(float x, float y);
};

}  // namespace Engine
