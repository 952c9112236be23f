#pragma once
// The chunk records of the loaded world ("MainWorld") and the one lock that guards them. The
// save manager and the generator hold the store by shared ownership: the main thread and the
// generation thread both change records here, and neither keeps a pointer into the other. Every
// change notes the chunk as changed with a frozen copy of its record, so taking the changes for
// a save moves pointers rather than records. Every operation is one step under the lock and may
// be called from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/BagItemData.h"
#include "game/data/ChunkSaveDate.h"
#include "game/data/Int3Less.h"

namespace Qub {

class ChunkRecordStore {
public:
  using Records = std::map<Engine::Int3, ChunkSaveDate, Int3Less>;
  using BlockChanges = std::vector<std::pair<Engine::Int3, std::uint32_t>>;
  using Frozen = std::shared_ptr<const ChunkSaveDate>;

  // Replaces every record (a world just loaded, or a fresh one) and notes them all as changed.
  void Reset(Records records);

  // A copy of the chunk's record, or a new empty one (not stored) when the chunk has none.
  ChunkSaveDate Load(Engine::Int3 position) const;
  // Stores (or replaces) a copy of the record under its position.
  void Save(const ChunkSaveDate& record);
  // Records changes (position relative to the chunk -> block id) in the chunk's record, made at
  // its first change, so what another thread adds to that record meanwhile is kept; returns a
  // copy of the updated record.
  ChunkSaveDate ModifyBlocks(Engine::Int3 position, const BlockChanges& changes);
  // Like ModifyBlocks, but a cell the record already has keeps its id (the first entry for a
  // cell wins, so a saved change beats a structure block).
  void AddBlocks(Engine::Int3 position, const BlockChanges& blocks);
  // True when the chunk has a record.
  bool Contains(Engine::Int3 position) const;
  // True when every position has a record.
  bool ContainsAll(std::span<const Engine::Int3> positions) const;

  // Stores items (shared, not copied) as the storage block at key of the chunk's record; false
  // (nothing stored) when the chunk has no record.
  bool WriteItems(Engine::Int3 chunkPos, Engine::Int3 key, const BagItemData::Slots& items);
  // A copy of the stored items at key; empty when the chunk has no record or stores nothing there.
  std::optional<BagItemData::Slots> ReadItems(Engine::Int3 chunkPos, Engine::Int3 key) const;
  // Removes the stored items at key; nothing happens when there are none.
  void DeleteItems(Engine::Int3 chunkPos, Engine::Int3 key);

  // The frozen copies of every record changed since the last call, in position order; clears the
  // changed set.
  std::vector<Frozen> TakeChanged();
  // A copy of every record (tests, tools).
  Records Snapshot() const;

private:
  void NoteChanged(const ChunkSaveDate& record);

  mutable std::mutex lock;
  Records records;                                     // guarded by lock
  std::map<Engine::Int3, Frozen, Int3Less> changed;  // guarded by lock
};

}  // namespace Qub
