#include "game/world/biome/CaveNoise.h"

#include "engine/math/PerlinNoise2D.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

namespace {
constexpr int SizeX = ChunkGrid::SizeX, SizeY = ChunkGrid::SizeY, SizeZ = ChunkGrid::SizeZ;

// The scaled coordinate exactly as Get3DPerlin makes it.
float Scaled(int v, float offset, float scale) { return (static_cast<float>(v) + offset) * scale; }
}  // namespace

CaveNoise::CaveNoise(Engine::Int3 chunkPos, float offset, float scale)
    : ruleOffset(offset),
      ruleScale(scale),
      xy(SizeX * SizeY),
      yx(SizeX * SizeY),
      yz(SizeZ * SizeY),
      zy(SizeZ * SizeY),
      xz(SizeX * SizeZ),
      zx(SizeX * SizeZ) {
  using Engine::PerlinNoise2D;
  float ys[SizeY];
  for (int y = 0; y < SizeY; ++y) ys[y] = Scaled(chunkPos.y + y, offset, scale);
  for (int i = 0; i < SizeX; ++i) {
    const float x = Scaled(chunkPos.x + i, offset, scale);
    for (int y = 0; y < SizeY; ++y) {
      xy[i * SizeY + y] = PerlinNoise2D::Sample(x, ys[y]);
      yx[i * SizeY + y] = PerlinNoise2D::Sample(ys[y], x);
    }
    for (int j = 0; j < SizeZ; ++j) {
      const float z = Scaled(chunkPos.z + j, offset, scale);
      xz[i * SizeZ + j] = PerlinNoise2D::Sample(x, z);
      zx[i * SizeZ + j] = PerlinNoise2D::Sample(z, x);
    }
  }
  for (int j = 0; j < SizeZ; ++j) {
    const float z = Scaled(chunkPos.z + j, offset, scale);
    for (int y = 0; y < SizeY; ++y) {
      yz[j * SizeY + y] = PerlinNoise2D::Sample(ys[y], z);
      zy[j * SizeY + y] = PerlinNoise2D::Sample(z, ys[y]);
    }
  }
}

bool CaveNoise::Test(int i, int y, int j, float threshold) const {
  // The same sum, in the same order, as Get3DPerlin.
  const float ab = xy[i * SizeY + y], bc = yz[j * SizeY + y], ac = xz[i * SizeZ + j];
  const float ba = yx[i * SizeY + y], cb = zy[j * SizeY + y], ca = zx[i * SizeZ + j];
  return (ab + bc + ac + ba + cb + ca) / 6.0f > threshold;
}

}  // namespace Qub
