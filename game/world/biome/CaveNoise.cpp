#include "game/world/biome/CaveNoise.h"

#include <cstring>

#include "engine/math/PerlinNoise2D.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

static_assert(ChunkGrid::SizeY % 4 == 0);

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
  float ys[SizeY], zs[SizeZ];
  for (int y = 0; y < SizeY; ++y) ys[y] = Scaled(chunkPos.y + y, offset, scale);
  for (int j = 0; j < SizeZ; ++j) zs[j] = Scaled(chunkPos.z + j, offset, scale);
  // Every table is rows of one pair with the first or the second coordinate fixed.
  const auto row = [](std::vector<float>& table, int index, int length) {
    return std::span(table).subspan(static_cast<size_t>(index * length), static_cast<size_t>(length));
  };
  for (int i = 0; i < SizeX; ++i) {
    const float x = Scaled(chunkPos.x + i, offset, scale);
    PerlinNoise2D::SampleRow(x, ys, row(xy, i, SizeY));
    PerlinNoise2D::SampleRow(ys, x, row(yx, i, SizeY));
    PerlinNoise2D::SampleRow(x, zs, row(xz, i, SizeZ));
    PerlinNoise2D::SampleRow(zs, x, row(zx, i, SizeZ));
  }
  for (int j = 0; j < SizeZ; ++j) {
    PerlinNoise2D::SampleRow(ys, zs[j], row(yz, j, SizeY));
    PerlinNoise2D::SampleRow(zs[j], ys, row(zy, j, SizeY));
  }
}

void CaveNoise::TestColumn(int i, int j, float threshold, std::span<std::uint8_t, 128> out) const {
  // Four cells at a time with vector types; lane-wise operations round as their scalar forms.
  using Float4 = float __attribute__((vector_size(16)));
  using Int4 = int __attribute__((vector_size(16)));
  using Bytes4 = std::uint8_t __attribute__((vector_size(4)));
  const auto load = [](const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  const float ac = xz[i * SizeZ + j], ca = zx[i * SizeZ + j];
  for (int y = 0; y < SizeY; y += 4) {
    const Float4 ab = load(&xy[i * SizeY + y]), bc = load(&yz[j * SizeY + y]);
    const Float4 ba = load(&yx[i * SizeY + y]), cb = load(&zy[j * SizeY + y]);
    // The same sum, in the same order, as Get3DPerlin.
    const Int4 cave = (ab + bc + ac + ba + cb + ca) / 6.0f > threshold;
    const Bytes4 bytes = __builtin_convertvector(cave & 1, Bytes4);
    std::memcpy(&out[y], &bytes, sizeof bytes);
  }
}

}  // namespace Qub
