#pragma once
// The world save of the game scene. Initialize loads the chosen world file into saveAllData,
// which the rest of the game reads and changes in place; a saving thread (WorldSaveWriter)
// writes all six entries once a second after start-up, and SaveData writes them at once.
//
// Threads: the main thread and the chunk-generation thread share the chunk records, which live
// in a ChunkRecordStore (the save lock is its lock) that the generator holds too; the chunk
// operations below are that store's. The player record, the revive position, the world info
// and the facing map are main-thread state. The saving thread never reads any of it: the main
// thread takes a copy (in LateUpdate, when the thread asks; or in SaveData) and hands it over.
// A chunk record is frozen (copied) when it changes, so taking the copy moves pointers rather
// than records.
//
// One process at a time: Initialize takes the world's lock (WorldLock) before it reads the
// file; a world that another process plays is refused, and the application quits with
// WorldInUseExitCode.
//
// Damaged files: a world file that is not a database, fails its check or holds an entry that
// does not decode is renamed "<name>.damaged" (never written again) and a fresh default world
// is played under the same name instead.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/files/WorldLock.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "game/core/ChunkRecordStore.h"
#include "game/core/SaveCopy.h"
#include "game/core/Singleton.h"
#include "game/core/WorldSaveWriter.h"
#include "game/data/BagItemData.h"
#include "game/data/Int3Less.h"
#include "game/data/SaveAllData.h"

namespace Qub {

class SaveDataManager : public Singleton<SaveDataManager> {
public:
  using Report = WorldSaveWriter::Report;

  // The loaded world (see the file comment for who may change what).
  SaveAllData saveAllData;
  // Set at the end of Initialize; start-up waits for it.
  bool isInit = false;
  // The latest PNG of the world; null until the first screenshot.
  std::shared_ptr<const std::vector<std::uint8_t>> screenshot;

  // Loads WorldSaveInfo's file (choosing it if needed) and starts the saving thread. A world
  // that exists keeps its saved seed: one asked for is ignored with a warning. Main thread.
  void Initialize() override;

  // Writes all six entries now (through the saving thread, waiting for it) and logs "存档更新";
  // with `checkpoint`, the file is then complete without its log (the game paused or sent
  // away). Main thread.
  Report SaveData(bool checkpoint = false);

  // Replaces the world info (written with the next save). Main thread.
  void SaveWorldInfo(WorldInfo worldInfo);

  // A copy of the chunk's record, or a new empty one (not stored) when the chunk has none.
  // Any thread.
  ChunkSaveDate LoadChunkSaveData(Engine::Int3 position);
  // Stores (or replaces) a copy of the record under its position. Any thread.
  void SaveChunkSaveData(const ChunkSaveDate& chunkDate);
  // Records changes (position relative to the chunk -> block id) in the record of the chunk at
  // position (ChunkRecordStore::ModifyBlocks); returns a copy of the updated record. Any thread.
  ChunkSaveDate ModifyChunkBlocks(Engine::Int3 position, const ChunkRecordStore::BlockChanges& changes);

  // Stores a copy of items as the storage block's contents at worldPos. Main thread.
  void SaveBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos, const BagItemData::Slots& items);
  // chunkSaveData[chunkPos].blockSaveItems[key] = items; logs "SaveManager update blockInfo".
  // The chunk must have a record (an error is logged and nothing stored otherwise). Main thread.
  void WriteBlock(Engine::Int3 chunkPos, Engine::Int3 key, const BagItemData::Slots& items);
  // The stored contents at worldPos / key (shared with the record), or `length` empty slots.
  // Main thread.
  BagItemData::Slots LoadBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos, int length);
  BagItemData::Slots ReadBlock(Engine::Int3 chunkPos, Engine::Int3 key, int length);
  // Removes the stored contents at key; nothing happens when there are none. Main thread.
  void DeleteBlock(Engine::Int3 chunkPos, Engine::Int3 key);

  // The player record (owned by the manager); null before Initialize. Main thread.
  PlayerData* LoadPlayerData();

  // A world named worldName with a uniformly random seed in [INT32_MIN, INT32_MAX). Any thread.
  static WorldInfo RandomSeed(const std::string& worldName);

  // The chunk records of the loaded world, shared with the generator; the same store for the
  // manager's whole life. Any thread.
  const std::shared_ptr<ChunkRecordStore>& ChunkRecords() const { return chunkRecords; }

  // A copy of the six entries with the chunk records changed since the last copy; clears the
  // changed set. Main thread.
  SaveCopy TakeCopy();

  // True when the world is played read-only (its folder cannot be written). Main thread.
  bool IsReadOnly() const { return readOnly; }
  // Why the world is played read-only; empty when it is not. Main thread.
  const std::string& ReadOnlyReason() const { return readOnlyReason; }

  // The world file in use; empty before Initialize. Main thread.
  const std::filesystem::path& FilePath() const { return path; }

protected:
  // Answers the saving thread's request for a copy once start-up has completed.
  void LateUpdate() override;
  // Saves, stops the saving thread and clears the slot. WorldSaveInfo's choice stays, so a
  // reload of the game scene (a revive) plays the same world; the menu scene clears it.
  void OnDestroy() override;

private:
  bool Load(Engine::SaveFile& file, std::string& reason);
  // One second after start-up has completed, then every five minutes of game time, a new
  // screenshot at the end of the frame.
  Engine::Task<void> ScreenshotRoutine();

  std::filesystem::path path;
  bool readOnly = false;
  std::string readOnlyReason;
  // This process's hold on the world file, from Initialize until the writer has closed it.
  std::unique_ptr<Engine::WorldLock> lock;
  const std::shared_ptr<ChunkRecordStore> chunkRecords = std::make_shared<ChunkRecordStore>();
  std::unique_ptr<WorldSaveWriter> writer;
  Engine::TaskHandle screenshotRoutine;
};

}  // namespace Qub
