/*
 * Resolves which world file is played and makes up file names for new ones, with all paths built
 * below one static data folder. SetDataFolder has to run before a path is asked for, or the result
 * is relative to the working directory. File asks GetLastAccessFile only while `file` is empty and
 * then keeps the answer there, so later calls give the same world until the field is reset.
 */
#include "game/core/WorldSaveInfo.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/files/DataFolder.h"
#include "engine/files/WorldFolder.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Prefs/LocalTicks.h"

namespace {

constexpr auto WorldSaveInfoLog = Lumo::GameLog("WorldSaveInfo");

}  // namespace

namespace Qub {

void WorldSaveInfo::SetDataFolder(std::filesystem::path root) { dataFolder = std::move(root); }

std::filesystem::path WorldSaveInfo::DirectoryName() {
  return dataFolder / Engine::DataFolder::WorldsName;
}

std::filesystem::path WorldSaveInfo::File() {
  if (!file) file = GetLastAccessFile();
  return *file;
}

std::filesystem::path WorldSaveInfo::Path() { return std::filesystem::absolute(File()); }

std::filesystem::path WorldSaveInfo::GetLastAccessFile() {
  const Engine::WorldFolder folder(DirectoryName());
  std::optional<std::string> latest;
  Engine::WorldFolder::TimePoint latestTime{};
  // List() already leaves out temporaries, side files and damaged files.
  for (const std::string& name : folder.List().worlds) {
    const auto time = folder.LastAccessTime(name);
    // A world without a readable time cannot be ranked, so it is passed over; if that leaves none,
    // the default name below is used.
    if (!time) continue;
    if (!latest || *time >= latestTime) {
      latest = name;
      latestTime = *time;
    }
  }
  const std::filesystem::path chosen = folder.PathOf(latest.value_or("My World"));
  Lumo::Utilities::Log("直接进入世界，读取最后写入的存档 " + std::filesystem::absolute(chosen).string());
  return chosen;
}

std::filesystem::path WorldSaveInfo::CreateNewFileInfo() {
  std::error_code error;
  std::filesystem::create_directories(DirectoryName(), error);
  if (error)
    WorldSaveInfoLog.Error(
        fmt::format("cannot create {}: {}", DirectoryName().string(), error.message()));
  return DirectoryName() / NameFromTicks(Lumo::LocalTicks::Now());
}

std::string WorldSaveInfo::NameFromTicks(std::int64_t ticks) {
  // Going through unsigned keeps the shift from copying the sign bit. For ticks of 5 * 2^32 + 3,
  // low is 3 and high is 5, so the name is "6". Bit 31 comes from low alone, and when it is set
  // the name starts with a minus.
  const auto bits = static_cast<std::uint64_t>(ticks);
  const auto low = static_cast<std::uint32_t>(bits);
  const auto high = static_cast<std::uint32_t>(bits >> 32) & 0x3FFFFFFFu;
  return std::to_string(static_cast<std::int32_t>(low ^ high));
}

}  // namespace Qub
