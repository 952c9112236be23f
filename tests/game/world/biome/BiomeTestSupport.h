#pragma once
// Small biome data assets for the terrain tests.

#include <cstdint>

#include "game/world/biome/BiomeAttributes.h"

namespace Qub::Testing {

// A biome of id with one layer rule (surface over fillHeight - 1 cells of sub), no caves and no
// ores; its height is its weight times 10.
inline BiomeAttributes PlainBiome(std::uint32_t id, std::uint8_t surface = 15, std::uint8_t sub = 16) {
  BiomeAttributes a;
  a.id = id;
  a.biomeName = "Plain" + std::to_string(id);
  a.scale = 1;
  a.heightWeight = 0.5f;
  a.increaseHeightLimit = 4;
  a.terrainHeight = 10;
  a.detailHeight = 0;
  a.terrainScale = 1;
  a.subBlockInfo = {{surface, sub, 999, 4}};
  return a;
}

}  // namespace Qub::Testing
