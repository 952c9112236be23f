#include "game/world/biome/UndergroundColumn.h"

#include <algorithm>

#include "engine/math/SimplexNoise3D.h"
#include "game/world/ChunkGrid.h"
#include "game/world/biome/NormalBiome.h"

namespace Qub {

static_assert(ChunkGrid::SizeY == 128);

void UndergroundColumn::Fill(const BiomeAttributes& a, std::span<const std::uint8_t, 128> caves, std::int32_t x,
                             std::int32_t z, std::int32_t chunkY, std::int32_t top) {
  first = chunkY;
  last = std::min(top, chunkY + static_cast<std::int32_t>(Height) - 1);
  if (first > last) return;
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  ores.fill(NoOre);
  ys.resize(Height);
  values.resize(Height);
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  // In list order, each pass overwriting: a cell keeps the last lode that passes there.
  for (const Lode& lode : a.lodes) {
    // Strictly between the lode's heights, inside the settled cells.
    const std::int32_t from = std::max(lode.minHeight + 1, first);
    const std::int32_t to = std::min(lode.maxHeight - 1, last);
    if (from > to) continue;
    const std::size_t n = static_cast<std::size_t>(to - from + 1);
    // The coordinates exactly as Underground makes them.
    for (std::size_t k = 0; k < n; ++k)
      ys[k] = (lode.noiseOffset + static_cast<float>(from + static_cast<std::int32_t>(k))) * lode.scale;
    Engine::SimplexNoise3D::SampleColumn((lode.noiseOffset + fx) * lode.scale, (lode.noiseOffset + fz) * lode.scale,
                                         std::span<const float>(ys.data(), n), std::span<float>(values.data(), n));
    const std::size_t offset = static_cast<std::size_t>(from - first);
    // Stored either way, so the loop vectorises.
    for (std::size_t k = 0; k < n; ++k) ores[offset + k] = values[k] > lode.threshold ? lode.blockID : ores[offset + k];
  }
  // Stone, or the cave block where the cave rule holds; air caves take no ores, other cave
  // blocks give way to them.
  const Lode& cave = a.airLode;
  const std::uint32_t caveBlock = cave.blockID;
  for (std::size_t k = 0; k < count; ++k) {
    const std::int32_t y = first + static_cast<std::int32_t>(k);
    const bool inCave = a.hasCanvas && cave.minHeight < y && y < cave.maxHeight && caves[k] != 0;
    const std::uint32_t base = inCave ? caveBlock : NormalBiome::Stone;
    blocks[k] = inCave && caveBlock == NormalBiome::Air ? NormalBiome::Air : ores[k] != NoOre ? ores[k] : base;
  }
}

}  // namespace Qub
