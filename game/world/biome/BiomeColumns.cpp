#include "game/world/biome/BiomeColumns.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/world/Noise.h"
#include "game/world/biome/NormalBiome.h"

namespace Qub {

namespace {

// One probe of the column function: the best weight bar so far, its biome and its height.
struct Probe {
  float best = 0;
  std::uint32_t idx = 0;
  float h = 0;

  void Offer(const BiomeAttributes& b, std::uint32_t i, float w, float t) {
    if (w <= best) return;
    best = b.heightWeight;
    idx = i;
    h = w * static_cast<float>(b.terrainHeight) + b.detailHeightCurve.Evaluate(t) * static_cast<float>(b.detailHeight);
  }
};

}  // namespace

BiomeColumns::BiomeColumns(std::shared_ptr<const Biome::BiomeList> list) : list(std::move(list)) {}

ColumnBiome BiomeColumns::Get(std::int32_t x, std::int32_t z) const {
  ColumnBiome result;
  Area({x, z}, 1, 1, std::span(&result, 1));
  return result;
}

void BiomeColumns::Area(Engine::Int2 origin, int width, int depth, std::span<ColumnBiome> out) const {
  const Biome::BiomeList& biomes = *list;
  if (biomes.empty()) throw std::runtime_error("0 => BiomeAttributes path not add");
  const Engine::Int2 o = NormalBiome::Offset();
  // Samples on the area plus a one-column border: index (i + 1) * stride + (j + 1).
  const int stride = depth + 2;
  const size_t bordered = static_cast<size_t>((width + 2) * stride);
  std::vector<float> weights(bordered * biomes.size());       // biome weight at each column
  std::vector<float> neighbourDetail(bordered * biomes.size());  // detail input of a neighbour
  std::vector<float> centreDetail(static_cast<size_t>(width * depth) * biomes.size());
  for (size_t b = 0; b < biomes.size(); ++b) {
    const BiomeAttributes& biome = biomes[b];
    const float weightFrequency = Noise::BiomeFrequency(biome.scale);
    const float neighbourFrequency = Noise::BiomeFrequency(biome.terrainScale);
    const float detailFrequency = Noise::DetailFrequency(biome.terrainScale);
    for (int i = -1; i <= width; ++i) {
      for (int j = -1; j <= depth; ++j) {
        const bool corner = (i < 0 || i == width) && (j < 0 || j == depth);
        if (corner) continue;
        const int x = origin.x + i + o.x, z = origin.y + j + o.y;
        const size_t k = b * bordered + static_cast<size_t>((i + 1) * stride + j + 1);
        weights[k] = Noise::SimplexWeight(x, z, weightFrequency);
        neighbourDetail[k] = Noise::SimplexWeight(x, z, neighbourFrequency);
        if (i >= 0 && i < width && j >= 0 && j < depth)
          centreDetail[b * static_cast<size_t>(width * depth) + static_cast<size_t>(i * depth + j)] =
              Noise::SimplexWeight(x, z, detailFrequency);
      }
    }
  }
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < depth; ++j) {
      // C, W, E, N, S.
      Probe probes[5];
      const int di[5] = {0, -1, 1, 0, 0}, dj[5] = {0, 0, 0, 1, -1};
      for (size_t b = 0; b < biomes.size(); ++b) {
        const BiomeAttributes& biome = biomes[b];
        for (int p = 0; p < 5; ++p) {
          const size_t k = b * bordered + static_cast<size_t>((i + 1 + di[p]) * stride + j + 1 + dj[p]);
          const float t = p == 0 ? centreDetail[b * static_cast<size_t>(width * depth) + static_cast<size_t>(i * depth + j)]
                                 : neighbourDetail[k];
          probes[p].Offer(biome, static_cast<std::uint32_t>(b), weights[k], t);
        }
      }
      const Probe& c = probes[0];
      float d = c.h;
      const float limit = static_cast<float>(biomes[c.idx].increaseHeightLimit);
      for (int p = 1; p < 5; ++p)
        if (probes[p].idx != c.idx && std::abs(probes[p].h - d) >= limit) d = d + (probes[p].h - d) * 0.5f;
      const float rounded = std::nearbyint(d);
      out[static_cast<size_t>(i * depth + j)] = {biomes[c.idx].id,
                                                 rounded > 0 ? static_cast<std::uint32_t>(rounded) : 0u};
    }
  }
}

}  // namespace Qub
