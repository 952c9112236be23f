#include "game/world/biome/BiomeColumns.h"

#include <cassert>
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

BiomeColumns::BiomeColumns(std::shared_ptr<const Biome::BiomeList> biomes) : list(std::move(biomes)) {}

ColumnBiome BiomeColumns::Get(std::int32_t x, std::int32_t z) const {
  ColumnBiome result;
  Area({x, z}, 1, 1, std::span(&result, 1));
  return result;
}

void BiomeColumns::Area(Engine::Int2 origin, int width, int depth, std::span<ColumnBiome> out) const {
  assert(width >= 0 && depth >= 0 && out.size() >= static_cast<size_t>(width) * static_cast<size_t>(depth) &&
         "BiomeColumns::Area: out is smaller than the area");
  const Biome::BiomeList& biomes = *list;
  if (biomes.empty()) throw std::runtime_error("0 => BiomeAttributes path not add");
  const Engine::Int2 o = NormalBiome::Offset();
  // Samples on the area plus a one-column border: index (i + 1) * stride + (j + 1) for biome b
  // at b * bordered; the border's corners are never used. The samples are taken as rows of the
  // area's own length, which fill the noise's lanes: one along z for each x of the area and its
  // border, one along x for each of the two border z.
  const int stride = depth + 2;
  const size_t bordered = static_cast<size_t>((width + 2) * stride);
  const size_t area = static_cast<size_t>(width * depth);
  // One buffer per thread, kept between calls: a chunk's columns would otherwise allocate it anew.
  thread_local std::vector<float> scratch;
  scratch.resize(biomes.size() * (2 * bordered + area) + static_cast<size_t>(width));
  const std::span<float> all(scratch);
  const std::span<float> weights = all.first(bordered * biomes.size());  // biome weight at each column
  const std::span<float> neighbourDetail = all.subspan(weights.size(), weights.size());  // detail input of a neighbour
  const std::span<float> centreDetail = all.subspan(2 * weights.size(), area * biomes.size());
  const std::span<float> borderRow = all.last(static_cast<size_t>(width));
  for (size_t b = 0; b < biomes.size(); ++b) {
    const BiomeAttributes& biome = biomes[b];
    const float weightFrequency = Noise::BiomeFrequency(biome.scale);
    const float neighbourFrequency = Noise::BiomeFrequency(biome.terrainScale);
    const float detailFrequency = Noise::DetailFrequency(biome.terrainScale);
    const int z = origin.y + o.y;
    for (int i = -1; i <= width; ++i) {
      const int x = origin.x + i + o.x;
      const size_t row = b * bordered + static_cast<size_t>((i + 1) * stride + 1);
      Noise::SimplexWeightsAlongY(x, z, weightFrequency, weights.subspan(row, static_cast<size_t>(depth)));
      Noise::SimplexWeightsAlongY(x, z, neighbourFrequency, neighbourDetail.subspan(row, static_cast<size_t>(depth)));
      if (i >= 0 && i < width)
        Noise::SimplexWeightsAlongY(x, z, detailFrequency,
                                    centreDetail.subspan(b * area + static_cast<size_t>(i * depth), static_cast<size_t>(depth)));
    }
    for (const int j : {-1, depth}) {
      const auto fill = [&](std::span<float> samples, float frequency) {
        Noise::SimplexWeightsAlongX(origin.x + o.x, z + j, frequency, borderRow);
        for (int i = 0; i < width; ++i)
          samples[b * bordered + static_cast<size_t>((i + 1) * stride + j + 1)] = borderRow[static_cast<size_t>(i)];
      };
      fill(weights, weightFrequency);
      fill(neighbourDetail, neighbourFrequency);
    }
  }
  // A neighbour's probe depends on its own column alone, so each is worked out once, not once
  // for every column beside it.
  thread_local std::vector<Probe> neighbourProbes;
  neighbourProbes.assign(bordered, Probe{});
  for (int i = -1; i <= width; ++i) {
    for (int j = -1; j <= depth; ++j) {
      const bool corner = (i < 0 || i == width) && (j < 0 || j == depth);
      if (corner) continue;
      const size_t k = static_cast<size_t>((i + 1) * stride + j + 1);
      for (size_t b = 0; b < biomes.size(); ++b)
        neighbourProbes[k].Offer(biomes[b], static_cast<std::uint32_t>(b), weights[b * bordered + k],
                                 neighbourDetail[b * bordered + k]);
    }
  }
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < depth; ++j) {
      const size_t centre = static_cast<size_t>((i + 1) * stride + j + 1);
      Probe c;
      for (size_t b = 0; b < biomes.size(); ++b)
        c.Offer(biomes[b], static_cast<std::uint32_t>(b), weights[b * bordered + centre],
                centreDetail[b * area + static_cast<size_t>(i * depth + j)]);
      // W, E, N, S.
      const size_t neighbours[4] = {centre - static_cast<size_t>(stride), centre + static_cast<size_t>(stride),
                                    centre + 1, centre - 1};
      float d = c.h;
      const float limit = static_cast<float>(biomes[c.idx].increaseHeightLimit);
      for (const size_t n : neighbours) {
        const Probe& p = neighbourProbes[n];
        if (p.idx != c.idx && std::abs(p.h - d) >= limit) d = d + (p.h - d) * 0.5f;
      }
      const float rounded = std::nearbyint(d);
      out[static_cast<size_t>(i * depth + j)] = {biomes[c.idx].id,
                                                 rounded > 0 ? static_cast<std::uint32_t>(rounded) : 0u};
    }
  }
}

}  // namespace Qub
