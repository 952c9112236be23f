/*
 * Loads a world file into memory, serves it to the game and passes copies to the saving thread.
 * Unless another process holds the world, Initialize ends in one of four ways: the world is played
 * and saved, replaced by a fresh one after damage, played read-only, or swapped for an unsaved
 * default. From then on LateUpdate and SaveData both build their copy with TakeCopy, while the
 * chunk and storage-block calls go to chunkRecords. OnDestroy saves a last time and gives up the
 * world's lock only once the writer is gone.
 */
#include "game/core/SaveDataManager.h"

#include "game/blocks/Block.h"

#include <fmt/format.h>

#include <limits>
#include <random>
#include <system_error>

#include "engine/console/Console.h"
#include "engine/console/ConsoleLine.h"
#include "engine/core/Application.h"
#include "engine/files/WorldFolder.h"
#include "game/core/Initialization.h"
#include "game/core/WorldSaveInfo.h"
#include "game/core/WorldScreenshot.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/data/SaveJson.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SaveDataManagerLog = Lumo::GameLog("SaveDataManager");

}  // namespace

namespace Qub {

namespace {

// Damaged has the file set aside and a new one started; Unreadable leaves the file alone, since
// its contents may be sound. Loaded also covers an entry that is absent.
enum class LoadOutcome { Loaded, Damaged, Unreadable };

// Reads one entry into `apply`; false (with the reason) when the entry is there but unusable.
template <class F>
LoadOutcome ReadEntry(Engine::SaveFile& file, const char* key, std::string& reason, F&& apply) {
  const auto loaded = file.Load(key);
  switch (loaded.status) {
    case Engine::SaveFile::LoadStatus::Missing:
      // apply is not run for an absent entry, so the value set by freshWorld stays.
      return LoadOutcome::Loaded;
    case Engine::SaveFile::LoadStatus::Failed:
      reason = fmt::format("reading \"{}\" failed: {}", key, file.LastError());
      return LoadOutcome::Unreadable;
    case Engine::SaveFile::LoadStatus::Undecodable:
      reason = fmt::format("\"{}\" does not decode: {}", key, file.LastError());
      return LoadOutcome::Damaged;
    case Engine::SaveFile::LoadStatus::Found:
      break;
  }
  try {
    apply(loaded.value);
  } catch (const nlohmann::json::exception& error) {
    // The entry decoded, but apply met a wrong type or a missing element. Exceptions other than
    // the JSON library's pass through to the caller.
    reason = fmt::format("\"{}\" has the wrong shape: {}", key, error.what());
    return LoadOutcome::Damaged;
  }
  return LoadOutcome::Loaded;
}

}  // namespace

void SaveDataManager::Initialize() {
  path = WorldSaveInfo::Path();
  readOnly = false;
  readOnlyReason.clear();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);

  // Before the file is read at all, so the process that plays it is never disturbed.
  auto hold = Engine::WorldLock::Acquire(path);
  if (hold.status == Engine::WorldLock::Status::InUse) {
    const std::string reason = fmt::format("cannot play {}: {}", path.string(), hold.reason);
    SaveDataManagerLog.Error(reason);
    Engine::Console::Main().PrintError("world", reason);
    Engine::Application::Quit(Engine::Application::WorldInUseExitCode);
    // Leaves before the writer exists and isInit is set, so SaveData reports that no world is
    // loaded.
    return;
  }
  // Failing to lock is not fatal: the world is still played, only without protection from a second
  // process.
  if (hold.status == Engine::WorldLock::Status::Unlockable)
    SaveDataManagerLog.Warn(fmt::format("{}; {} is not held", hold.reason, path.string()));
  lock = std::move(hold.lock);

  ChunkRecordStore::Records chunkSaveData;
  // Resets everything that loading can fill, including the facings, which Block keeps outside
  // saveAllData. It runs first to set the defaults, and again when a load fails partway, so that
  // entries already read do not mix with the new world.
  const auto freshWorld = [this, &chunkSaveData] {
    saveAllData = SaveAllData{};
    chunkSaveData.clear();
    saveAllData.worldInfo = WorldSaveInfo::newWorldInfo.value_or(RandomSeed("My World"));
    Block::DeserializeForwardData({});
    screenshot.reset();
  };
  freshWorld();

