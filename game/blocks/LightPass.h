#pragma once
// The light pass of one chunk: turns the chunk's block ids into its light levels (0..15) in
// three steps, columns of sky and emitted light, spill from lit opaque cells into their open
// neighbours, and a flood that raises solid cells one level less per step. Light never crosses
// the chunk border.
//
// Speed: the steps work on rows of 16 cells along z (the grids' contiguous axis), a whole row
// per vector operation. The spill's "later cell overwrites" rule becomes a fixed priority among
// a cell's neighbours (the one visited last wins), so rows need no order. The flood starts with
// one sweep that raises every solid cell to one less than its brightest neighbour; only rows
// that sweep raised can raise others. They are listed under the brightest level they took and
// worked through brightest first, each visit settling a whole row and raising the rows around
// it, so most rows are visited once. While the spill and the flood run, open cells carry a mark
// in their level that no raise reaches. Scratch space is owned by the pass and reused: a pass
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
  // The sky's share alone under a full sky: Run at level 15 with every block's emitted light
  // left out. How much of the sky a cell sees whatever the hour, so the shaders can tell open
  // ground from a cave at night. Same thread rules as Run.
  void RunSky(std::span<const uint32_t, CellCount> blocks, std::span<uint8_t, CellCount> skyLights);

private:
  static constexpr int StepX = SizeY * SizeZ, StepY = SizeZ;
  static constexpr int RowCount = SizeX * SizeY;
  static_assert(SizeZ == 16, "a row is one 16-lane vector");
  static_assert(RowCount <= 65536, "flood entries are 16-bit");

  void Pass(std::span<const uint32_t, CellCount> blocks, uint8_t globalLightLevel, bool emitted,
            std::span<uint8_t, CellCount> lights);
  void ReadRecords(bool emitted);
  void ReadCells(std::span<const uint32_t, CellCount> blocks);
  void Columns(uint8_t globalLightLevel, uint8_t* level);
  void Spill(uint8_t* level);
  void Flood(uint8_t* level);
  // Takes the open cells' mark off the levels.
  void Unmark(uint8_t* level);

  // Per cell: kOpaque and the emitted light, from the records of the ids below 256 (entry 256
  // stands for every larger id: an item, open and dark).
  std::array<uint8_t, 257> cellOf{};
  std::vector<uint8_t> cells;
  // Per row (x, y): whether it holds an open cell, and a lit opaque one after the columns step.
  std::vector<uint8_t> rowOpen, rowLitOpaque;
  // The flood's rows by the brightest level their raised cells took (levels are clamped to
  // kMaxLevel), and per row a bit for each level whose list holds it.
  static constexpr uint8_t kMaxLevel = 15;
  // A row enters a level's list at most once; one spare entry takes the write of a row that
  // is not added.
  static constexpr int ListSize = RowCount + 1;
  std::vector<uint16_t> rowsAt;  // kMaxLevel + 1 lists of ListSize entries
  std::vector<uint16_t> queuedLevels;
};

}  // namespace Qub
