#pragma once
// The column function: which biome a world column (x, z) belongs to and how high its ground
// is, from the biome list's weight and detail noise, with one step of smoothing against
// neighbours of another biome. Area works out many columns at once, sharing the samples that
// neighbouring columns have in common, and gives exactly what Get gives column by column.
// A pure function of the biome list and the world noise offset: any thread.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "game/world/biome/Biome.h"

namespace Qub {

struct ColumnBiome {
  std::uint32_t biomeId = 0;
  std::uint32_t height = 0;
  friend bool operator==(const ColumnBiome&, const ColumnBiome&) = default;
};

class BiomeColumns {
public:
  // Works on list (index = biome id), shared with the caller.
  explicit BiomeColumns(std::shared_ptr<const Biome::BiomeList> list);

  // The biome id and height of column (x, z); a height that would round below 0 is 0. Throws
  // std::runtime_error "0 => BiomeAttributes path not add" for an empty list. Any thread.
  ColumnBiome Get(std::int32_t x, std::int32_t z) const;
  // The columns of the width x depth area whose minimum corner is origin, into out (at least
  // width * depth entries, which debug builds assert; x outer, z inner: out[i * depth + j] is
  // column origin + (i, j)).
  // Throws like Get. Any thread.
  void Area(Engine::Int2 origin, int width, int depth, std::span<ColumnBiome> out) const;

private:
  std::shared_ptr<const Biome::BiomeList> list;
};

}  // namespace Qub