  // Asked before Open, which may create the file. It decides below whether there are entries to
  // read and whether an unreadable path may be written.
  const bool existed = std::filesystem::exists(path, error);
  auto opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::OpenOrCreate);
  std::string reason = opened.reason;
  LoadOutcome outcome = LoadOutcome::Loaded;
  if (!opened.file) {
    outcome = opened.IsDamage() ? LoadOutcome::Damaged : LoadOutcome::Unreadable;
  } else if (existed) {
    std::string entryReason;
    const auto read = [&](const char* key, auto&& apply) {
      // After the first entry that fails, the rest are skipped and entryReason keeps that first
      // cause.
      if (outcome == LoadOutcome::Loaded)
        outcome = ReadEntry(*opened.file, key, entryReason, apply);
    };
    read("WorldInfo", [&](const nlohmann::json& v) { saveAllData.worldInfo = v.get<WorldInfo>(); });
    read("MainWorld", [&](const nlohmann::json& v) {
      int dropped = 0;
      // get_ref throws when the entry is not an array, which makes the whole entry Damaged. Inside
      // the loop only other_error drops a single record; other JSON errors also end in Damaged.
      for (const auto& each : v.get_ref<const nlohmann::json::array_t&>()) {
        try {
          ChunkSaveDate record = ChunkSaveDate::FromJson(each);
          // std::move is only a cast, so the position is read as the key before the assignment
          // moves the record. Of two records with one position, the later wins.
          chunkSaveData[record.position] = std::move(record);
        } catch (const nlohmann::json::other_error& unplaced) {
          // One record the game cannot place; the rest of the world is kept.
          if (dropped++ == 0)
            SaveDataManagerLog.Warn(
                fmt::format("\"MainWorld\": a chunk record is left out: {}", unplaced.what()));
        }
      }
      // With three dropped records the log gets the first one's reason and then the total of 3;
      // with one, the first warning is enough.
      if (dropped > 1)
        SaveDataManagerLog.Warn(
            fmt::format("\"MainWorld\": {} chunk records left out in all", dropped));
    });
    read("PlayerData", [&](const nlohmann::json& v) { saveAllData.playerData = PlayerData::FromJson(v); });
    read("PlayerRevivePos", [&](const nlohmann::json& v) {
      saveAllData.PlayerRevivePos = SaveJson::Int3Or(v, saveAllData.PlayerRevivePos, "\"PlayerRevivePos\"");
    });
    read("BlockForwardData", [&](const nlohmann::json& v) {
      BlockForwardMap::Map facing;
      int dropped = 0;
      for (const auto& pair : v.get_ref<const nlohmann::json::array_t&>()) {
        try {
          // The right side is evaluated first, so an unusable direction throws before its cell is
          // inserted. A pair lacking an element throws out_of_range, which is not caught here and
          // makes the entry Damaged.
          facing[SaveJson::ToInt3(pair.at(0))] = SaveJson::ToVec3(pair.at(1));
        } catch (const nlohmann::json::other_error&) {
          ++dropped;
        }
      }
      if (dropped > 0)
        SaveDataManagerLog.Warn(
            fmt::format("\"BlockForwardData\": {} facings with unusable cells or "
                        "directions are left out",
                        dropped));
      Block::DeserializeForwardData(std::move(facing));
    });
    read("Screenshot", [&](const nlohmann::json& v) {
      if (!v.is_null())
        screenshot = std::make_shared<const std::vector<std::uint8_t>>(v.get_binary());
    });
    if (outcome != LoadOutcome::Loaded) reason = entryReason;
    if (outcome == LoadOutcome::Loaded && WorldSaveInfo::seedAskedFor && WorldSaveInfo::newWorldInfo &&
        WorldSaveInfo::newWorldInfo->seed != saveAllData.worldInfo.seed)
      SaveDataManagerLog.Warn(
          fmt::format("the world \"{}\" already exists and keeps its saved seed "
                      "{}; --seed {} is ignored",
                      saveAllData.worldInfo.name, saveAllData.worldInfo.seed,
                      WorldSaveInfo::newWorldInfo->seed));
  }

  // Goes to the writer beside the file; it is false wherever an existing file must be left as it
  // is.
  bool mayCreate = true;
  if (outcome == LoadOutcome::Loaded && opened.error == Engine::SaveFileError::ReadOnly) {
    // Played as it is, never as if it were saved.
    const std::string notice = fmt::format("{} cannot be saved ({}); playing it read-only, nothing will be saved",
                                           path.string(), opened.reason);
    SaveDataManagerLog.Error(notice);
    Engine::Console::Main().Print(Engine::ConsoleLine("world").Add("file", path.string()).Add("readonly", true).Add("reason", notice));
    // The entries are already in memory, so the file can be closed. readOnly then keeps SaveData,
    // LateUpdate and OnDestroy from saving.
    opened.file.reset();
    mayCreate = false;
    readOnly = true;
    readOnlyReason = opened.reason;
  } else if (outcome == LoadOutcome::Damaged) {
    // The file is closed before MarkDamaged renames it; the Open below then starts a new one at
    // the same path.
    opened.file.reset();
    const Engine::WorldFolder folder(path.parent_path());
    folder.MarkDamaged(path.filename().string(), reason);
    freshWorld();
    opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::OpenOrCreate);
    if (!opened.file)
      SaveDataManagerLog.Error(
          fmt::format("cannot start a fresh world at {}: {}", path.string(), opened.reason));
  } else if (outcome == LoadOutcome::Unreadable) {
    // The file may be fine (locked, no permission): play on, but never write over it.
    SaveDataManagerLog.Error(fmt::format(
        "cannot read {}: {}; playing a default world that is not saved", path.string(), reason));
    opened.file.reset();
    freshWorld();
    // If nothing was there before, there is no world to protect and the writer may create one.
    mayCreate = !existed;
  }

  // Refills the existing store instead of making a new one, because the generator holds the same
  // pointer.
  chunkRecords->Reset(std::move(chunkSaveData));
  writer = std::make_unique<WorldSaveWriter>(path, std::move(opened.file), mayCreate);
  // A repeated Initialize would otherwise leave two screenshot loops running.
  screenshotRoutine.Cancel();
  screenshotRoutine = Engine::Scheduler::Start(ScreenshotRoutine(), "SaveDataManager screenshots", Watch());
  // The file now exists: a reload of the scene (a revive) opens it again as it is.
  WorldSaveInfo::newWorldInfo.reset();
  WorldSaveInfo::seedAskedFor = false;
  isInit = true;
}

