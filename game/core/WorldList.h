#pragma once
// The worlds of the data folder as the world list shows them, and what a player does to them:
// create, rename, copy, delete into the trash and restore, export to and import from a zip
// file. Every operation refuses with a reason (Outcome::error) rather than lose a world: a world
// being played is never renamed or deleted, a copy or an import never overwrites another world
// (its file name is derived anew), and a damaged file is shown as such, with why.
//
// Entries are read from the files each time (the world list is rebuilt whenever it is shown).
// Main thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/WorldFolder.h"
#include "engine/files/WorldTrash.h"

namespace Qub {

class WorldList {
public:
  enum class State {
    Ok,
    Damaged,     // set aside as "<name>.damaged", or its content does not read as a world
    InUse,       // a process plays it now
    Unreadable,  // the file cannot be opened (permissions, locks): it may be fine
  };

  using TimePoint = Engine::WorldFolder::TimePoint;
  using Clock = std::function<TimePoint()>;

  struct Entry {
    std::string file;  // the file name in the "Worlds" folder
    std::string name;  // the world's name; the file name when it cannot be read
    State state = State::Ok;
    std::optional<std::int32_t> seed;
    std::uintmax_t bytes = 0;  // the file and its log
    TimePoint written{};
    std::string date;  // of the last write, "yyyy-MM-dd", local time
    // The world's last screenshot (PNG); null when it has none.
    std::shared_ptr<const std::vector<std::uint8_t>> screenshot;
    std::string reason;  // why a world is damaged or unreadable; empty otherwise
  };

  // What an operation did: the world file it made or touched (a trash id for Delete), or why
  // it refused.
  struct Outcome {
    std::string file;
    std::string error;
    explicit operator bool() const { return error.empty(); }
  };

  // The worlds of dataFolder/"Worlds" and the trash dataFolder/"Trash"; clock gives "now" for
  // the trash.
  explicit WorldList(const std::filesystem::path& dataFolder, Clock clock = std::chrono::system_clock::now);

  const Engine::WorldFolder& Folder() const { return folder; }
  const Engine::WorldTrash& TrashFolder() const { return trash; }

  // Every world and damaged file, newest write first.
  std::vector<Entry> Read() const;
  // The entry of one file; empty when the folder has no such world.
  std::optional<Entry> Find(std::string_view file) const;

  // A new world file with this name (CleanName) and seed, its file name derived from the name.
  Outcome Create(std::string_view name, std::int32_t seed) const;
  // Stores a new name in the world (its file keeps its name).
  Outcome Rename(std::string_view file, std::string_view name) const;
  // A complete copy of the world, with the same name, in a new file named after it.
  Outcome Copy(std::string_view file) const;
  // Moves the world (or damaged file) into the trash; Outcome::file is the trash id.
  Outcome Delete(std::string_view file) const;
  // The trashed worlds, newest first, after removing those past WorldTrash::KeepFor.
  std::vector<Engine::WorldTrash::Item> Trash() const;
  // Brings a trashed world back under its old file name, or a derived one when that is taken.
  Outcome Restore(std::string_view id) const;
  // Writes the world into a zip file; Outcome::file is the zip's path.
  Outcome Export(std::string_view file, const std::filesystem::path& zip) const;
  // Adds the world packed in a zip file as a new world named as it was.
  Outcome Import(const std::filesystem::path& zip) const;

  // "ok", "damaged", "in-use" or "unreadable".
  static std::string_view StateName(State state);

private:
  Entry ReadEntry(const std::string& file) const;
  // The entry of an existing world that an operation may change; an error otherwise.
  std::optional<Entry> Changeable(std::string_view file, std::string& error) const;

  Engine::WorldFolder folder;
  Engine::WorldTrash trash;
  Clock clock;
};

}  // namespace Qub
