#include "game/blocks/LightPass.h"

#include <algorithm>
#include <cstring>

#include "game/blocks/Block.h"

namespace Qub {

namespace {
// Above any level a flood step can set (d - 1 <= 254), so border cells are never raised.
constexpr uint8_t kBorderLevel = 255;

// All bits set, so that opaque & level is non-zero exactly where a lit opaque cell is.
constexpr uint8_t kOpaque = 0xFF;

// Eight cells of a column at once: open air and dark stone, most of a chunk, are skipped by
// the run instead of by the cell.
constexpr int kRun = 8;
static_assert(LightPass::SizeY % kRun == 0);

uint64_t Load8(const uint8_t* cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

// True when some byte of word is 2 or more.
bool AnyAtLeastTwo(uint64_t word) { return (word & 0xFEFEFEFEFEFEFEFEull) != 0; }
}  // namespace

LightPass::LightPass()
    : opaque(PX * PY * PZ, kOpaque), emitted(PX * PY * PZ, 0), level(PX * PY * PZ, kBorderLevel) {
  // A cell enters a level's bucket at most once (as a seed or when raised to that level).
  for (auto& bucket : buckets) bucket.reserve(CellCount);
}

void LightPass::Run(std::span<const uint32_t, CellCount> blocks, uint8_t globalLightLevel,
                    std::span<uint8_t, CellCount> lights) {
  ReadRecords();
  CopyBlocks(blocks);
  Columns(globalLightLevel);
  Spill();
  Flood();
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
      for (int z = 0; z < SizeZ; ++z) lights[Index(x, y, z)] = level[Padded(x, y, z)];
    }
  }
}

void LightPass::ReadRecords() {
  for (uint32_t id = 0; id < 256; ++id) {
    const BlockTables::BlockConfig* row = Block::Create(id)->block;
    opaqueOf[id] = row && row->Opacity != 0 ? kOpaque : 0;
    // Clamped so that a bad row cannot push levels past the range the queue is sized for.
    lightOf[id] = row ? std::min<uint8_t>(row->Light, kMaxLevel) : 0;
  }
}

void LightPass::CopyBlocks(std::span<const uint32_t, CellCount> blocks) {
  // Ids from 256 up are items without a block row: open and dark.
  for (int x = 0; x < SizeX; ++x) {
    for (int z = 0; z < SizeZ; ++z) {
      const int column = Padded(x, 0, z);
      for (int y = 0; y < SizeY; ++y) {
        const uint32_t id = blocks[Index(x, y, z)];
        opaque[column + y] = id < 256 ? opaqueOf[id] : 0;
        emitted[column + y] = id < 256 ? lightOf[id] : 0;
      }
    }
  }
}

void LightPass::Columns(uint8_t globalLightLevel) {
  globalLightLevel = std::min<uint8_t>(globalLightLevel, kMaxLevel);
  for (int x = 0; x < SizeX; ++x) {
    for (int z = 0; z < SizeZ; ++z) {
      const int column = Padded(x, 0, z);
      int above = globalLightLevel;
      for (int y = SizeY - 1; y >= 0; --y) {
        const int cell = column + y;
        int here;
        if (y == SizeY - 1) {
          here = opaque[cell] ? 0 : globalLightLevel;
        } else {
          here = opaque[cell] ? std::max(0, above - 1) : above;
        }
        here = std::max<int>(here, emitted[cell]);
        level[cell] = static_cast<uint8_t>(here);
        above = here;
      }
    }
  }
}

void LightPass::Spill() {
  // The visiting order x, y, z matters here (later cells overwrite earlier ones); a run of
  // kRun layers is skipped only when none of its cells is a lit opaque cell.
  for (int x = 0; x < SizeX; ++x) {
    for (int y0 = 0; y0 < SizeY; y0 += kRun) {
      uint64_t litOpaque = 0;
      for (int z = 0; z < SizeZ; ++z) {
        const int run = Padded(x, y0, z);
        litOpaque |= Load8(&opaque[run]) & Load8(&level[run]);
      }
      if (litOpaque == 0) continue;
      for (int y = y0; y < y0 + kRun; ++y) {
        for (int z = 0; z < SizeZ; ++z) {
          const int cell = Padded(x, y, z);
          if (!opaque[cell] || level[cell] == 0) continue;
          // Border cells are opaque, so they are never spilled into.
          for (const int offset : Neighbours) {
            const int next = cell + offset;
            if (opaque[next]) continue;
            level[next] = static_cast<uint8_t>(std::max(emitted[next] - 1, level[cell] - 1));
          }
        }
      }
    }
  }
}

void LightPass::Flood() {
  // The flood's result does not depend on the queue order, so cells are taken by level, from
  // 15 down: a cell raised while level L is worked on gets its final level L - 1 at once and is
  // worked on once, instead of being raised again and again by a first-in first-out queue.
  for (auto& bucket : buckets) bucket.clear();
  for (int x = 0; x < SizeX; ++x) {
    for (int z = 0; z < SizeZ; ++z) {
      const int column = Padded(x, 0, z);
      for (int y0 = 0; y0 < SizeY; y0 += kRun) {
        const int run = column + y0;
        // Dark cells raise nothing, and neither do cells without an opaque neighbour.
        if (!AnyAtLeastTwo(Load8(&level[run]))) continue;
        const uint64_t opaqueAround = Load8(&opaque[run - 1]) | Load8(&opaque[run + 1]) |
                                      Load8(&opaque[run - StepX]) | Load8(&opaque[run + StepX]) |
                                      Load8(&opaque[run - StepZ]) | Load8(&opaque[run + StepZ]);
        if (opaqueAround == 0) continue;
        for (int cell = run; cell < run + kRun; ++cell) {
          if (level[cell] >= 2) buckets[level[cell]].push_back(static_cast<uint16_t>(cell));
        }
      }
    }
  }
  for (int d = kMaxLevel; d >= 2; --d) {
    const uint8_t raised = static_cast<uint8_t>(d - 1);
    std::vector<uint16_t>& next = buckets[raised];
    for (const uint16_t cell : buckets[d]) {
      if (level[cell] != d) continue;
      for (const int offset : Neighbours) {
        const int neighbour = cell + offset;
        if (opaque[neighbour] && level[neighbour] < raised) {
          level[neighbour] = raised;
          next.push_back(static_cast<uint16_t>(neighbour));
        }
      }
    }
  }
}

}  // namespace Qub
