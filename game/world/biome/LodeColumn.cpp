#include "game/world/biome/LodeColumn.h"

#include <algorithm>
#include <span>

#include "engine/math/SimplexNoise3D.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

static_assert(ChunkGrid::SizeY == 128);

void LodeColumn::Fill(const std::vector<Lode>& lodes, std::int32_t x, std::int32_t z, std::int32_t chunkY,
                      std::int32_t top) {
  first = chunkY;
  last = std::min(top, chunkY + static_cast<std::int32_t>(Height) - 1);
  ores.fill(NoOre);
  ys.resize(Height);
  values.resize(Height);
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  // In list order, each pass overwriting: a cell keeps the last lode that passes there.
  for (const Lode& lode : lodes) {
    // Strictly between the lode's heights, inside the covered cells.
    const std::int32_t from = std::max(lode.minHeight + 1, first);
    const std::int32_t to = std::min(lode.maxHeight - 1, last);
    if (from > to) continue;
    const std::size_t count = static_cast<std::size_t>(to - from + 1);
    // The coordinates exactly as Underground makes them.
    for (std::size_t k = 0; k < count; ++k)
      ys[k] = (lode.noiseOffset + static_cast<float>(from + static_cast<std::int32_t>(k))) * lode.scale;
    Engine::SimplexNoise3D::SampleColumn((lode.noiseOffset + fx) * lode.scale, (lode.noiseOffset + fz) * lode.scale,
                                         std::span<const float>(ys.data(), count), std::span<float>(values.data(), count));
    const std::size_t offset = static_cast<std::size_t>(from - first);
    for (std::size_t k = 0; k < count; ++k)
      if (values[k] > lode.threshold) ores[offset + k] = lode.blockID;
  }
}

}  // namespace Qub
