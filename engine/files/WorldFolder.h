#pragma once
// The folder of world files ("Worlds" in the data folder): listing, times, copy, rename,
// delete, and setting damaged files aside. A world is one file named after the world; SQLite's
// side files ("<name>-wal", "-shm", "-journal") travel with it. Names holding ".tmp" are
// temporaries of a copy in progress and never count as worlds.
//
// Damaged files are renamed to "<name>.damaged" (then "<name>.2.damaged", ...) and never
// written again; they are listed apart so the world list can show them.
//
// A world played by a process is held through its "<name>.lock" (see WorldLock); lock files are
// never listed, and a held world is neither renamed nor deleted.
//
// Operations take plain file names (no folder part). Copy, rename and delete need the world
// closed. Main thread (or any single thread that owns no open SaveFile of the world).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class WorldFolder {
public:
  static constexpr std::string_view DamagedSuffix = ".damaged";
  // The longest world name, in bytes: a file name (255 bytes at most) with room for the
  // suffixes the world's side, lock, temporary and damaged files add.
  static constexpr std::size_t MaxNameBytes = 200;

  struct Listing {
    std::vector<std::string> worlds;   // file names of world files, sorted
    std::vector<std::string> damaged;  // file names ending in ".damaged", sorted
  };

  using TimePoint = std::chrono::system_clock::time_point;

  // A folder of world files at `folder` (not created here; see DataFolder::Worlds).
  explicit WorldFolder(std::filesystem::path folder);

  const std::filesystem::path& Path() const { return folder; }

  // Full path of the world file `name`.
  std::filesystem::path PathOf(std::string_view name) const;

  // True when `name` may name a world file: a plain file name of at most MaxNameBytes that is
  // no temporary, no side file, no lock file and no damaged file. Pure.
  static bool IsWorldName(std::string_view name);

  // The worlds and damaged files in the folder; empty when the folder does not exist.
  Listing List() const;

  // True when another process plays the world `name` (the world list shows it "in use").
  bool IsInUse(std::string_view name) const;

  // Latest access or change of the world (its side files included); empty when it is missing.
  std::optional<TimePoint> LastAccessTime(std::string_view name) const;

  // Latest write of the world: the newest of the file and its WAL, which holds the latest
  // saves until a checkpoint; empty when it is missing.
  std::optional<TimePoint> LastWriteTime(std::string_view name) const;

  // Writes a complete copy of world `from` as `to` (which must not exist) through a ".tmp"
  // file, so a crash never leaves half a world listed. False, with the error logged, on failure.
  bool Copy(std::string_view from, std::string_view to) const;

  // Renames world `from` and its side files to `to`, which must not exist; the files are moved
  // as they are, never opened. False, logged, on failure.
  bool Rename(std::string_view from, std::string_view to) const;

  // Deletes the world and its side files (side files first, so none is left to be replayed
  // into a later world of the same name). True when nothing of it remains; failures are logged.
  bool Delete(std::string_view name) const;

  // Renames an unreadable world (and the side files that hold data: a log with content, a
  // journal) aside as "<name>.damaged" (or "<name>.N.damaged" when taken) and logs which file
  // and why; the log's index and an empty log are removed. Returns the new name, or empty
  // (logged) when the rename failed.
  std::optional<std::string> MarkDamaged(std::string_view name, std::string_view reason) const;

  // True when a world file or its log exists under `name`: a new world may not take the name.
  bool IsTaken(std::string_view name) const;

  // Moves the world file at `from` and its side files to `to` (on the same file system) as they
  // are, side files first. False, logged, on failure. The world must be closed.
  static bool MoveFiles(const std::filesystem::path& from, const std::filesystem::path& to);

private:
  bool Exists(std::string_view name) const;
  // True when world `from` exists and `to` is a free world name; otherwise logs why after
  // `what` ("cannot copy world ...").
  bool CanTakeOver(const std::string& what, std::string_view from, std::string_view to) const;

  std::filesystem::path folder;
};

}  // namespace Engine
