#include "game/blocks/LightPass.h"

#include <algorithm>
#include <cstring>

#include "game/blocks/Block.h"

namespace Qub {

namespace {

// A row of 16 cells along z; comparisons give 0 or all bits per lane.
using Row = uint8_t __attribute__((vector_size(16)));
using RowMask = int8_t __attribute__((vector_size(16)));

constexpr uint8_t kOpaque = 0x80, kLightBits = 0x0F;
// From the columns step to the end of the flood an open cell's level carries this mark: no
// level the flood gives reaches it, so the flood never raises an open cell without testing
// whether it is one, and levels compare as signed bytes.
constexpr uint8_t kOpenMark = 0x40;

Row Load(const uint8_t* cells) {
  Row row;
  std::memcpy(&row, cells, sizeof row);
  return row;
}

void Store(uint8_t* cells, Row row) { std::memcpy(cells, &row, sizeof row); }

Row Select(RowMask mask, Row yes, Row no) {
  const Row bits = reinterpret_cast<Row>(mask);
  return (yes & bits) | (no & ~bits);
}

// Written as a choice between the two so that compilers make it one instruction.
Row Max(Row a, Row b) { return a > b ? a : b; }

// Minus one in the lanes of step (0 or 1 each), stopping at 0, in two operations.
Row DimBy(Row row, Row step) { return Max(row, step) - step; }

// Minus one, stopping at 0.
Row Dim(Row row) { return DimBy(row, Row{} + 1); }

// Below, as signed bytes: levels, marked or not, stay under 0x80.
RowMask Below(Row a, Row b) { return reinterpret_cast<RowMask>(a) < reinterpret_cast<RowMask>(b); }

RowMask IsOpaque(Row cells) { return reinterpret_cast<RowMask>(cells) < 0; }

// Whether any lane is set; only the top bit of each lane is read, so for masks only.
bool AnyLane(RowMask mask) {
#if defined(__SSE2__)
  return __builtin_ia32_pmovmskb128(reinterpret_cast<__attribute__((vector_size(16))) char>(mask)) != 0;
#else
  uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
#endif
}

bool Any(Row row) {
  uint64_t halves[2];
  std::memcpy(halves, &row, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The brightest lane.
uint8_t Brightest(Row row) {
  const Row zero{};
  row = Max(row, __builtin_shufflevector(row, zero, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23));
  row = Max(row, __builtin_shufflevector(row, zero, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19));
  row = Max(row, __builtin_shufflevector(row, zero, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17));
  row = Max(row, __builtin_shufflevector(row, zero, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  return row[0];
}

// The neighbour row along z: lane z holds lane z - 1 (Lower) or z + 1 (Upper); the lane past
// the chunk border holds 0, a dark open cell.
Row Lower(Row row) {
  return __builtin_shufflevector(row, Row{}, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
}
Row Upper(Row row) {
  return __builtin_shufflevector(row, Row{}, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
}

}  // namespace

LightPass::LightPass()
    : cells(CellCount),
      rowOpen(RowCount),
      rowLitOpaque(RowCount),
      rowsAt((kMaxLevel + 1) * ListSize),
      queuedLevels(RowCount) {}

void LightPass::Run(std::span<const uint32_t, CellCount> blocks, uint8_t globalLightLevel,
                    std::span<uint8_t, CellCount> lights) {
  Pass(blocks, globalLightLevel, true, lights);
}

void LightPass::RunSky(std::span<const uint32_t, CellCount> blocks, std::span<uint8_t, CellCount> skyLights) {
  Pass(blocks, kMaxLevel, false, skyLights);
}

void LightPass::Pass(std::span<const uint32_t, CellCount> blocks, uint8_t globalLightLevel, bool emitted,
                     std::span<uint8_t, CellCount> lights) {
  ReadRecords(emitted);
  ReadCells(blocks);
  Columns(globalLightLevel, lights.data());
  Spill(lights.data());
  Flood(lights.data());
  Unmark(lights.data());
}

void LightPass::ReadRecords(bool emitted) {
  for (uint32_t id = 0; id < 256; ++id) {
    const BlockTables::BlockConfig* row = Block::Create(id)->block;
    // Clamped so that a bad row cannot push levels past the range the lists are sized for.
    const uint8_t light = row && emitted ? std::min<uint8_t>(row->Light, kMaxLevel) : 0;
    cellOf[id] = static_cast<uint8_t>((row && row->Opacity != 0 ? kOpaque : 0) | light);
  }
  cellOf[256] = 0;
}

// The loops below keep their grids in local pointers: byte stores may alias any member, which
// would make the compiler reload every member pointer after each store.

void LightPass::ReadCells(std::span<const uint32_t, CellCount> blocks) {
  const uint8_t* const of = cellOf.data();
  uint8_t* const out = cells.data();
  // Most rows hold one block (open air, buried stone): one lookup for the row.
  using Ids4 = uint32_t __attribute__((vector_size(16)));
  for (int row = 0; row < CellCount; row += SizeZ) {
    const uint32_t* const ids = blocks.data() + row;
    Ids4 same = Ids4{} + 0xFFFFFFFFu;
    for (int part = 0; part < SizeZ / 4; ++part) {
      Ids4 four;
      std::memcpy(&four, ids + 4 * part, sizeof four);
      same &= reinterpret_cast<Ids4>(four == ids[0]);
    }
    uint64_t halves[2];
    std::memcpy(halves, &same, sizeof halves);
    if ((halves[0] & halves[1]) == ~0ull) {
      Store(out + row, Row{} + of[std::min<uint32_t>(ids[0], 256)]);
      continue;
    }
    for (int z = 0; z < SizeZ; ++z) out[row + z] = of[std::min<uint32_t>(ids[z], 256)];
  }
}

void LightPass::Columns(uint8_t globalLightLevel, uint8_t* level) {
  const uint8_t* const cell = cells.data();
  uint8_t* const open = rowOpen.data();
  uint8_t* const litOpaque = rowLitOpaque.data();
  const Row sky = Row{} + std::min<uint8_t>(globalLightLevel, kMaxLevel);
  const Row lightBits = Row{} + kLightBits;
  const Row one = Row{} + 1, openMark = Row{} + kOpenMark;
  for (int x = 0; x < SizeX; ++x) {
    Row above = sky;
    for (int y = SizeY - 1; y >= 0; --y) {
      const int row = x * StepX + y * StepY;
      const Row here = Load(&cell[row]);
      const RowMask opaque = IsOpaque(here);
      const Row opaqueBits = reinterpret_cast<Row>(opaque);
      // The top layer takes the sky itself: an opaque top cell is dark, not one level less.
      Row lit = y == SizeY - 1 ? Select(opaque, Row{}, above) : DimBy(above, opaqueBits & one);
      lit = Max(lit, here & lightBits);
      Store(&level[row], lit | (openMark & ~opaqueBits));
      above = lit;
      const int rowIndex = x * SizeY + y;
      open[rowIndex] = AnyLane(~opaque);
      litOpaque[rowIndex] = Any(opaqueBits & lit);
    }
  }
}

void LightPass::Spill(uint8_t* level) {
  // In the visiting order x, y, z a later lit opaque cell overwrites an earlier one, so an open
  // cell takes its value from the lit opaque neighbour visited last: x + 1 before y + 1 before
  // z + 1 before z - 1 before y - 1 before x - 1. Rows are applied lowest priority first.
  const uint8_t* const cell = cells.data();
  const uint8_t* const open = rowOpen.data();
  const uint8_t* const litOpaque = rowLitOpaque.data();
  const Row lightBits = Row{} + kLightBits;
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
      const int rowIndex = x * SizeY + y;
      if (!open[rowIndex]) continue;
      const bool litAround = litOpaque[rowIndex] || (x > 0 && litOpaque[rowIndex - SizeY]) ||
                             (x < SizeX - 1 && litOpaque[rowIndex + SizeY]) ||
                             (y > 0 && litOpaque[rowIndex - 1]) ||
                             (y < SizeY - 1 && litOpaque[rowIndex + 1]);
      if (!litAround) continue;
      const int row = x * StepX + y * StepY;
      const Row here = Load(&cell[row]);
      const Row emitted = here & lightBits;
      // Open lanes are marked; only opaque lanes are read as neighbours below.
      const Row before = Load(&level[row]);
      Row spilled = before;
      auto from = [&](Row neighbourCells, Row neighbourLevel) {
        const RowMask lit = IsOpaque(neighbourCells) & (neighbourLevel != 0);
        spilled = Select(lit, Max(emitted, neighbourLevel) - 1, spilled);
      };
      if (x > 0) from(Load(&cell[row - StepX]), Load(&level[row - StepX]));
      if (y > 0) from(Load(&cell[row - StepY]), Load(&level[row - StepY]));
      from(Lower(here), Lower(before));
      from(Upper(here), Upper(before));
      if (y < SizeY - 1) from(Load(&cell[row + StepY]), Load(&level[row + StepY]));
      if (x < SizeX - 1) from(Load(&cell[row + StepX]), Load(&level[row + StepX]));
      Store(&level[row], Select(IsOpaque(here), before, spilled | (Row{} + kOpenMark)));
    }
  }
}

void LightPass::Unmark(uint8_t* level) {
  const Row lightBits = Row{} + kLightBits;
  for (int row = 0; row < CellCount; row += SizeZ) Store(&level[row], Load(&level[row]) & lightBits);
}

void LightPass::Flood(uint8_t* level) {
  // The flood's result does not depend on the queue order. One sweep raises every opaque cell
  // to one less than its brightest neighbour; a cell the sweep leaves alone has nothing more
  // to give its neighbours than the sweep gave them, so only raised rows go on. A raised row is
  // listed under the brightest level it got and the lists are worked through brightest first:
  // a row's visit spreads its opaque lanes along the row until they settle, then raises the
  // opaque cells of the four rows around it to one less than its own where they are darker,
  // listing each raised row under the brightest level it took. Light that has not spread yet
  // is never brighter than the list being worked on, so rows are only ever listed under darker
  // levels, and most rows are visited once.
  const uint8_t* const cell = cells.data();
  uint16_t* const queued = queuedLevels.data();
  uint16_t* const lists = rowsAt.data();
  int counts[kMaxLevel + 1] = {};
  std::fill(queuedLevels.begin(), queuedLevels.end(), 0);
  // Lists the row under level d once; a level below 2 has nothing to spread.
  auto queue = [&](int rowIndex, uint8_t d) {
    const uint16_t bit = static_cast<uint16_t>(1u << d);
    if (d < 2 || (queued[rowIndex] & bit)) return;
    queued[rowIndex] |= bit;
    lists[d * ListSize + counts[d]++] = static_cast<uint16_t>(rowIndex);
  };
  const Row lightBits = Row{} + kLightBits;
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
      const int row = x * StepX + y * StepY;
      const RowMask opaque = IsOpaque(Load(&cell[row]));
      if (!AnyLane(opaque)) continue;
      const Row current = Load(&level[row]);
      auto levelAt = [&](int at) { return Load(&level[at]) & lightBits; };
      const Row plain = current & lightBits;
      Row brightest = Max(Lower(plain), Upper(plain));
      if (x > 0) brightest = Max(brightest, levelAt(row - StepX));
      if (x < SizeX - 1) brightest = Max(brightest, levelAt(row + StepX));
      if (y > 0) brightest = Max(brightest, levelAt(row - StepY));
      if (y < SizeY - 1) brightest = Max(brightest, levelAt(row + StepY));
      const Row raised = Dim(brightest);
      // Open lanes are marked above any level, so they never rise.
      const RowMask raise = Below(current, raised);
      if (!AnyLane(raise)) continue;
      Store(&level[row], Select(raise, raised, current));
      queue(x * SizeY + y, Brightest(raised & reinterpret_cast<Row>(raise)));
    }
  }
  const Row openMark = Row{} + kOpenMark;
  for (int d = kMaxLevel; d >= 2; --d) {
    // Rows are listed under darker levels only, so this list stays as it is.
    const uint16_t* const rows = lists + d * ListSize;
    for (int n = 0; n < counts[d]; ++n) {
      const int rowIndex = rows[n];
      const int x = rowIndex / SizeY, y = rowIndex % SizeY;
      const int row = x * StepX + y * StepY;
      Row current = Load(&level[row]);
      const Row opaque = reinterpret_cast<Row>(Below(current, openMark));
      // What each lane gives its neighbours: open lanes gave theirs in the sweep.
      Row spread = Dim(current & opaque);
      for (;;) {
        const Row along = Max(current, Max(Lower(spread), Upper(spread)) & opaque);
        if (!AnyLane(along != current)) break;
        current = along;
        spread = Dim(current & opaque);
      }
      Store(&level[row], current);
      // Marked open lanes are never below a level, so only opaque cells rise.
      auto raiseRow = [&](int target, int targetIndex) {
        const Row old = Load(&level[target]);
        const RowMask raise = Below(old, spread);
        if (!AnyLane(raise)) return;
        Store(&level[target], Max(old, spread));
        queue(targetIndex, Brightest(spread & reinterpret_cast<Row>(raise)));
      };
      if (x > 0) raiseRow(row - StepX, rowIndex - SizeY);
      if (x < SizeX - 1) raiseRow(row + StepX, rowIndex + SizeY);
      if (y > 0) raiseRow(row - StepY, rowIndex - 1);
      if (y < SizeY - 1) raiseRow(row + StepY, rowIndex + 1);
    }
  }
}

}  // namespace Qub
