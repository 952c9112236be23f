#include "engine/math/SimplexNoise3D.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The shader's steps, with everything that depends only on small integers (the permutation
// polynomial and each hash's normalised gradient) computed at compile time by the shader's own
// float formulas, so the values are the same bit for bit and a sample costs a few table reads.

namespace Engine {
namespace {

constexpr float Floor(float v) {
  const int truncated = static_cast<int>(v);
  return static_cast<float>(truncated - (v < static_cast<float>(truncated) ? 1 : 0));
}

constexpr float Mod289(float x) {
  return x - Floor(x * (1.0f / 289.0f)) * 289.0f;
}

// (34x^2 + x) mod 289: a permutation of 0..288 that floats compute exactly.
constexpr float Permute(float x) {
  return Mod289((x * 34.0f + 1.0f) * x);
}

// Every input the hash chain feeds the permutation: a hash (0..288) plus a cell coordinate
// (0..288) plus a corner offset (0 or 1).
constexpr std::size_t kPermuteInputs = 288 + 288 + 1 + 1;

constexpr std::array<std::uint16_t, kPermuteInputs> kPermute = [] {
  std::array<std::uint16_t, kPermuteInputs> table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    table[n] = static_cast<std::uint16_t>(Permute(static_cast<float>(n)));
  }
  return table;
}();
static_assert(*std::max_element(kPermute.begin(), kPermute.end()) <= 288);

struct Gradient {
  float x, y, z;
};

// The gradient of hash p: one of 7x7 points over a square, mapped onto an octahedron, then
// scaled by a first-order Taylor estimate of 1 / length.
constexpr Gradient MakeGradient(float p) {
  constexpr float n_ = 0.142857142857f;  // 1/7
  constexpr float nsx = n_ * 2.0f;
  constexpr float nsy = n_ * 0.5f - 1.0f;
  constexpr float nsz = n_;
  const float j = p - 49.0f * Floor(p * nsz * nsz);  // p mod 49
  const float xi = Floor(j * nsz);
  const float yi = Floor(j - 7.0f * xi);  // j mod 7
  float gx = xi * nsx + nsy;
  float gy = yi * nsx + nsy;
  const float h = 1.0f - (gx < 0 ? -gx : gx) - (gy < 0 ? -gy : gy);
  // Points outside the octahedron's upper half fold over to the lower one.
  if (h <= 0.0f) {
    gx -= Floor(gx) * 2.0f + 1.0f;
    gy -= Floor(gy) * 2.0f + 1.0f;
  }
  const float norm = 1.79284291400159f - 0.85373472095314f * (gx * gx + gy * gy + h * h);
  return {gx * norm, gy * norm, h * norm};
}

constexpr std::array<Gradient, 289> kGradients = [] {
  std::array<Gradient, 289> table{};
  for (std::size_t p = 0; p < table.size(); ++p) table[p] = MakeGradient(static_cast<float>(p));
  return table;
}();

// Integer mod 289 into 0..288; equal to the shader's float Mod289 for any cell coordinate below
// 4.7 million in magnitude.
int CellHash(int i) {
  const int r = i % 289;
  return r < 0 ? r + 289 : r;
}

// The share of one corner: offset (x, y, z) from the sample, permutation hash p. Inlined: a
// call per corner cost more than the corner's arithmetic.
// The share is worked out either way and then selected: whether a corner reaches the sample
// is a coin toss, and a branch on it was mostly mispredicted.
[[gnu::always_inline]] inline float Corner(int p, float x, float y, float z) {
  const float m = 0.6f - (x * x + y * y + z * z);
  const Gradient& g = kGradients[p];
  const float m2 = m * m;
  const float share = m2 * m2 * (g.x * x + g.y * y + g.z * z);
  return m > 0.0f ? share : 0.0f;
}

// Four lanes of floats or ints (GCC vector extensions: SSE2 on x86-64, NEON on ARM). Lane-wise
// operations round exactly like their scalar forms.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

// Floor of four values, as the scalar Floor: truncate, then one lower where that rose.
[[gnu::always_inline]] inline Int4 FloorToInt(Float4 v) {
  const Int4 truncated = __builtin_convertvector(v, Int4);
  return truncated + (v < __builtin_convertvector(truncated, Float4));  // true lanes are -1
}

[[gnu::always_inline]] inline Float4 Corner4(const Gradient* const g[4], Float4 x, Float4 y, Float4 z) {
  const Float4 m = 0.6f - (x * x + y * y + z * z);
  const Float4 gx = {g[0]->x, g[1]->x, g[2]->x, g[3]->x};
  const Float4 gy = {g[0]->y, g[1]->y, g[2]->y, g[3]->y};
  const Float4 gz = {g[0]->z, g[1]->z, g[2]->z, g[3]->z};
  const Float4 m2 = m * m;
  const Float4 share = m2 * m2 * (gx * x + gy * y + gz * z);
  return m > 0.0f ? share : Float4{};
}

}  // namespace

