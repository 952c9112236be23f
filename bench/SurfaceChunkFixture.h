#pragma once
// A 16 x 128 x 16 chunk of surface-like terrain for the block benchmarks: bedrock, stone with
// ores and two closed caves lit by torches and glowstone, dirt and grass round a rolling surface
// near y = 64, a lake in a basin, trees with leaves and weeds on the grass; and block rows with
// the shipped tables' opacity and light.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/blocks/Block.h"
#include "game/blocks/LightPass.h"
#include "game/blocks/MemoryBlockTables.h"

namespace BenchFixture {

using Qub::Block;
using Qub::LightPass;

inline Qub::MemoryBlockTables& Tables() {
  static Qub::MemoryBlockTables tables = [] {
    Qub::MemoryBlockTables t;
    // Opacity and light as the shipped block table gives them.
    const struct {
      uint8_t id;
      const char* type;
      uint8_t opacity, light;
      bool plant;
    } rows[] = {{0, "BedRock", 1, 0, false},    {1, "Grass", 1, 0, false},
                {2, "Dirt", 1, 0, false},       {3, "Stone", 1, 0, false},
                {5, "Coal", 1, 0, false},       {6, "Iron", 1, 0, false},
                {9, "Log_OAk", 1, 0, false},    {11, "GlowStone", 1, 15, false},
                {35, "Torch", 0, 14, false},    {128, "LeavesOak", 1, 0, false},
                {150, "Weeds", 0, 0, true},     {254, "Water", 0, 0, false},
                {255, "Air", 0, 0, false}};
    for (const auto& r : rows) {
      t.AddBlock(r.id, r.type, r.opacity, r.light, r.plant);
    }
    return t;
  }();
  return tables;
}

inline std::vector<uint32_t> SurfaceChunk() {
  std::vector<uint32_t> blocks(LightPass::CellCount, Block::Air);
  auto set = [&](int x, int y, int z, uint32_t id) {
    if (x >= 0 && x < 16 && y >= 0 && y < 128 && z >= 0 && z < 16) blocks[LightPass::Index(x, y, z)] = id;
  };
  uint32_t noise = 2463534242u;
  auto next = [&] {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
  };
  for (int x = 0; x < 16; ++x) {
    for (int z = 0; z < 16; ++z) {
      // The lake's basin: its bed lies below the water line (63), the shore above it.
      const bool lake = x >= 1 && x <= 5 && z >= 1 && z <= 6;
      const int surface =
          lake ? 58 : 64 + static_cast<int>(std::lround(4 * std::sin(x * 0.4) + 3 * std::cos(z * 0.3)));
      for (int y = 0; y <= surface; ++y) {
        uint32_t id = y == 0 ? 0u : y < surface - 4 ? 3u : y < surface ? 2u : 1u;
        if (id == 3 && next() % 40 == 0) id = next() % 2 ? 5u : 6u;
        // Caves: two winding tubes.
        const double caveA = std::hypot(x - 8 - 4 * std::sin(z * 0.5), y - 30.0);
        const double caveB = std::hypot(z - 6 - 3 * std::cos(x * 0.4), y - 45.0);
        if (y > 0 && (caveA < 3 || caveB < 2.5)) id = Block::Air;
        set(x, y, z, id);
      }
      if (lake) {
        for (int y = surface + 1; y <= 63; ++y) set(x, y, z, Block::Water);
      } else if (next() % 6 == 0) {
        set(x, surface + 1, z, 150);
      }
    }
  }
  // Two trees and their crowns.
  for (const auto& [tx, tz] : {std::pair{11, 11}, std::pair{3, 12}}) {
    const int base = 70;
    for (int y = base; y < base + 5; ++y) set(tx, y, tz, 9);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dz = -2; dz <= 2; ++dz)
        for (int dy = 3; dy <= 5; ++dy)
          if (dx || dz || dy == 5) set(tx + dx, base + dy, tz + dz, 128);
  }
  // Torches in the caves' air and glowstone in a cave's ceiling, all below the surface, so only
  // they light the caves.
  set(8, 28, 0, 35);
  set(12, 28, 15, 35);
  set(6, 44, 6, 35);
  set(8, 33, 0, 11);
  return blocks;
}

}  // namespace BenchFixture
