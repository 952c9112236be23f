/*
 * Keeps system records as JSON text in the stored settings and game records as JSON files, one per
 * slot GUID. Initialize must finish before game records are saved, because it fills the slot list
 * and an automatic save takes its first element. Game saves copy the record into text on the
 * calling thread and leave the disk write to a pool thread. Deleting works the other way round
 * from saving: the file goes first, then the list entry.
 */
#include "kit/Prefs/PresistentCollection.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/files/DurableFile.h"
#include "engine/tasks/Awaitables.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/ReflectionUtility.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/LocalTicks.h"

namespace {

constexpr auto PresistentLog = Lumo::GameLog("Presistent");

}  // namespace

namespace Lumo {

namespace {

constexpr const char* kGuidsKey = "IGameInfo";
constexpr const char* kLastSaveTime = "LastSaveTime";

// A random (version 4) GUID in its 36-character lower-case form.
std::string NewGuid() {
  // One generator per thread, so callers on different threads share no state and need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::uint64_t high = random();
  std::uint64_t low = random();
  // The third group gets version digit 4 (abcd becomes 4bcd), and the top two bits of the fourth
  // become binary 10 (ffff becomes bfff).
  high = (high & ~0xF000ull) | 0x4000ull;
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                     high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

// typeid on a reference to a polymorphic object gives its most derived class. This name must equal
// the registered type's Name(), under which Initialize looks the record up.
std::string ClassNameOf(const IInfo& info) { return SimpleName(DemangledName(typeid(info))); }

}  // namespace

PresistentCollection::PresistentCollection(std::filesystem::path dataFolder,
                                           Engine::StoredSettings& stored)
    : localPath(std::move(dataFolder) / "SaveData"), settings(stored) {}

Engine::Task<PresistentCollection*> PresistentCollection::Initialize() {
  Utilities::Log("Start Load Presistent");
  std::error_code error;
  // A failure here is only logged; the system records can still load, as they do not live in this
  // folder.
  std::filesystem::create_directories(localPath, error);
  if (error)
    PresistentLog.Error(fmt::format("cannot create {}: {}", localPath.string(), error.message()));

  for (const RegisteredClass* type :
       ReflectionUtility::GetConfigTypeByInterface("ISystemInfo", ReflectionUtility::DefaultDll)) {
    const std::string text = settings.GetString(type->Name(), "");
    if (!text.empty()) {
      // With exceptions off, bad text comes back as a discarded value, so the error thrown below
      // can name the record class.
      const auto parsed = nlohmann::json::parse(text, nullptr, false);
      if (parsed.is_discarded() || !parsed.is_object())
        throw nlohmann::json::other_error::create(
            501, fmt::format("error deserialize with {}", type->Name()), nullptr);
      IInfo::SaveDic dic;
      // Values that are not strings are kept as their JSON text: 5 becomes "5" and true becomes
      // "true".
      for (const auto& [key, value] : parsed.items())
        dic[key] = value.is_string() ? value.get<std::string>() : value.dump();
      if (auto record = type->CreateAs<ISystemInfo>()) {
        record->SetSaveDic(dic);
        systemInfos[type->Name()] = std::move(record);
      }
    }
    co_await Engine::NextFrame();
  }

  const std::string stored = settings.GetString(kGuidsKey, "");
  guids.clear();
  if (!stored.empty()) {
    const auto parsed = nlohmann::json::parse(stored, nullptr, false);
    if (parsed.is_array()) {
      // Elements that are not strings are skipped; only a value that is no array at all starts the
      // list over.
      for (const auto& guid : parsed)
        if (guid.is_string()) guids.push_back(guid.get<std::string>());
    } else {
      PresistentLog.Warn(
          fmt::format("the slot list \"{}\" does not parse; it starts over", stored));
    }
  }
  if (guids.empty()) guids.push_back(NewGuid());
  co_return this;
}

bool PresistentCollection::IsEmptyInfo() const { return systemInfos.empty() && guids.size() == 1; }

std::string PresistentCollection::GetUniqueGUID() const {
  // Draws again for as long as the GUID is already listed.
  for (;;) {
    std::string guid = NewGuid();
    if (std::find(guids.begin(), guids.end(), guid) == guids.end()) return guid;
  }
}

void PresistentCollection::SetGameInfo(std::shared_ptr<IGameInfo> info) {
  gameInfo = std::move(info);
  if (gameInfo) gameInfo->SetLastUseTime(LocalTicks::Now());
}

void PresistentCollection::Save(const ISystemInfo& systemInfo) {
  settings.SetString(ClassNameOf(systemInfo), nlohmann::json(systemInfo.GetSaveDic()).dump());
  settings.Save();
}

// Needs a record that is not null, also for an automatic save. A failed write reaches only the
// log, so the awaiting caller sees a normal completion.
Engine::Task<void> PresistentCollection::Save(std::shared_ptr<IGameInfo> info, bool isAuto) {
  std::string name;
  if (isAuto) {
    name = guids.front();
  } else {
    name = info->GUID();
    if (name.empty()) {
      name = GetUniqueGUID();
      info->SetGUID(name);
    }
  }
  if (std::find(guids.begin(), guids.end(), name) == guids.end()) {
    guids.push_back(name);
    StoreGuids();
  }
  IInfo::SaveDic dic = info->GetSaveDic();
  // Replaces a value the record may have put under this key itself; the record object is not told
  // the new time.
  dic[kLastSaveTime] = std::to_string(LocalTicks::Now());
  const std::string text = nlohmann::json(dic).dump(4);
  const std::filesystem::path file = localPath / name;
  // Path and text are captured by value, so the pool thread touches neither the record nor this
  // collection.
  auto write = [file, text] {
    std::string error;
    if (!Engine::DurableFile::Replace(file, text, &error))
      PresistentLog.Error(fmt::format("cannot write {}: {}", file.string(), error));
  };
  co_await Engine::RunOnPool(std::move(write));
}

Engine::Task<void> PresistentCollection::DeleteGameInfo(std::shared_ptr<IGameInfo> info) {
  const std::string key = info->GUID();
  const auto found = std::find(guids.begin(), guids.end(), key);
  if (key.empty() || found == guids.end()) co_return;
  const std::filesystem::path file = localPath / key;
  std::error_code error;
  std::filesystem::remove(file, error);
  if (error) {
    // The slot stays listed: its file is still there.
    PresistentLog.Error(fmt::format("cannot delete {}: {}", file.string(), error.message()));
    co_return;
  }
  // exists returns false when it fails, so an error also ends the wait.
  auto gone = Engine::WaitUntil([file] {
    std::error_code e;
    return !std::filesystem::exists(file, e);
  });
  co_await gone;
  guids.erase(std::find(guids.begin(), guids.end(), key));
  StoreGuids();
}

// Only a missing or non-regular file gives nullopt. Text that does not parse, or a value that is
// not a string, throws from the JSON library.
std::optional<IInfo::SaveDic> PresistentCollection::ReadGameFile(const std::string& guid) const {
  const std::filesystem::path file = localPath / guid;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto parsed = nlohmann::json::parse(text.str());
  return parsed.get<IInfo::SaveDic>();
}

std::int64_t PresistentCollection::ParseTicks(const IInfo::SaveDic& dic) {
  const auto found = dic.find(kLastSaveTime);
  if (found == dic.end())
    throw std::invalid_argument(fmt::format("a game record without \"{}\"", kLastSaveTime));
  // stoll throws when the text does not start with a number or the number does not fit.
  return std::stoll(found->second);
}

void PresistentCollection::StoreGuids() {
  settings.SetString(kGuidsKey, nlohmann::json(guids).dump());
  settings.Save();
}

}  // namespace Lumo