void SimplexNoise3D::SampleColumn(float x, float z, std::span<const float> ys, std::span<float> out) {
  constexpr float Cx = 1.0f / 6.0f;
  constexpr float Cy = 1.0f / 3.0f;
  // The steps of Sample, lane by lane and in the same order, with x's and z's shares computed
  // once.
  const float xSkew = x * Cy, zSkew = z * Cy;
  const std::size_t count = std::min(ys.size(), out.size());
  // Neighbouring samples of a column mostly share their cell: its eight corner gradients
  // (index ox * 4 + oy * 2 + oz) are looked up once per cell.
  bool haveCell = false;
  int lastCell[3] = {};
  const Gradient* corners[8] = {};
  std::size_t n = 0;
  for (; n < count; n += 4) {
    // A last partial group repeats its last value in the spare lanes, which are not written.
    const std::size_t lanes = std::min<std::size_t>(4, count - n);
    Float4 y;
    for (std::size_t lane = 0; lane < 4; ++lane) y[lane] = ys[n + std::min(lane, lanes - 1)];
    const Float4 skew = xSkew + y * Cy + zSkew;
    // Back through float as Sample does, so the cells agree bit for bit.
    const Float4 ix = __builtin_convertvector(FloorToInt(x + skew), Float4);
    const Float4 iy = __builtin_convertvector(FloorToInt(y + skew), Float4);
    const Float4 iz = __builtin_convertvector(FloorToInt(z + skew), Float4);
    const Float4 unskew = ix * Cx + iy * Cx + iz * Cx;
    const Float4 x0 = x - ix + unskew;
    const Float4 y0 = y - iy + unskew;
    const Float4 z0 = z - iz + unskew;
    // Comparisons give -1 in true lanes; & 1 makes them Sample's 0 or 1.
    const Int4 gX = (x0 >= y0) & 1, gY = (y0 >= z0) & 1, gZ = (z0 > x0) & 1;
    const Int4 lX = 1 - gZ, lY = 1 - gX, lZ = 1 - gY;
    const Int4 i1x = gX & lX, i1y = gY & lY, i1z = gZ & lZ;
    const Int4 i2x = gX | lX, i2y = gY | lY, i2z = gZ | lZ;
    const Int4 cellX = __builtin_convertvector(ix, Int4), cellY = __builtin_convertvector(iy, Int4),
               cellZ = __builtin_convertvector(iz, Int4);
    const Gradient* g0[4];
    const Gradient* g1[4];
    const Gradient* g2[4];
    const Gradient* g3[4];
    for (int lane = 0; lane < 4; ++lane) {
      if (!haveCell || cellX[lane] != lastCell[0] || cellY[lane] != lastCell[1] || cellZ[lane] != lastCell[2]) {
        haveCell = true;
        lastCell[0] = cellX[lane];
        lastCell[1] = cellY[lane];
        lastCell[2] = cellZ[lane];
        const int hx = CellHash(cellX[lane]), hy = CellHash(cellY[lane]), hz = CellHash(cellZ[lane]);
        for (int oz = 0; oz < 2; ++oz) {
          const int a = kPermute[hz + oz];
          for (int oy = 0; oy < 2; ++oy) {
            const int b = kPermute[a + hy + oy];
            for (int ox = 0; ox < 2; ++ox) corners[ox * 4 + oy * 2 + oz] = &kGradients[kPermute[b + hx + ox]];
          }
        }
      }
      g0[lane] = corners[0];
      g1[lane] = corners[i1x[lane] * 4 + i1y[lane] * 2 + i1z[lane]];
      g2[lane] = corners[i2x[lane] * 4 + i2y[lane] * 2 + i2z[lane]];
      g3[lane] = corners[7];
    }
    const Float4 f1x = __builtin_convertvector(i1x, Float4), f1y = __builtin_convertvector(i1y, Float4),
                 f1z = __builtin_convertvector(i1z, Float4);
    const Float4 f2x = __builtin_convertvector(i2x, Float4), f2y = __builtin_convertvector(i2y, Float4),
                 f2z = __builtin_convertvector(i2z, Float4);
    const Float4 n0 = Corner4(g0, x0, y0, z0);
    const Float4 n1 = Corner4(g1, x0 - f1x + Cx, y0 - f1y + Cx, z0 - f1z + Cx);
    const Float4 n2 = Corner4(g2, x0 - f2x + Cy, y0 - f2y + Cy, z0 - f2z + Cy);
    const Float4 n3 = Corner4(g3, x0 - 0.5f, y0 - 0.5f, z0 - 0.5f);
    const Float4 value = 42.0f * ((n0 + n1) + (n2 + n3));
    for (std::size_t lane = 0; lane < lanes; ++lane) out[n + lane] = value[lane];
  }
}

