#pragma once
// The kit's persistent store of flat records. System records (one per record class, e.g.
// settings) live in the stored settings under the class's simple name; game records (save
// slots, each named by a GUID) live as JSON files in "<data folder>/SaveData", and the list of
// slot GUIDs is kept in the stored setting "IGameInfo" (element 0 is the automatic slot).
//
// System record classes are found through ReflectionUtility: register them in the game's module
// with the interface ISystemInfo. Every stored-settings change is flushed to disk at once, so a
// crash never forgets a slot whose file was written. Main thread; the tasks run on the
// scheduler.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/StoredSettings.h"
#include "engine/tasks/Task.h"
#include "kit/Common/TypeName.h"
#include "kit/Prefs/IGameInfo.h"
#include "kit/Prefs/ISystemInfo.h"

namespace Lumo {

class PresistentCollection {
public:
  // A store under dataFolder using settings (not owned; it must outlive the collection).
  PresistentCollection(std::filesystem::path dataFolder, Engine::StoredSettings& settings);

  // Loads the system records (one per frame) and the slot list; yields this collection. Throws
  // nlohmann::json::exception "error deserialize with {class}" for a stored record that does
  // not parse. The collection must outlive the task.
  Engine::Task<PresistentCollection*> Initialize();

  // No system record loaded and exactly one slot GUID: a fresh install.
  bool IsEmptyInfo() const;

  // The system record of class T, created empty and registered if none was loaded. Shared.
  template <class T>
  std::shared_ptr<T> ReadSystemInfo() {
    const std::string name = SimpleName(TypeName<T>());
    if (auto found = systemInfos.find(name); found != systemInfos.end())
      if (auto typed = std::dynamic_pointer_cast<T>(found->second)) return typed;
    auto created = std::make_shared<T>();
    systemInfos[name] = created;
    return created;
  }

  // The game record in use; when none is in use, a new T with a fresh unique GUID becomes it.
  // Null when the record in use is of another class.
  template <class T>
  std::shared_ptr<T> ReadGameInfo() {
    if (!gameInfo) {
      auto created = std::make_shared<T>();
      created->SetGUID(GetUniqueGUID());
      gameInfo = created;
    }
    return std::dynamic_pointer_cast<T>(gameInfo);
  }

  // Every stored game record in slot order. Slots whose file is gone are dropped from the
  // in-memory list (the automatic slot 0 stays). Throws for a file that is not a JSON object
  // of text or has no "LastSaveTime".
  template <class T>
  Engine::Task<std::vector<std::shared_ptr<T>>> ReadGameInfos() {
    std::vector<std::shared_ptr<T>> records;
    for (std::size_t i = 0; i < guids.size();) {
      const auto dic = ReadGameFile(guids[i]);
      if (!dic) {
        if (i == 0) {
          ++i;
        } else {
          guids.erase(guids.begin() + static_cast<std::ptrdiff_t>(i));
        }
        continue;
      }
      auto record = std::make_shared<T>();
      record->SetGUID(guids[i]);
      record->SetIsAutoSave(i == 0);
      record->SetLastSaveTime(ParseTicks(*dic));
      record->SetSaveDic(*dic);
      records.push_back(std::move(record));
      ++i;
    }
    co_return records;
  }

  // Makes info the record in use and sets its LastUseTime to now.
  void SetGameInfo(std::shared_ptr<IGameInfo> info);

  // Stores a system record under its class's simple name.
  void Save(const ISystemInfo& systemInfo);

  // Writes a game record's file: the automatic slot's when isAuto, else the record's own GUID
  // (a fresh one is given to a record without). Adds "LastSaveTime" = now. The file is replaced
  // crash-safely; a failed write is logged and leaves the old file.
  Engine::Task<void> Save(std::shared_ptr<IGameInfo> info, bool isAuto);

  // Deletes a game record's file (waits, a frame at a time, until it is gone) and its slot.
  template <class T>
  Engine::Task<void> Delete(std::shared_ptr<T> info) {
    return DeleteGameInfo(std::move(info));
  }

  // A new GUID that names no known slot.
  std::string GetUniqueGUID() const;

  const std::filesystem::path& LocalPath() const { return localPath; }
  // The known slot GUIDs, automatic slot first.
  const std::vector<std::string>& Guids() const { return guids; }
  // The loaded system records by class name (shared).
  const std::map<std::string, std::shared_ptr<ISystemInfo>>& SystemInfos() const {
    return systemInfos;
  }

private:
  Engine::Task<void> DeleteGameInfo(std::shared_ptr<IGameInfo> info);
  std::optional<IInfo::SaveDic> ReadGameFile(const std::string& guid) const;
  static std::int64_t ParseTicks(const IInfo::SaveDic& dic);
  void StoreGuids();

  std::filesystem::path localPath;
  Engine::StoredSettings& settings;
  std::map<std::string, std::shared_ptr<ISystemInfo>> systemInfos;
  std::shared_ptr<IGameInfo> gameInfo;
  std::vector<std::string> guids;
};

}  // namespace Lumo
