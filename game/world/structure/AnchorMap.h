#pragma once
// The cells of one chunk where each structure anchor may hold, column by column, found in one
// pass over the grid so the generator asks a structure's OnCondition only there. Plant cells
// are exactly those of StructureCondition::IsPlantAnchor; clearing cells are those in
// StructureCondition::InClearingRange with Grass below, which include every IsClearing anchor.
// Built and read by the generation thread.

#include <array>
#include <bit>
#include <cstdint>

#include "game/world/ChunkGrid.h"
#include "game/world/structure/IStructure.h"

namespace Qub {

class AnchorMap {
public:
  // A set of the heights 0 .. SizeY - 1 of one column.
  class Cells {
  public:
    // The empty set, or with all true every height.
    explicit Cells(bool all = false) { words.fill(all ? ~uint64_t{0} : 0); }
    void Add(int y) { words[static_cast<size_t>(y >> 6)] |= uint64_t{1} << (y & 63); }
    bool Has(int y) const { return (words[static_cast<size_t>(y >> 6)] >> (y & 63)) & 1u; }
    // The lowest height >= y in the set; SizeY when there is none. y in 0 .. SizeY.
    int NextFrom(int y) const {
      size_t w = static_cast<size_t>(y >> 6);
      if (w >= words.size()) return ChunkGrid::SizeY;
      uint64_t left = words[w] & (~uint64_t{0} << (y & 63));
      while (left == 0) {
        if (++w == words.size()) return ChunkGrid::SizeY;
        left = words[w];
      }
      return static_cast<int>(w * 64) + std::countr_zero(left);
    }
    Cells& operator|=(const Cells& other) {
      for (size_t w = 0; w < words.size(); ++w) words[w] |= other.words[w];
      return *this;
    }

  private:
    static_assert(ChunkGrid::SizeY % 64 == 0);
    std::array<uint64_t, ChunkGrid::SizeY / 64> words;
  };

  // Finds the plant and clearing cells of blocks (reads the block registry).
  explicit AnchorMap(const ChunkGrid& blocks);

  // The cells of local column (x, z) where anchor may hold: every cell for Anywhere.
  const Cells& Of(StructureAnchor anchor, int x, int z) const;

private:
  static size_t Column(int x, int z) { return static_cast<size_t>(x * ChunkGrid::SizeZ + z); }

  std::array<Cells, ChunkGrid::SizeX * ChunkGrid::SizeZ> plants;
  std::array<Cells, ChunkGrid::SizeX * ChunkGrid::SizeZ> clearings;
};

}  // namespace Qub
