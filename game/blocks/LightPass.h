#pragma once
// The light pass of one chunk: turns the chunk's block ids into its light levels (0..15) in
// three steps, columns of sky and emitted light, spill from lit opaque cells into their open
// neighbours, and a flood that raises solid cells one level less per step. Light never crosses
// the chunk border.
//
// Speed: the pass works on a padded copy of the chunk, one layer wider on every side, whose
// border cells are marked so that no step ever changes or spills into them; neighbour visits
// need no bounds checks. All scratch space is owned by the pass and reused, so a pass
// allocates nothing. Emitted light and the sky level are clamped to 15. One LightPass per
// thread; block records are read through the block registry, which must be filled.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Qub {

class LightPass {
public:
  static constexpr int SizeX = 16, SizeY = 128, SizeZ = 16;
  static constexpr int CellCount = SizeX * SizeY * SizeZ;

  // Index of cell (x, y, z) in the chunk's block and light grids ([x, y, z] order).
  static constexpr int Index(int x, int y, int z) { return (x * SizeY + y) * SizeZ + z; }

  LightPass();

  // Recomputes lights from blocks under the sky's globalLightLevel. Any thread; the caller
  // owns both grids, which must not change during the pass.
  void Run(std::span<const uint32_t, CellCount> blocks, uint8_t globalLightLevel,
           std::span<uint8_t, CellCount> lights);

private:
  // The padded grid keeps y contiguous so the column step walks memory in order.
  static constexpr int PX = SizeX + 2, PY = SizeY + 2, PZ = SizeZ + 2;
  static constexpr int Padded(int x, int y, int z) { return ((x + 1) * PZ + (z + 1)) * PY + (y + 1); }
  static constexpr int StepX = PZ * PY, StepY = 1, StepZ = PY;
  // Neighbour offsets in the visiting order x - 1, x + 1, y - 1, y + 1, z - 1, z + 1.
  static constexpr std::array<int, 6> Neighbours = {-StepX, StepX, -StepY, StepY, -StepZ, StepZ};
  static_assert(PX * PY * PZ <= 65536, "flood entries are 16-bit");

  void ReadRecords();
  void CopyBlocks(std::span<const uint32_t, CellCount> blocks);
  void Columns(uint8_t globalLightLevel);
  void Spill();
  void Flood();

  // Opacity (0 or 0xFF) and emitted light of the ids below 256, read from the registry per pass.
  std::array<uint8_t, 256> opaqueOf{}, lightOf{};
  // The padded chunk: border cells are opaque with a level no flood step can raise.
  std::vector<uint8_t> opaque, emitted, level;
  // The flood's cells by level; levels are clamped to kMaxLevel.
  static constexpr uint8_t kMaxLevel = 15;
  std::array<std::vector<uint16_t>, kMaxLevel + 1> buckets;
};

}  // namespace Qub
