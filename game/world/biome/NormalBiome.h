#pragma once
// The column rules every biome applies (the biome classes differ only through their data
// asset): bedrock at y 0, the surface at the sea level plus (or minus) the column's height,
// valleys cut by ridge noise, surface layer rules, plants on grass, caves and ores below.
// Also keeps the world noise offset, derived from the world seed on first use.

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "game/world/biome/Biome.h"
#include "game/world/biome/UndergroundColumn.h"

namespace Qub {

class NormalBiome : public Biome {
public:
  static constexpr int WaterLine = 45;     // sea level
  static constexpr int ValleyFloorBar = 46;
  static constexpr std::uint32_t BedRock = 0, Grass = 1, Stone = 3, Weeds = 150, RedFlower = 151,
                                 YellowFlower = 152, Air = 255;

  // The per-column part of the block function, worked out once per column.
  struct Column {
    std::int32_t surface = 0;  // s, after a valley cut
    bool valley = false;       // a valley core or edge: the surface shows stone, caves and ores
    const SubBlock* layer = nullptr;
    // Optional: this column's cells as the cave and ore rules settle them; cells it covers are
    // read instead of sampled (same results).
    const UndergroundColumn* underground = nullptr;
  };

  NormalBiome(std::uint32_t id, const Table_Biome::BiomeConfig* config) : Biome(id, config) {}

  // How far the world noise offset reaches on each axis, in blocks. Far enough that seeds land
  // in unrelated regions of every noise (the broadest, the biome weights, repeat only every
  // 70,000 blocks or more), near enough that the noise arguments keep a fine float grid (the
  // detail noise at +-65,536 blocks still resolves a two-hundredth of a block).
  static constexpr std::int32_t OffsetReach = 65536;
  // The world noise offset; when it is (0, 0) it is derived from the seed given to ResetOffset
  // (x then y, each an integer in [-OffsetReach, OffsetReach) from a fresh generator) and
  // stored. Any thread.
  static Engine::Int2 Offset();
  // Sets the offset to (0, 0); the next Offset derives it from worldSeed. Main thread, while
  // no other thread generates.
  static void ResetOffset(std::int32_t worldSeed);

  // The column values for world column (x, z) of stored height `height`. Reads the stored
  // offset, which the column function has derived by then. Any thread.
  Column PrepareColumn(std::int32_t x, std::int32_t z, std::uint32_t height) const;
  // The block function for one cell of a prepared column. The thread that owns
  // QubWorld::Random (plants draw from it). Inline: the generator calls it for every cell
  // below a column's top.
  std::uint32_t GetBlock(std::int32_t x, std::int32_t y, std::int32_t z, Engine::Int3 chunkPos,
                         const Column& column) const {
    if (y == 0) return BedRock;
    const std::int32_t s = column.surface;
    if (y == s) {
      if (column.valley || column.layer->surfaceBlock == Stone) return Underground(x, y, z, column);
      return column.layer->surfaceBlock;
    }
    if (y < s) {
      if (column.valley || y <= s - column.layer->fillHeight || column.layer->subSurfaceBlock == Stone)
        return Underground(x, y, z, column);
      return column.layer->subSurfaceBlock;
    }
    if (y >= 47 && y == s + 1 && GetBlock(x, s, z, chunkPos, column) == Grass) return Plant(x, y, z);
    return Air;
  }
  // The highest y at which GetBlock can give anything but Air in the prepared column (a plant
  // over the surface); above it, except at y 0, GetBlock gives Air. Any thread.
  static std::int32_t TopOfColumn(const Column& column) { return column.surface + 1; }
  // The highest y at which GetBlock can come to the cave and ore rules (Underground) in the
  // prepared column; above it the layer rule's blocks or air lie. Any thread.
  static std::int32_t TopOfUnderground(const Column& column);
  // PrepareColumn then the cell. Same thread rule.
  std::uint32_t GetBlock(std::int32_t x, std::int32_t y, std::int32_t z, Engine::Int3 chunkPos,
                         std::uint32_t height) const override;
  // How deep a column with ridge value r is cut when it may be cut at all: 16 in a valley core
  // (r < 0.1), fading to 0 across the edge (r < 0.15); nullopt outside valleys. Any thread.
  static std::optional<std::int32_t> ValleyCut(float r);
  // The cell below or at the surface: stone, or what the cave and ore rules make of it. Any
  // thread.
  std::uint32_t Underground(std::int32_t x, std::int32_t y, std::int32_t z, const Column& column) const {
    if (column.underground && column.underground->Covers(y)) return column.underground->BlockAt(y);
    return SampleUnderground(x, y, z);
  }

private:
  std::uint32_t Plant(std::int32_t x, std::int32_t y, std::int32_t z) const;
  // Underground at a cell no settled column covers: the cave test and the lodes sampled there.
  std::uint32_t SampleUnderground(std::int32_t x, std::int32_t y, std::int32_t z) const;

  static inline std::atomic<std::int32_t> offsetX{0}, offsetY{0}, offsetSeed{0};
};

}  // namespace Qub
