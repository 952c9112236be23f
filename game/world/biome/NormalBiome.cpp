/*
 * Settles what block a column's cell holds. PrepareColumn turns a stored height into a surface, a
 * valley flag and a layer rule; the per-cell GetBlock compares y with that surface and ends in a
 * layer block, Plant just above grass, or SampleUnderground below. The noise offset is shared by
 * all biomes, and PrepareColumn reads it without deriving it, so Offset must have run after each
 * ResetOffset.
 */
#include "game/world/biome/NormalBiome.h"

#include <algorithm>
#include <cmath>

#include "engine/math/PerlinNoise2D.h"
#include "engine/math/Random.h"
#include "engine/math/SimplexNoise3D.h"
#include "game/world/Noise.h"
#include "game/world/QubWorld.h"

namespace Qub {

Engine::Int2 NormalBiome::Offset() {
  Engine::Int2 offset(offsetX.load(std::memory_order_relaxed), offsetY.load(std::memory_order_relaxed));
  // (0, 0) doubles as the mark for not yet derived; if a seed really draws it, the same value is
  // simply derived again.
  if (offset != Engine::Int2(0, 0)) return offset;
  // Two threads deriving at once store the same values.
  Engine::Random random(offsetSeed.load(std::memory_order_relaxed));
  offset.x = random.Next(-OffsetReach, OffsetReach);
  offset.y = random.Next(-OffsetReach, OffsetReach);
  offsetX.store(offset.x, std::memory_order_relaxed);
  offsetY.store(offset.y, std::memory_order_relaxed);
  return offset;
}

void NormalBiome::ResetOffset(std::int32_t worldSeed) {
  offsetSeed.store(worldSeed, std::memory_order_relaxed);
  offsetX.store(0, std::memory_order_relaxed);
  offsetY.store(0, std::memory_order_relaxed);
}

NormalBiome::Column NormalBiome::PrepareColumn(std::int32_t x, std::int32_t z, std::uint32_t height) const {
  const BiomeAttributes& a = biomeAttributes;
  Column column;
  const std::int32_t h = static_cast<std::int32_t>(height);
  column.surface = a.detailMinus ? WaterLine - h : WaterLine + h;
  const Engine::Int2 offset(offsetX.load(std::memory_order_relaxed), offsetY.load(std::memory_order_relaxed));
  const float n = Engine::PerlinNoise2D::Sample(static_cast<float>(x + offset.x) / 60.0f,
                                                static_cast<float>(z + offset.y) / 60.0f);
  // The bar is tested before the cut, so a surface of 47 can drop to 31.
  if (n < 0.3f && a.id != 8 && column.surface > ValleyFloorBar) {
    const float r = Noise::RidgeNoise(static_cast<float>(x) / 20.0f, static_cast<float>(z) / 20.0f);
    // A cut of 0 still counts as a valley: r = 0.149 rounds to 0, yet the surface turns to stone.
    if (const auto cut = ValleyCut(r)) {
      column.surface -= *cut;
      column.valley = true;
    }
  }
  // The last rule serves heights no rule exceeds, so the list must not be empty. The first match
  // wins, judged by the stored height, not the cut surface.
  column.layer = &a.subBlockInfo.back();
  for (const SubBlock& rule : a.subBlockInfo) {
    if (static_cast<float>(rule.maxHeight) > static_cast<float>(height)) {
      column.layer = &rule;
      break;
    }
  }
  return column;
}

// Halfway across the edge, r = 0.125 gives t = 0.5 and a cut of 8.
std::optional<std::int32_t> NormalBiome::ValleyCut(float r) {
  if (r < 0.1f) return 16;
  if (r >= 0.15f) return std::nullopt;
  const float t = (r - 0.1f) / 0.05f;
  const float depth = (1.0f - std::min(t, 1.0f)) * 16.0f;
  return static_cast<std::int32_t>(std::nearbyint(depth));
}

std::uint32_t NormalBiome::GetBlock(std::int32_t x, std::int32_t y, std::int32_t z, Engine::Int3 chunkPos,
                                    std::uint32_t height) const {
  return GetBlock(x, y, z, chunkPos, PrepareColumn(x, z, height));
}

// Must mirror the branches of GetBlock: surface 50 with fillHeight 3 gives 47, and a fillHeight of
// 0 still leaves the surface cell to the layer.
std::int32_t NormalBiome::TopOfUnderground(const Column& column) {
  const SubBlock& layer = *column.layer;
  if (column.valley || layer.surfaceBlock == Stone) return column.surface;
  if (layer.subSurfaceBlock == Stone) return column.surface - 1;
  return column.surface - std::max(layer.fillHeight, 1);
}

std::uint32_t NormalBiome::Plant(std::int32_t x, std::int32_t y, std::int32_t z) const {
  const float m = static_cast<float>(y - WaterLine) / 30.0f;
  const float base = m < 0 ? 1.0f : 1.0f - std::min(m, 1.0f);
  // Plants thin out with height: p is about 0.31 at y 47, 0.004 at y 60 and 0 from y 75 up.
  const float p = std::pow(base, 7.0f) * 0.5f;
  const float r = Noise::GetRndValueByXZ(x, z, 1);
  if (r < p * 0.5f) return QubWorld::Random->Next(0, 2) != 0 ? YellowFlower : RedFlower;
  if (r < p) return Weeds;
  return Air;
}

// UndergroundColumn::Fill applies the same rules to whole columns, so both must change together.
std::uint32_t NormalBiome::SampleUnderground(std::int32_t x, std::int32_t y, std::int32_t z) const {
  const BiomeAttributes& a = biomeAttributes;
  std::uint32_t b = Stone;
  const Lode& cave = a.airLode;
  if (a.hasCanvas && cave.minHeight < y && y < cave.maxHeight &&
      Noise::Get3DPerlin({x, y, z}, cave.noiseOffset, cave.scale, cave.threshold)) {
    b = cave.blockID;
    // An air cave ends here, so ores never fill it; another cave block is only the fallback when
    // no lode matches.
    if (b == Air) return Air;
  }
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  // A later lode overrides an earlier one, so the last lode that matches decides: walking from
  // the last one, the first match is the result and the earlier ones need no noise.
  for (std::size_t n = a.lodes.size(); n-- > 0;) {
    const Lode& lode = a.lodes[n];
    if (!(lode.minHeight < y && y < lode.maxHeight)) continue;
    if (Engine::SimplexNoise3D::Sample((lode.noiseOffset + fx) * lode.scale, (lode.noiseOffset + fy) * lode.scale,
                                       (lode.noiseOffset + fz) * lode.scale) > lode.threshold)
      return lode.blockID;
  }
  return b;
}

}  // namespace Qub
