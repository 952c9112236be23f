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

Row Max(Row a, Row b) { return Select(a > b, a, b); }

// Minus one, stopping at 0.
Row Dim(Row row) { return row + reinterpret_cast<Row>(row != 0); }

RowMask IsOpaque(Row cells) { return reinterpret_cast<RowMask>(cells) < 0; }

bool Any(Row row) {
  uint64_t halves[2];
  std::memcpy(halves, &row, sizeof halves);
  return (halves[0] | halves[1]) != 0;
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
  for (int x = 0; x < SizeX; ++x) {
    Row above = sky;
    for (int y = SizeY - 1; y >= 0; --y) {
      const int row = x * StepX + y * StepY;
      const Row here = Load(&cell[row]);
      const RowMask opaque = IsOpaque(here);
      // The top layer takes the sky itself: an opaque top cell is dark, not one level less.
      Row lit = Select(opaque, y == SizeY - 1 ? Row{} : Dim(above), above);
      lit = Max(lit, here & lightBits);
      Store(&level[row], lit);
      above = lit;
      const int rowIndex = x * SizeY + y;
      open[rowIndex] = Any(reinterpret_cast<Row>(~opaque));
      litOpaque[rowIndex] = Any(reinterpret_cast<Row>(opaque) & lit);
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
      Store(&level[row], Select(IsOpaque(here), before, spilled));
    }
  }
}

void LightPass::Flood(uint8_t* level) {
  // The flood's result does not depend on the queue order. One sweep raises every opaque cell
  // to one less than its brightest neighbour; a cell the sweep leaves alone has nothing more
  // to give its neighbours than the sweep gave them, so only raised cells go on. They go on
  // by level, brightest first, a row at a time: the cells of a row at level d raise the
  // opaque cells beside them (in the row and in the four rows around it) that are darker than
  // d - 1, and a row that got cells of d - 1 is worked on for that level next.
  const uint8_t* const cell = cells.data();
  uint16_t* const queued = queuedLevels.data();
  uint16_t* const lists = rowsAt.data();
  int counts[kMaxLevel + 1] = {};
  std::fill(queuedLevels.begin(), queuedLevels.end(), 0);
  // Adds the row to the lists of the levels given, once per level, without branching on it.
  auto queue = [&](int rowIndex, unsigned levels) {
    levels &= ~queued[rowIndex];
    queued[rowIndex] |= static_cast<uint16_t>(levels);
    for (; levels; levels &= levels - 1) {
      const int d = __builtin_ctz(levels);
      lists[d * ListSize + counts[d]++] = static_cast<uint16_t>(rowIndex);
    }
  };
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
      const int row = x * StepX + y * StepY;
      const RowMask opaque = IsOpaque(Load(&cell[row]));
      if (!Any(reinterpret_cast<Row>(opaque))) continue;
      const Row current = Load(&level[row]);
      Row brightest = Max(Lower(current), Upper(current));
      if (x > 0) brightest = Max(brightest, Load(&level[row - StepX]));
      if (x < SizeX - 1) brightest = Max(brightest, Load(&level[row + StepX]));
      if (y > 0) brightest = Max(brightest, Load(&level[row - StepY]));
      if (y < SizeY - 1) brightest = Max(brightest, Load(&level[row + StepY]));
      const Row raised = Dim(brightest);
      const RowMask raise = opaque & (raised > current);
      if (!Any(reinterpret_cast<Row>(raise))) continue;
      Store(&level[row], Select(raise, raised, current));
      const Row raisedLevels = raised & reinterpret_cast<Row>(raise);
      unsigned levels = 0;
      for (int z = 0; z < SizeZ; ++z) levels |= 1u << raisedLevels[z];
      // Lanes left alone set bit 0, which no list uses.
      queue(x * SizeY + y, levels & ~1u);
    }
  }
  for (int d = kMaxLevel; d >= 2; --d) {
    const Row lower = Row{} + static_cast<uint8_t>(d - 1);
    const Row at = Row{} + static_cast<uint8_t>(d);
    const uint16_t lowerBit = static_cast<uint16_t>(1u << (d - 1));
    uint16_t* const next = lists + (d - 1) * ListSize;
    // Kept in a register while the rows of d are worked on.
    int nextCount = counts[d - 1];
    // Rows are added to the list of d - 1 only, so this list stays as it is.
    const uint16_t* const rows = lists + d * ListSize;
    for (int n = 0; n < counts[d]; ++n) {
      const int rowIndex = rows[n];
      const int x = rowIndex / SizeY, y = rowIndex % SizeY;
      const int row = x * StepX + y * StepY;
      const Row current = Load(&level[row]);
      const RowMask lit = current == at;
      if (!Any(reinterpret_cast<Row>(lit))) continue;
      // Stores whether or not a lane rises, and lists the row only if one did.
      auto raiseRow = [&](int target, int targetIndex, RowMask from) {
        const Row old = Load(&level[target]);
        const RowMask raise = IsOpaque(Load(&cell[target])) & from & (old < lower);
        Store(&level[target], Select(raise, lower, old));
        const bool add = Any(reinterpret_cast<Row>(raise)) && !(queued[targetIndex] & lowerBit);
        next[nextCount] = static_cast<uint16_t>(targetIndex);
        nextCount += add;
        queued[targetIndex] |= add ? lowerBit : 0;
      };
      const Row litBits = reinterpret_cast<Row>(lit);
      raiseRow(row, rowIndex, reinterpret_cast<RowMask>(Lower(litBits) | Upper(litBits)));
      if (x > 0) raiseRow(row - StepX, rowIndex - SizeY, lit);
      if (x < SizeX - 1) raiseRow(row + StepX, rowIndex + SizeY, lit);
      if (y > 0) raiseRow(row - StepY, rowIndex - 1, lit);
      if (y < SizeY - 1) raiseRow(row + StepY, rowIndex + 1, lit);
    }
    counts[d - 1] = nextCount;
  }
}

}  // namespace Qub
