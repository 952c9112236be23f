#pragma once
// The block ids of one generated chunk (16 x 128 x 16 cells, [x, y, z] order as in
// LightPass::Index). Ids are uint32 at the interface and 16-bit in the grid (ids stay far below
// 65536).
//
// Live and compact. A live grid holds its cells in a pooled buffer of relaxed 16-bit atomics;
// a compact grid holds them packed (CellPacker), about 2 KiB instead of 64 KiB. Compact grids
// expand on the first Get, Set or CopyTo, on whatever thread makes it; CompactIfIdle packs a
// grid nobody read or wrote since the previous call.
//
// Threads. Until Share (ChunkDataMap::Publish calls it) a grid belongs to the thread that made
// it, which fills it without any locking. Once shared, any thread may read and write it: reads
// take no lock; they check the buffer's stamp (odd while the buffer changes hands) and owner
// around the cell, so a read that raced with compaction is retried. Buffers go back to a pool
// and are never freed, so a reader holding a stale buffer still reads memory. Writes,
// expansion and compaction are serialised by the grid's mutex, so no write lands in a buffer
// after it was packed.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class ChunkGrid {
public:
  static constexpr int SizeX = LightPass::SizeX, SizeY = LightPass::SizeY, SizeZ = LightPass::SizeZ;
  static constexpr int CellCount = LightPass::CellCount;

  // A live grid of air (255), not shared. Any thread.
  ChunkGrid();
  // Hands the cell buffer back to the pool. Nobody may use the grid any more.
  ~ChunkGrid();
  ChunkGrid(const ChunkGrid&) = delete;
  ChunkGrid& operator=(const ChunkGrid&) = delete;

  // Whether local lies inside the grid. Any thread.
  static constexpr bool InRange(Engine::Int3 local) {
    return local.x >= 0 && local.x < SizeX && local.y >= 0 && local.y < SizeY && local.z >= 0 &&
           local.z < SizeZ;
  }

  // The id at local, which must be InRange; expands a compact grid. Any thread once shared.
  uint32_t Get(Engine::Int3 local) const {
    const int index = LightPass::Index(local.x, local.y, local.z);
    if (owned) return owned->ids[index].load(std::memory_order_relaxed);
    return ReadShared(index);
  }
  // Stores id (below 65536) at local, which must be InRange; expands a compact grid. Any thread
  // once shared.
  void Set(Engine::Int3 local, uint32_t id) {
    assert(id <= 0xFFFF && "block ids are 16-bit in a chunk grid");
    const int index = LightPass::Index(local.x, local.y, local.z);
    if (owned) owned->ids[index].store(static_cast<uint16_t>(id), std::memory_order_relaxed);
    else WriteShared(index, static_cast<uint16_t>(id));
  }
  // Copies every cell into out ([x, y, z] order); expands a compact grid. Any thread once
  // shared.
  void CopyTo(std::span<uint32_t, CellCount> out) const;

  // Lets other threads use the grid from now on. The making thread, once, before it hands the
  // grid over.
  void Share() { owned = nullptr; }
  // Packs the cells when nothing read or wrote them since the previous call (or since the grid
  // was made or expanded), and forgets the use otherwise; true when it packed. Any thread once
  // shared (never before); readers of this grid wait while it packs.
  bool CompactIfIdle();
  // Whether the grid is compact now. Any thread.
  bool IsCompact() const { return live.load(std::memory_order_acquire) == nullptr; }
  // Bytes the grid's cells take now: the buffer when live, the packed form when compact. Any
  // thread.
  size_t CellBytes() const;

private:
  // A pooled cell buffer; see the file comment.
  struct Cells {
    std::atomic<uint32_t> stamp{0};  // odd while the buffer changes hands
    std::atomic<const ChunkGrid*> owner{nullptr};
    std::atomic<uint16_t> ids[CellCount];
  };
  class Pool;

  uint32_t ReadShared(int index) const;
  void WriteShared(int index, uint16_t id);
  // The live buffer, expanding the grid first when it is compact. Holding `change`.
  Cells* LiveLocked() const;
  void MarkUsed() const {
    if (!used.load(std::memory_order_relaxed)) used.store(true, std::memory_order_relaxed);
  }

  mutable std::atomic<Cells*> live;        // null while compact
  mutable std::vector<uint8_t> packed;     // the cells while compact; guarded by `change`
  mutable std::mutex change;
  mutable std::atomic<bool> used{true};    // read or written since the last CompactIfIdle
  // The cells until Share, for the making thread's unlocked use. A plain pointer: only that
  // thread touches it before Share, and others reach the grid only after it.
  Cells* owned = nullptr;
};

}  // namespace Qub
