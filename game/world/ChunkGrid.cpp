#include "game/world/ChunkGrid.h"

#include <array>
#include <memory>

#include <fmt/format.h>

#include "game/world/CellPacker.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ChunkGridLog = Lumo::GameLog("ChunkGrid");

}  // namespace

namespace Qub {

// Cell buffers of every grid of the process. Never freed: a reader may still hold a buffer
// that changed hands, so its memory must stay readable; the pool only grows to the most grids
// live at once.
class ChunkGrid::Pool {
public:
  static Pool& Instance() {
    static Pool* pool = new Pool;  // outlives every grid, static ones included
    return *pool;
  }

  // A buffer stamped as owner's and filled by fill(ids) (a buffer of CellCount ids).
  template <class Fill>
  Cells* Take(const ChunkGrid* owner, Fill&& fill) {
    Cells* cells = nullptr;
    {
      std::lock_guard lock(mutex);
      if (!free.empty()) {
        cells = free.back();
        free.pop_back();
      }
    }
    if (cells == nullptr) cells = new Cells;
    const uint32_t stamp = cells->stamp.load(std::memory_order_relaxed);
    cells->stamp.store(stamp + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    cells->owner.store(owner, std::memory_order_relaxed);
    fill(cells->ids);
    cells->stamp.store(stamp + 2, std::memory_order_release);
    return cells;
  }

  // Takes cells back; readers that still hold them see another owner.
  void Give(Cells* cells) {
    const uint32_t stamp = cells->stamp.load(std::memory_order_relaxed);
    cells->stamp.store(stamp + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    cells->owner.store(nullptr, std::memory_order_relaxed);
    cells->stamp.store(stamp + 2, std::memory_order_release);
    std::lock_guard lock(mutex);
    free.push_back(cells);
  }

private:
  std::mutex mutex;
  std::vector<Cells*> free;
};

namespace {

// Scratch cells for packing and unpacking, one per thread.
std::array<uint16_t, ChunkGrid::CellCount>& Scratch() {
  thread_local auto scratch = std::make_unique<std::array<uint16_t, ChunkGrid::CellCount>>();
  return *scratch;
}

}  // namespace

ChunkGrid::ChunkGrid()
    : live(Pool::Instance().Take(this, [](std::atomic<uint16_t>* ids) {
        for (int i = 0; i < CellCount; ++i) ids[i].store(255, std::memory_order_relaxed);
      })),
      owned(live.load(std::memory_order_relaxed)) {}

ChunkGrid::~ChunkGrid() {
  if (Cells* cells = live.load(std::memory_order_relaxed)) Pool::Instance().Give(cells);
}

uint32_t ChunkGrid::ReadShared(int index) const {
  MarkUsed();
  for (;;) {
    const Cells* cells = live.load(std::memory_order_acquire);
    if (cells == nullptr) {
      std::lock_guard lock(change);
      LiveLocked();
      continue;
    }
    const uint32_t stamp = cells->stamp.load(std::memory_order_acquire);
    const ChunkGrid* owner = cells->owner.load(std::memory_order_relaxed);
    const uint16_t id = cells->ids[index].load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (owner == this && stamp % 2 == 0 && cells->stamp.load(std::memory_order_relaxed) == stamp) return id;
  }
}

ChunkGrid::Cells* ChunkGrid::LiveLocked() const {
  if (Cells* cells = live.load(std::memory_order_relaxed)) return cells;
  std::array<uint16_t, CellCount>& scratch = Scratch();
  if (!CellPacker::Unpack(packed, scratch)) {
    // Only damaged memory gets here; the chunk reads as air rather than as garbage.
    ChunkGridLog.Error(
        fmt::format("the packed cells of a chunk ({} bytes) do not unpack; "
                    "the chunk is air now",
                    packed.size()));
    scratch.fill(255);
  }
  Cells* cells = Pool::Instance().Take(this, [&](std::atomic<uint16_t>* ids) {
    for (int i = 0; i < CellCount; ++i) ids[i].store(scratch[i], std::memory_order_relaxed);
  });
  packed = std::vector<uint8_t>();  // an empty list would keep the capacity
  used.store(true, std::memory_order_relaxed);
  live.store(cells, std::memory_order_release);
  return cells;
}

void ChunkGrid::WriteShared(int index, uint16_t id) {
  MarkUsed();
  std::lock_guard lock(change);
  LiveLocked()->ids[index].store(id, std::memory_order_relaxed);
}

void ChunkGrid::CopyTo(std::span<uint32_t, CellCount> out) const {
  MarkUsed();
  // Holding the mutex keeps the buffer from changing hands during the copy.
  std::lock_guard lock(change);
  const Cells* cells = LiveLocked();
  for (int i = 0; i < CellCount; ++i) out[i] = cells->ids[i].load(std::memory_order_relaxed);
}

bool ChunkGrid::CompactIfIdle() {
  if (owned || used.exchange(false, std::memory_order_relaxed)) return false;
  std::lock_guard lock(change);
  Cells* cells = live.load(std::memory_order_relaxed);
  if (cells == nullptr) return false;
  std::array<uint16_t, CellCount>& scratch = Scratch();
  for (int i = 0; i < CellCount; ++i) scratch[i] = cells->ids[i].load(std::memory_order_relaxed);
  std::vector<uint8_t> bytes = CellPacker::Pack(scratch);
  if (bytes.empty()) return false;  // no room for a context: stay live
  packed = std::move(bytes);
  live.store(nullptr, std::memory_order_release);
  Pool::Instance().Give(cells);
  return true;
}

size_t ChunkGrid::CellBytes() const {
  if (!IsCompact()) return sizeof(Cells);
  std::lock_guard lock(change);
  return live.load(std::memory_order_relaxed) ? sizeof(Cells) : packed.size();
}

}  // namespace Qub