Engine::Task<void> SaveDataManager::ScreenshotRoutine() {
  auto initialised = Engine::WaitUntil([] { return Initialization::InitCompleted(); });
  co_await initialised;
  co_await Engine::Delay(1.0);
  while (true) {
    co_await Engine::EndOfFrame();
    // A failed capture keeps the previous picture. The pointer is replaced and the bytes are left
    // untouched, so a copy already with the saving thread stays valid.
    if (auto png = WorldScreenshot::Generate()) screenshot = std::move(png);
    co_await Engine::Delay(300.0);
  }
}

SaveDataManager::Report SaveDataManager::SaveData(bool checkpoint) {
  // Both refusals return before TakeCopy, which empties the set of changed chunks; a copy taken
  // and then dropped would lose those changes for later saves.
  if (!writer) {
    Report report;
    report.file = path;
    report.error = "no world is loaded";
    SaveDataManagerLog.Warn("SaveData before Initialize; nothing saved");
    return report;
  }
  if (readOnly) {
    Report report;
    report.file = path;
    report.error = "the world is played read-only: its folder cannot be written";
    return report;
  }
  Report report = writer->SaveNow(TakeCopy(), checkpoint);
  if (report.ok) Lumo::Utilities::Log("存档更新");
  return report;
}

void SaveDataManager::SaveWorldInfo(WorldInfo worldInfo) { saveAllData.worldInfo = std::move(worldInfo); }

ChunkSaveDate SaveDataManager::LoadChunkSaveData(Engine::Int3 position) { return chunkRecords->Load(position); }

void SaveDataManager::SaveChunkSaveData(const ChunkSaveDate& chunkDate) { chunkRecords->Save(chunkDate); }

