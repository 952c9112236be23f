/*
 * Keeps two maps in step under one mutex: the live records, and a frozen copy of each record
 * changed since the last save took them. Changes edit the live record and then replace its frozen
 * copy, so a chunk changed many times is handed over once, in its latest state. Readers get
 * copies, so no reference to a live record leaves the lock.
 */
#include "game/core/ChunkRecordStore.h"

namespace Qub {

void ChunkRecordStore::Reset(Records loaded) {
  std::lock_guard guard(lock);
  records = std::move(loaded);
  changed.clear();
  for (const auto& [position, record] : records) NoteChanged(record);
}

ChunkSaveDate ChunkRecordStore::Load(Engine::Int3 position) const {
  std::lock_guard guard(lock);
  const auto found = records.find(position);
  return found == records.end() ? ChunkSaveDate(position) : found->second.DeepCopy();
}

void ChunkRecordStore::Save(const ChunkSaveDate& record) {
  // Both copies are made before the lock is taken: other threads wait only for the moves.
  auto frozen = std::make_shared<const ChunkSaveDate>(record.DeepCopy());
  ChunkSaveDate copy = record.DeepCopy();
  std::lock_guard guard(lock);
  records[record.position] = std::move(copy);
  changed[record.position] = std::move(frozen);
}

ChunkSaveDate ChunkRecordStore::ModifyBlocks(Engine::Int3 position, const BlockChanges& changes) {
  std::lock_guard guard(lock);
  // The second argument builds an empty record for this position, and is used only when the chunk
  // has none.
  ChunkSaveDate& record = records.try_emplace(position, position).first->second;
  // Assignment lets the last entry win when a cell occurs twice, whereas AddBlocks keeps the
  // first.
  for (const auto& [cell, id] : changes) record.changeBlocks[cell] = id;
  NoteChanged(record);
  return record.DeepCopy();
}

void ChunkRecordStore::AddBlocks(Engine::Int3 position, const BlockChanges& blocks) {
  std::lock_guard guard(lock);
  ChunkSaveDate& record = records.try_emplace(position, position).first->second;
  for (const auto& [cell, id] : blocks) record.changeBlocks.try_emplace(cell, id);
  NoteChanged(record);
}

bool ChunkRecordStore::Contains(Engine::Int3 position) const {
  std::lock_guard guard(lock);
  return records.contains(position);
}

bool ChunkRecordStore::ContainsAll(std::span<const Engine::Int3> positions) const {
  // One lock spans the whole loop, so the answer holds for a single moment; an empty list gives
  // true.
  std::lock_guard guard(lock);
  for (const Engine::Int3 position : positions)
    if (!records.contains(position)) return false;
  return true;
}

bool ChunkRecordStore::WriteItems(Engine::Int3 chunkPos, Engine::Int3 key, const BagItemData::Slots& items) {
  std::lock_guard guard(lock);
  const auto found = records.find(chunkPos);
  // No record is created here, unlike in ModifyBlocks and AddBlocks.
  if (found == records.end()) return false;
  found->second.blockSaveItems[key] = items;
  NoteChanged(found->second);
  return true;
}

std::optional<BagItemData::Slots> ChunkRecordStore::ReadItems(Engine::Int3 chunkPos, Engine::Int3 key) const {
  std::lock_guard guard(lock);
  const auto chunk = records.find(chunkPos);
  if (chunk == records.end()) return std::nullopt;
  const auto found = chunk->second.blockSaveItems.find(key);
  if (found == chunk->second.blockSaveItems.end()) return std::nullopt;
  // A copy: changes reach the record only through WriteItems, which notes the chunk changed.
  return BagItemData::CloneSlots(found->second);
}

void ChunkRecordStore::DeleteItems(Engine::Int3 chunkPos, Engine::Int3 key) {
  std::lock_guard guard(lock);
  const auto chunk = records.find(chunkPos);
  // Erasing nothing leaves the chunk unmarked, which spares a needless copy and write.
  if (chunk != records.end() && chunk->second.blockSaveItems.erase(key) > 0) NoteChanged(chunk->second);
}

std::vector<ChunkRecordStore::Frozen> ChunkRecordStore::TakeChanged() {
  std::map<Engine::Int3, Frozen, Int3Less> taken;
  {
    std::lock_guard guard(lock);
    // The swap empties the changed set in the same step, so a change made right afterwards lands
    // in the fresh set and is handed over next time. The vector is built after the lock is
    // released.
    taken.swap(changed);
  }
  std::vector<Frozen> frozen;
  frozen.reserve(taken.size());
  for (auto& [position, record] : taken) frozen.push_back(std::move(record));
  return frozen;
}

ChunkRecordStore::Records ChunkRecordStore::Snapshot() const {
  std::lock_guard guard(lock);
  Records copy;
  for (const auto& [position, record] : records) copy.emplace(position, record.DeepCopy());
  return copy;
}

// The caller must already hold the lock: std::mutex is not recursive, so locking here would
// deadlock. A frozen copy taken earlier is untouched, since a new one replaces the pointer.
void ChunkRecordStore::NoteChanged(const ChunkSaveDate& record) {
  changed[record.position] = std::make_shared<const ChunkSaveDate>(record.DeepCopy());
}

}  // namespace Qub
