/*
 * Makes a deletion reversible by moving a world's files into a second folder under an id that
 * holds both the deletion time and the old name. No index is kept: IdOf builds the id and Parse
 * recovers the item from it, so List and Find need only the file names. A WorldFolder opened on
 * the trash folder supplies listing, name checks and final deletion. Put and Restore are the two
 * directions of one move, and Purge ends it by age.
 */
#include "engine/files/WorldTrash.h"

#include "engine/files/DurableFile.h"
#include "engine/files/WorldLock.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace Engine {
namespace {

// A world file or a damaged one set aside: both can be trashed and come back as they were.
bool IsTrashableName(std::string_view name) {
  if (WorldFolder::IsWorldName(name)) return true;
  // Damaged files fail IsWorldName because of their suffix, so they get a test of their own.
  if (!name.ends_with(WorldFolder::DamagedSuffix)) return false;
  const std::string_view base = name.substr(0, name.size() - WorldFolder::DamagedSuffix.size());
  // The extra 16 bytes make room for what setting aside adds: a 200-byte name grows to 208 with
  // ".damaged" and to 210 with ".2.damaged". A bare ".damaged" is refused.
  return !base.empty() && base.find('/') == std::string_view::npos && name.size() <= WorldFolder::MaxNameBytes + 16;
}

}  // namespace

WorldTrash::WorldTrash(std::filesystem::path trash) : folder(std::move(trash)) {}

std::string WorldTrash::IdOf(std::string_view name, TimePoint deleted) {
  // The fraction of a second is dropped, so Parse returns the time in whole seconds.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deleted.time_since_epoch()).count();
  return fmt::format("{}-{}", seconds, name);
}

std::optional<WorldTrash::Item> WorldTrash::Parse(std::string_view id) {
  // The first dash is the separator, so names may contain dashes: "1700000000-my-world" gives
  // 1700000000 and "my-world".
  const std::size_t dash = id.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == id.size()) return std::nullopt;
  long long seconds = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + dash, seconds);
  // The number must fill the whole part before the dash: "12x-w" stops at the x and is refused, as
  // is a value too large for the type.
  if (error != std::errc() || end != id.data() + dash) return std::nullopt;
  const std::string_view name = id.substr(dash + 1);
  // This also keeps slashes out of the id, so Find can join it to the folder.
  if (!IsTrashableName(name)) return std::nullopt;
  return Item{std::string(id), std::string(name), TimePoint(std::chrono::seconds(seconds))};
}

std::optional<std::string> WorldTrash::Put(const WorldFolder& worlds, std::string_view name, TimePoint now) const {
  const std::string what = fmt::format("cannot move world {} to the trash", worlds.PathOf(name).string());
  if (!IsTrashableName(name)) {
    Log::Error(what + ": not a world's file name");
    return std::nullopt;
  }
  if (!std::filesystem::exists(worlds.PathOf(name))) {
    Log::Error(what + ": no such world");
    return std::nullopt;
  }
  if (worlds.IsInUse(name)) {
    Log::Error(what + ": it is being played");
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error(fmt::format("{}: {}: {}", what, folder.string(), error.message()));
    return std::nullopt;
  }
  // Two deletions of one name within a second take the next free second.
  TimePoint at = std::chrono::time_point_cast<std::chrono::seconds>(now);
  const WorldFolder trash(folder);
  while (trash.IsTaken(IdOf(name, at))) at += std::chrono::seconds(1);
  const std::string id = IdOf(name, at);
  if (!WorldFolder::MoveFiles(worlds.PathOf(name), folder / id)) return std::nullopt;
  // MoveFiles leaves the lock file behind. A failure to remove it is ignored because the world has
  // already moved.
  std::filesystem::remove(WorldLock::LockPath(worlds.PathOf(name)), error);
  std::string syncError;
  if (!DurableFile::SyncFolder(folder, &syncError) || !DurableFile::SyncFolder(worlds.Path(), &syncError))
    Log::Warn(syncError);
  Log::Info(fmt::format("world {} moved to the trash as {}", worlds.PathOf(name).string(), id));
  return id;
}

std::vector<WorldTrash::Item> WorldTrash::List() const {
  std::vector<Item> items;
  const WorldFolder trash(folder);
  const WorldFolder::Listing listing = trash.List();
  // Ids of damaged files keep their ".damaged" ending, so the folder listing puts them in its
  // second list; both are needed. Files whose names Parse refuses are left out.
  for (const auto* names : {&listing.worlds, &listing.damaged})
    for (const std::string& id : *names)
      if (auto item = Parse(id)) items.push_back(std::move(*item));
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // The id settles equal times, so the order does not depend on how the folder was read.
    return a.deleted != b.deleted ? a.deleted > b.deleted : a.id < b.id;
  });
  return items;
}

std::optional<WorldTrash::Item> WorldTrash::Find(std::string_view id) const {
  auto item = Parse(id);
  if (!item || !std::filesystem::exists(folder / id)) return std::nullopt;
  return item;
}

bool WorldTrash::Restore(std::string_view id, const WorldFolder& worlds, std::string_view name) const {
  const std::string what = fmt::format("cannot restore {} from the trash as {}", std::string(id), std::string(name));
  if (!Find(id)) {
    Log::Error(what + ": no such item");
    return false;
  }
  // Validity comes first because IsTaken answers false for a name that is not plain.
  if (!IsTrashableName(name) || worlds.IsTaken(name)) {
    Log::Error(what + ": the name is taken or cannot name a world");
    return false;
  }
  std::error_code error;
  // The error is not checked here: without the folder, MoveFiles fails and logs the reason.
  std::filesystem::create_directories(worlds.Path(), error);
  if (!WorldFolder::MoveFiles(folder / id, worlds.PathOf(name))) return false;
  std::string syncError;
  if (!DurableFile::SyncFolder(folder, &syncError) || !DurableFile::SyncFolder(worlds.Path(), &syncError))
    Log::Warn(syncError);
  Log::Info(fmt::format("world {} restored from the trash as {}", std::string(id), worlds.PathOf(name).string()));
  return true;
}

int WorldTrash::Purge(TimePoint now) const {
  int removed = 0;
  const WorldFolder trash(folder);
  for (const Item& item : List()) {
    // An item exactly KeepFor old stays, and so does one dated after `now`, whose age is negative.
    if (now - item.deleted <= KeepFor) continue;
    // Delete takes the main file last, so an item whose main file could not be removed is still
    // listed and tried again by the next Purge.
    if (trash.Delete(item.id)) {
      ++removed;
      Log::Info(fmt::format("world {} left the trash for good after {} days", item.id,
                            std::chrono::duration_cast<std::chrono::hours>(KeepFor).count() / 24));
    }
  }
  return removed;
}

}  // namespace Engine