ChunkSaveDate SaveDataManager::ModifyChunkBlocks(Engine::Int3 position, const ChunkRecordStore::BlockChanges& changes) {
  return chunkRecords->ModifyBlocks(position, changes);
}

void SaveDataManager::SaveBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos,
                                const BagItemData::Slots& items) {
  // Cloned so that later changes to the caller's items do not reach the record. WriteBlock itself
  // does not clone.
  WriteBlock(chunkPos, worldPos, BagItemData::CloneSlots(items));
}

void SaveDataManager::WriteBlock(Engine::Int3 chunkPos, Engine::Int3 key,
                                 const BagItemData::Slots& items) {
  if (!chunkRecords->WriteItems(chunkPos, key, items)) {
    SaveDataManagerLog.Error(
        fmt::format("WriteBlock for a chunk without a record ({}, {}, {}); not stored", chunkPos.x,
                    chunkPos.y, chunkPos.z));
    return;
  }
  Lumo::Utilities::Log("SaveManager update blockInfo");
}

BagItemData::Slots SaveDataManager::LoadBlock(Engine::Int3 chunkPos, Engine::Int3 worldPos, int length) {
  return ReadBlock(chunkPos, worldPos, length);
}

BagItemData::Slots SaveDataManager::ReadBlock(Engine::Int3 chunkPos, Engine::Int3 key, int length) {
  if (std::optional<BagItemData::Slots> items = chunkRecords->ReadItems(chunkPos, key)) return std::move(*items);
  // A chunk that has a record but no contents at key is an ordinary case and gives empty slots
  // silently; only a missing record is logged.
  if (!chunkRecords->Contains(chunkPos))
    SaveDataManagerLog.Error(fmt::format("ReadBlock for a chunk without a record ({}, {}, {})",
                                         chunkPos.x, chunkPos.y, chunkPos.z));
  // A negative length gives zero slots; cast directly, -1 would become a huge size.
  return BagItemData::Slots(static_cast<std::size_t>(std::max(length, 0)));
}

void SaveDataManager::DeleteBlock(Engine::Int3 chunkPos, Engine::Int3 key) { chunkRecords->DeleteItems(chunkPos, key); }

PlayerData* SaveDataManager::LoadPlayerData() { return isInit ? &saveAllData.playerData : nullptr; }

WorldInfo SaveDataManager::RandomSeed(const std::string& worldName) {
  // One generator per thread, so callers on different threads need no lock.
  static thread_local std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive, so the - 1 makes 2147483646 the highest seed.
  std::uniform_int_distribution<std::int32_t> seeds(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max() - 1);
  return WorldInfo(seeds(random), worldName);
}

SaveCopy SaveDataManager::TakeCopy() {
  SaveCopy copy;
  copy.worldInfo = saveAllData.worldInfo;
  // A deep copy, because the game goes on changing the player record while the saving thread
  // encodes this one. The screenshot can be shared, as its bytes are const.
  copy.playerData = saveAllData.playerData.DeepCopy();
  copy.revivePos = saveAllData.PlayerRevivePos;
  for (const auto& [cell, facing] : Block::SerializeForwardData()) copy.blockForward[cell] = facing;
  copy.screenshot = screenshot;
  // Clears the changed set, so the caller must pass this copy on to the writer.
  copy.changedChunks = chunkRecords->TakeChanged();
  return copy;
}

void SaveDataManager::LateUpdate() {
  // TakeCopyRequest stands last: the writer's request is not taken until the other conditions
  // allow an answer.
  if (writer && !readOnly && Initialization::InitCompleted() && writer->TakeCopyRequest())
    writer->Submit(TakeCopy());
}

void SaveDataManager::OnDestroy() {
  // writer is null when Initialize did not run or found the world in use; there is then nothing to
  // save or stop.
  if (IsRegistered() && writer) {
    if (!readOnly) SaveData();
    writer->Stop();
    writer.reset();
  }
  // Released after the writer is gone, so another process cannot take the world while this one may
  // still write to it.
  lock.reset();
  screenshotRoutine.Cancel();
  Singleton::OnDestroy();
}

}  // namespace Qub
