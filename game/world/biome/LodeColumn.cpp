#include "game/world/biome/LodeColumn.h"

#include <algorithm>
#include <span>

#include "engine/math/SimplexNoise3D.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

static_assert(ChunkGrid::SizeY == 128);

void LodeColumn::Fill(const std::vector<Lode>& lodes, std::int32_t x, std::int32_t z, std::int32_t chunkY,
                      std::int32_t top) {
  ranges.assign(lodes.size(), Range{});
  passes.resize(lodes.size() * Height);
  ys.resize(Height);
  values.resize(Height);
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  for (std::size_t n = 0; n < lodes.size(); ++n) {
    const Lode& lode = lodes[n];
    // Strictly between the lode's heights, inside the chunk, not above the surface.
    const std::int32_t first = std::max(lode.minHeight + 1, chunkY);
    const std::int32_t last = std::min({lode.maxHeight - 1, top, chunkY + static_cast<std::int32_t>(Height) - 1});
    if (first > last) continue;
    ranges[n] = {first, last};
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    // The coordinates exactly as Underground makes them.
    for (std::size_t k = 0; k < count; ++k)
      ys[k] = (lode.noiseOffset + static_cast<float>(first + static_cast<std::int32_t>(k))) * lode.scale;
    Engine::SimplexNoise3D::SampleColumn((lode.noiseOffset + fx) * lode.scale, (lode.noiseOffset + fz) * lode.scale,
                                         std::span<const float>(ys.data(), count), std::span<float>(values.data(), count));
    for (std::size_t k = 0; k < count; ++k) passes[n * Height + k] = values[k] > lode.threshold ? 1 : 0;
  }
}

}  // namespace Qub