float SimplexNoise3D::Sample(float x, float y, float z) {
  constexpr float Cx = 1.0f / 6.0f;  // unskew
  constexpr float Cy = 1.0f / 3.0f;  // skew

  // First corner: the skewed cell and the sample's offset from it.
  const float skew = x * Cy + y * Cy + z * Cy;
  const float ix = Floor(x + skew);
  const float iy = Floor(y + skew);
  const float iz = Floor(z + skew);
  const float unskew = ix * Cx + iy * Cx + iz * Cx;
  const float x0 = x - ix + unskew;
  const float y0 = y - iy + unskew;
  const float z0 = z - iz + unskew;

  // The other corners: the simplex follows the order of the offset's components. The shader's
  // step(x0.yzx, x0) is true three times when all three are equal (every lattice vertex and
  // cell diagonal), which picks a degenerate simplex and a wrong value there; comparing z with
  // x strictly breaks that tie and changes nothing elsewhere.
  const int gX = x0 >= y0, gY = y0 >= z0, gZ = z0 > x0;
  // i1 = min(g, (1 - g).zxy), i2 = max(g, (1 - g).zxy)
  const int lX = 1 - gZ, lY = 1 - gX, lZ = 1 - gY;
  const int i1x = gX & lX, i1y = gY & lY, i1z = gZ & lZ;
  const int i2x = gX | lX, i2y = gY | lY, i2z = gZ | lZ;

  const int hx = CellHash(static_cast<int>(ix));
  const int hy = CellHash(static_cast<int>(iy));
  const int hz = CellHash(static_cast<int>(iz));
  const auto hash = [&](int ox, int oy, int oz) {
    return kPermute[kPermute[kPermute[hz + oz] + hy + oy] + hx + ox];
  };

  const float n0 = Corner(hash(0, 0, 0), x0, y0, z0);
  const float n1 = Corner(hash(i1x, i1y, i1z), x0 - i1x + Cx, y0 - i1y + Cx, z0 - i1z + Cx);
  const float n2 = Corner(hash(i2x, i2y, i2z), x0 - i2x + Cy, y0 - i2y + Cy, z0 - i2z + Cy);
  const float n3 = Corner(hash(1, 1, 1), x0 - 0.5f, y0 - 0.5f, z0 - 0.5f);
  return 42.0f * ((n0 + n1) + (n2 + n3));
}

}  // namespace Engine
