#include "game/blocks/LightPass.h"

#include <algorithm>

#include "game/blocks/Block.h"

namespace Qub {

namespace {
// Above any level a flood step can set (d - 1 <= 254), so border cells are never raised.
constexpr uint8_t kBorderLevel = 255;
}  // namespace

LightPass::LightPass()
    : opaque(PX * PY * PZ, 1), emitted(PX * PY * PZ, 0), level(PX * PY * PZ, kBorderLevel) {
  // Levels stay within 0..15, so an opaque cell is raised at most 14 times; the last write of
  // a relax step may land one entry past the kept ones.
  queue.resize(static_cast<size_t>(CellCount) * 15 + Neighbours.size());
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
    opaqueOf[id] = row && row->Opacity != 0 ? 1 : 0;
    // Clamped so that a bad row cannot push levels past the range the queue is sized for.
    lightOf[id] = row ? std::min<uint8_t>(row->Light, 15) : 0;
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
  globalLightLevel = std::min<uint8_t>(globalLightLevel, 15);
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
  for (int x = 0; x < SizeX; ++x) {
    for (int y = 0; y < SizeY; ++y) {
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

void LightPass::Flood() {
  // The flood's result does not depend on the queue order, so every cell that can raise a
  // neighbour (level 2 or more) is relaxed once in place of being queued first; raised cells
  // are queued and relaxed again. Open cells never change here, so one visit is all they need.
  size_t tail = 0;
  const auto relax = [&](int cell) {
    const int d = level[cell];
    if (d < 2) return;
    const uint8_t raised = static_cast<uint8_t>(d - 1);
    // Branch-free: the entry is always written and only kept when the neighbour was raised.
    for (const int offset : Neighbours) {
      const int next = cell + offset;
      const bool raise = opaque[next] & (level[next] < raised);
      level[next] = raise ? raised : level[next];
      queue[tail] = static_cast<uint16_t>(next);
      tail += raise;
    }
  };
  for (int x = 0; x < SizeX; ++x) {
    for (int z = 0; z < SizeZ; ++z) {
      const int column = Padded(x, 0, z);
      for (int y = 0; y < SizeY; ++y) relax(column + y);
    }
  }
  for (size_t head = 0; head < tail; ++head) relax(queue[head]);
}

}  // namespace Qub
