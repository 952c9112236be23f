/*
 * Reads world files into list entries and carries out a player's changes to them. Entries come
 * from ReadEntry, which opens a save and leaves its content to ReadInfo; Import uses ReadInfo too,
 * on a freshly unpacked file. An operation on an existing world looks it up with Find, checks its
 * state, then acts through the folder, the trash or the archive, while new file names come from
 * WorldFileName. Refusals pass through Refuse, which logs them. Entries are not cached between
 * calls, so an operation judges the files as they are at that moment.
 */
#include "game/core/WorldList.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "engine/files/DataFolder.h"
#include "engine/files/SaveFile.h"
#include "engine/files/WorldArchive.h"
#include "game/core/WorldFileName.h"
#include "game/data/WorldInfo.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto WorldListLog = Lumo::GameLog("WorldList");

}  // namespace

namespace Qub {
namespace {

// A file that is absent or cannot be read counts as 0; file_size reports failure as the largest
// value, which would spoil the sum in ReadEntry.
std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

std::string DateOf(WorldList::TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The error must hold text: an Outcome counts as success when it is empty.
WorldList::Outcome Refuse(std::string error) {
  WorldListLog.Warn(error);
  return {"", std::move(error)};
}

// Reads the name and seed into entry; the state and reason when they cannot be read.
void ReadInfo(Engine::SaveFile& save, WorldList::Entry& entry) {
  // A missing "WorldInfo" is not an error here: the state stays as it was and the seed stays
  // empty, which Rename and Import test for.
  const auto info = save.Load("WorldInfo");
  if (info.status == Engine::SaveFile::LoadStatus::Found) {
    try {
      // Converted into a local first, so a value of the wrong shape leaves the name and seed in
      // entry untouched.
      const WorldInfo read = info.value.get<WorldInfo>();
      entry.name = read.name;
      entry.seed = read.seed;
    } catch (const nlohmann::json::exception& error) {
      entry.state = WorldList::State::Damaged;
      entry.reason = fmt::format("\"WorldInfo\" has the wrong shape: {}", error.what());
    }
  } else if (info.status != Engine::SaveFile::LoadStatus::Missing) {
    // Only content that does not decode is called damaged; other failures say nothing about the
    // content, so they count as unreadable.
    const bool damaged = info.status == Engine::SaveFile::LoadStatus::Undecodable;
    entry.state = damaged ? WorldList::State::Damaged : WorldList::State::Unreadable;
    entry.reason = fmt::format("reading \"WorldInfo\" failed: {}", save.LastError());
  }
  // Tried whatever became of the world info; without a binary value the pointer stays null and the
  // state is not affected.
  const auto shot = save.Load("Screenshot");
  if (shot.status == Engine::SaveFile::LoadStatus::Found && shot.value.is_binary())
    entry.screenshot = std::make_shared<const std::vector<std::uint8_t>>(shot.value.get_binary());
}

}  // namespace

WorldList::WorldList(const std::filesystem::path& dataFolder, Clock now)
    : folder(dataFolder / Engine::DataFolder::WorldsName),
      trash(dataFolder / Engine::WorldTrash::FolderName),
      clock(std::move(now)) {}

std::string_view WorldList::StateName(State state) {
  switch (state) {
    case State::Ok: return "ok";
    case State::Damaged: return "damaged";
    case State::InUse: return "in-use";
    case State::Unreadable: return "unreadable";
  }
  // Reached only by a value outside the enum.
  return "ok";
}

WorldList::Entry WorldList::ReadEntry(const std::string& file) const {
  Entry entry;
  entry.file = file;
  // The file name stands in until the world's own name is read, so the early returns below still
  // give the list something to show.
  entry.name = file;
  const std::filesystem::path path = folder.PathOf(file);
  entry.bytes = SizeOf(path) + SizeOf(std::filesystem::path(path) += "-wal");
  // An unknown write time becomes the clock's epoch, which puts the entry behind recently written
  // ones in Read.
  entry.written = folder.LastWriteTime(file).value_or(TimePoint{});
  entry.date = DateOf(entry.written);
  // A file set aside is judged by its suffix alone and is not opened: "Farm.damaged" is listed as
  // "Farm", with no seed or screenshot.
  if (file.ends_with(Engine::WorldFolder::DamagedSuffix)) {
    entry.state = State::Damaged;
    entry.name = file.substr(0, file.size() - Engine::WorldFolder::DamagedSuffix.size());
    entry.reason = "it could not be read as a world and was set aside";
    return entry;
  }
  if (folder.IsInUse(file)) entry.state = State::InUse;
  auto opened = Engine::SaveFile::Open(path, Engine::SaveFile::Mode::ReadOnly);
  if (!opened.file) {
    entry.state = opened.IsDamage() ? State::Damaged : State::Unreadable;
    entry.reason = opened.reason;
    return entry;
  }
  ReadInfo(*opened.file, entry);
  return entry;
}

std::vector<WorldList::Entry> WorldList::Read() const {
  const Engine::WorldFolder::Listing listing = folder.List();
  std::vector<Entry> entries;
  for (const auto* names : {&listing.worlds, &listing.damaged})
    for (const std::string& file : *names) entries.push_back(ReadEntry(file));
  // Stable, so entries with equal write times keep the order they were collected in, worlds before
  // damaged files.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.written > b.written; });
  return entries;
}

// The text is matched against the folder's own listing before a path is made from it, so a name
// that is not listed gives an empty result and touches no file.
std::optional<WorldList::Entry> WorldList::Find(std::string_view file) const {
  const Engine::WorldFolder::Listing listing = folder.List();
  for (const auto* names : {&listing.worlds, &listing.damaged})
    if (std::find(names->begin(), names->end(), file) != names->end()) return ReadEntry(std::string(file));
  return std::nullopt;
}

// Stricter than the checks in Copy, Export and Delete: only a world in state Ok passes. On
// refusal, error holds the text that Rename hands to Refuse.
std::optional<WorldList::Entry> WorldList::Changeable(std::string_view file, std::string& error) const {
  std::optional<Entry> entry = Find(file);
  if (!entry) error = fmt::format("there is no world file \"{}\"", file);
  else if (entry->state == State::InUse) error = fmt::format("the world \"{}\" is being played", entry->name);
  else if (entry->state != State::Ok) error = fmt::format("the world \"{}\" cannot be read: {}", entry->name, entry->reason);
  else return entry;
  return std::nullopt;
}

WorldList::Outcome WorldList::Create(std::string_view name, std::int32_t seed) const {
  std::string reason;
  const std::optional<std::string> clean = WorldFileName::CleanName(name, &reason);
  if (!clean) return Refuse(reason);
  std::error_code error;
  // Makes the folder for the first world; a failure is not reported here but shows when the file
  // cannot be opened.
  std::filesystem::create_directories(folder.Path(), error);
  // The tidied name goes into the world, the derived one onto the disk: "A/B" is kept as the name,
  // in a file called "A_B".
  const std::string file = WorldFileName::Unique(folder, *clean);
  auto opened = Engine::SaveFile::Open(folder.PathOf(file), Engine::SaveFile::Mode::OpenOrCreate);
  // An open can give a file and still report ReadOnly; the world info could not be stored in it.
  if (!opened.file || opened.error == Engine::SaveFileError::ReadOnly)
    return Refuse(fmt::format("cannot create the world \"{}\": {}", *clean, opened.reason));
  const Engine::SaveFile::Entry info = Engine::SaveFile::Entry::Of("WorldInfo", WorldInfo(seed, *clean));
  if (!opened.file->Save(std::span(&info, 1)))
    return Refuse(fmt::format("cannot create the world \"{}\": {}", *clean, opened.file->LastError()));
  opened.file->Close();
  WorldListLog.Info(
      fmt::format("world \"{}\" created as {}", *clean, folder.PathOf(file).string()));
  return {file, ""};
}

WorldList::Outcome WorldList::Rename(std::string_view file, std::string_view name) const {
  std::string reason;
  const std::optional<std::string> clean = WorldFileName::CleanName(name, &reason);
  if (!clean) return Refuse(reason);
  const std::optional<Entry> entry = Changeable(file, reason);
  if (!entry) return Refuse(reason);
  // State Ok does not promise a seed (see ReadInfo), and without one the new WorldInfo would need
  // an invented seed.
  if (!entry->seed) return Refuse(fmt::format("the world file \"{}\" holds no world info to rename", file));
  auto opened = Engine::SaveFile::Open(folder.PathOf(file), Engine::SaveFile::Mode::OpenExisting);
  if (!opened.file || opened.error == Engine::SaveFileError::ReadOnly)
    return Refuse(fmt::format("cannot rename \"{}\": {}", entry->name, opened.reason));
  // The saved entry holds both values, so the seed read before is written back along with the new
  // name.
  const Engine::SaveFile::Entry info = Engine::SaveFile::Entry::Of("WorldInfo", WorldInfo(*entry->seed, *clean));
  if (!opened.file->Save(std::span(&info, 1)))
    return Refuse(fmt::format("cannot rename \"{}\": {}", entry->name, opened.file->LastError()));
  opened.file->Close();
  return {std::string(file), ""};
}

WorldList::Outcome WorldList::Copy(std::string_view file) const {
  std::string reason;
  std::optional<Entry> entry = Find(file);
  if (!entry) return Refuse(fmt::format("there is no world file \"{}\"", file));
  // A world being played may be copied; only one that cannot be read is refused.
  if (entry->state == State::Damaged || entry->state == State::Unreadable)
    return Refuse(fmt::format("the world \"{}\" cannot be read: {}", entry->name, entry->reason));
  // Derived from the world's name, not its file: the world "Castle" in the file "Farm" is copied
  // to "Castle", or to "Castle (2)" if that is taken.
  const std::string copy = WorldFileName::Unique(folder, entry->name);
  if (!folder.Copy(file, copy)) return Refuse(fmt::format("cannot copy the world \"{}\" (see the log)", entry->name));
  return {copy, ""};
}

WorldList::Outcome WorldList::Delete(std::string_view file) const {
  const std::optional<Entry> entry = Find(file);
  if (!entry) return Refuse(fmt::format("there is no world file \"{}\"", file));
  // Damaged and unreadable files may be trashed, so a player can clear them from the list.
  if (entry->state == State::InUse) return Refuse(fmt::format("the world \"{}\" is being played", entry->name));
  const std::optional<std::string> id = trash.Put(folder, file, clock());
  if (!id) return Refuse(fmt::format("cannot move the world \"{}\" to the trash (see the log)", entry->name));
  // The id is what Restore takes later; it names an item of the trash, not a file of the worlds
  // folder.
  return {*id, ""};
}

std::vector<Engine::WorldTrash::Item> WorldList::Trash() const {
  // Although the method is const, this step can remove trashed worlds from disk, so merely showing
  // the trash has a lasting effect.
  trash.Purge(clock());
  return trash.List();
}

WorldList::Outcome WorldList::Restore(std::string_view id) const {
  // Purging first means an id listed earlier can be gone by now; the lookup below then refuses it.
  trash.Purge(clock());
  const std::optional<Engine::WorldTrash::Item> item = trash.Find(id);
  if (!item) return Refuse(fmt::format("the trash holds no \"{}\"", id));
  // A free old name is used untouched, since FromName would replace characters such as the '.' in
  // "Farm.damaged". A taken "Farm" comes back as "Farm (2)", or the next free number.
  const std::string file = folder.IsTaken(item->name) ? WorldFileName::Unique(folder, item->name) : item->name;
  if (!trash.Restore(id, folder, file)) return Refuse(fmt::format("cannot restore \"{}\" (see the log)", id));
  return {file, ""};
}

WorldList::Outcome WorldList::Export(std::string_view file, const std::filesystem::path& zip) const {
  const std::optional<Entry> entry = Find(file);
  if (!entry) return Refuse(fmt::format("there is no world file \"{}\"", file));
  if (entry->state == State::Damaged || entry->state == State::Unreadable)
    return Refuse(fmt::format("the world \"{}\" cannot be read: {}", entry->name, entry->reason));
  std::error_code error;
  // A bare "farm.zip" has no parent path, so there is no folder to make.
  if (!zip.parent_path().empty()) std::filesystem::create_directories(zip.parent_path(), error);
  std::string reason;
  // A negative result means failure; zero or more counts as success.
  if (Engine::WorldArchive::Export(folder.PathOf(file), zip, &reason) < 0) return Refuse(reason);
  WorldListLog.Info(fmt::format("world \"{}\" exported to {}", entry->name, zip.string()));
  return {zip.string(), ""};
}

WorldList::Outcome WorldList::Import(const std::filesystem::path& zip) const {
  std::error_code error;
  std::filesystem::create_directories(folder.Path(), error);
  const auto stamp = std::chrono::duration_cast<std::chrono::nanoseconds>(clock().time_since_epoch()).count();
  // Unpacked under a temporary name stamped in nanoseconds, so a world's final file name is taken
  // only once the content has been checked.
  const std::filesystem::path temp = folder.PathOf(fmt::format("import-{}.tmp", stamp));
  std::string reason;
  if (!Engine::WorldArchive::Extract(zip, temp, &reason)) return Refuse(reason);
  Entry entry;
  entry.file = zip.filename().string();
  {
    // The enclosing block ends the life of this handle before the file is moved or deleted below.
    auto opened = Engine::SaveFile::Open(temp, Engine::SaveFile::Mode::ReadOnly);
    if (!opened.file) {
      entry.state = State::Damaged;
      entry.reason = opened.reason;
    } else {
      ReadInfo(*opened.file, entry);
      // Unlike a file already in the folder, an import has no fallback name set, so a save without
      // world info is refused rather than added nameless.
      if (entry.state == State::Ok && !entry.seed) {
        entry.state = State::Damaged;
        entry.reason = "it holds no world info";
      }
    }
  }
  if (entry.state != State::Ok) {
    // The unpacked file is removed here and when the move fails, since only a completed import is
    // meant to stay in the folder.
    folder.Delete(temp.filename().string());
    return Refuse(fmt::format("{} holds no usable world: {}", zip.string(), entry.reason));
  }
  // Named after the world inside, whatever the zip is called: importing the world "Farm" twice
  // into an empty folder gives "Farm" and "Farm (2)".
  const std::string file = WorldFileName::Unique(folder, entry.name);
  if (!Engine::WorldFolder::MoveFiles(temp, folder.PathOf(file))) {
    folder.Delete(temp.filename().string());
    return Refuse(fmt::format("cannot add the world of {} (see the log)", zip.string()));
  }
  WorldListLog.Info(fmt::format("world \"{}\" imported from {} as {}", entry.name, zip.string(),
                                folder.PathOf(file).string()));
  return {file, ""};
}

}  // namespace Qub
