/*
 * Treats a main file and the side files sharing its name as one unit, and keeps no state but the
 * folder's path, so each answer is read from disk afresh. Operations check a name with IsPlainName
 * before acting on its path. Copy and Rename pass CanTakeOver, clear leftovers under the new name,
 * put the main file in place last and then sync the folder, so List shows a world only once its
 * files are there. MarkDamaged and WorldTrash use the same MoveFiles step.
 */
#include "engine/files/WorldFolder.h"

#include "engine/files/DurableFile.h"
#include "engine/files/SaveFile.h"
#include "engine/files/WorldLock.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <sys/stat.h>
#include <system_error>

namespace Engine {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsSideFile(std::string_view name) {
  return std::any_of(SaveFile::SideFileSuffixes.begin(), SaveFile::SideFileSuffixes.end(),
                     [&](std::string_view suffix) { return EndsWith(name, suffix); });
}

// A single name inside the folder: no way out of it, no path separators.
bool IsPlainName(std::string_view name) {
  // The view is given its length of 2 because the literal holds a NUL, which would otherwise end
  // it. So "a/b" is refused, and so is a name with a NUL inside, which a system call would cut
  // short.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  // Appends to the file name itself, where the / operator would start a new path component:
  // "w.qub" and "-wal" give "w.qub-wal".
  path += suffix;
  return path;
}

// The world file followed by its side files.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& world) {
  // RemoveWorldFiles and MoveFiles rely on the main file being at index 0.
  std::vector<std::filesystem::path> files{world};
  for (std::string_view suffix : SaveFile::SideFileSuffixes) {
    files.push_back(WithSuffix(world, suffix));
  }
  return files;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link pointing nowhere still counts as an existing
  // name. A status that cannot be read counts as absent.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The files an open leaves beside a world that hold nothing of it: the log's index (rebuilt
// from the log) and an empty log. Kept beside a damaged copy they only look like data.
void DropEmptySideFiles(const std::filesystem::path& world) {
  std::error_code error;
  std::filesystem::remove(WithSuffix(world, "-shm"), error);
  const std::filesystem::path log = WithSuffix(world, "-wal");
  // A log with content stays, since it may hold saves that have not reached the main file.
  if (std::filesystem::is_regular_file(log, error) && std::filesystem::file_size(log, error) == 0)
    std::filesystem::remove(log, error);
}

WorldFolder::TimePoint ToTimePoint(const timespec& time) {
  // Both parts count from the Unix epoch: tv_sec 10 with tv_nsec 500000000 becomes 10.5 seconds
  // after it, cut to the clock's own precision.
  auto since = std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  return WorldFolder::TimePoint(
      std::chrono::duration_cast<WorldFolder::TimePoint::duration>(since));
}

// Side files first: a crash halfway leaves a main file without its log (readable) rather
// than a log without its file (which a later world of that name would replay).
bool RemoveWorldFiles(const std::filesystem::path& world) {
  std::vector<std::filesystem::path> files = FilesOf(world);
  // Moves the main file from the front to the back and keeps the side files in order.
  std::rotate(files.begin(), files.begin() + 1, files.end());
  bool ok = true;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    // Removing a file that does not exist is no error, so absent side files do not turn the result
    // false. After a real failure the loop still tries the remaining files.
    std::filesystem::remove(file, error);
    if (error) {
      Log::Error("cannot delete " + file.string() + ": " + error.message());
      ok = false;
    }
  }
  return ok;
}

void SyncFolder(const std::filesystem::path& folder) {
  std::string error;
  // A failed sync is only a warning because the change is already made; what is in doubt is
  // whether it outlasts a power loss.
  if (!DurableFile::SyncFolder(folder, &error)) Log::Warn(error);
}

}  // namespace

WorldFolder::WorldFolder(std::filesystem::path worlds) : folder(std::move(worlds)) {}

// An absolute name would replace the folder in this join, which is one reason the operations check
// names first.
std::filesystem::path WorldFolder::PathOf(std::string_view name) const { return folder / name; }

bool WorldFolder::IsWorldName(std::string_view name) {
  // The temporary suffix is searched for anywhere in the name, not just at its end, so that the
  // side files of a temporary, such as "w.copy.tmp-wal", are refused too.
  return IsPlainName(name) && name.size() <= MaxNameBytes && name.find(DurableFile::TempSuffix) == std::string_view::npos &&
         !IsSideFile(name) && !EndsWith(name, DamagedSuffix) && !EndsWith(name, WorldLock::Suffix);
}

WorldFolder::Listing WorldFolder::List() const {
  Listing listing;
  std::error_code error;
  // increment(error) rather than a range-for, which would throw on a read error mid-listing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    // Kept apart from the loop's own error: an entry whose type cannot be read is skipped, while
    // setting the shared one would end the listing.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    // The length limit of IsWorldName is not applied here. WorldTrash lists its folder through
    // this method, and its ids are longer than the world names they carry.
    if (name.find(DurableFile::TempSuffix) != std::string::npos || IsSideFile(name) ||
        EndsWith(name, WorldLock::Suffix))
      continue;
    if (EndsWith(name, DamagedSuffix)) {
      listing.damaged.push_back(std::move(name));
    } else {
      listing.worlds.push_back(std::move(name));
    }
  }
  std::sort(listing.worlds.begin(), listing.worlds.end());
  std::sort(listing.damaged.begin(), listing.damaged.end());
  return listing;
}

std::optional<WorldFolder::TimePoint> WorldFolder::LastAccessTime(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  std::optional<TimePoint> latest;
  for (const std::filesystem::path& file : FilesOf(PathOf(name))) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) continue;
    // The write time is included because many systems update access times lazily, so a recent
    // write can be newer than the recorded access.
    TimePoint time = std::max(ToTimePoint(info.st_atim), ToTimePoint(info.st_mtim));
    if (!latest || time > *latest) latest = time;
  }
  return latest;
}

std::optional<WorldFolder::TimePoint> WorldFolder::LastWriteTime(std::string_view name) const {
  if (!Exists(name)) return std::nullopt;
  std::optional<TimePoint> latest;
  std::filesystem::path world = PathOf(name);
  // The log's index is left out, since SQLite can change it without anything being saved. With the
  // main file written at 100 and the log at 160, the result is 160.
  for (const std::filesystem::path& file : {world, WithSuffix(world, "-wal")}) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) continue;
    TimePoint time = ToTimePoint(info.st_mtim);
    if (!latest || time > *latest) latest = time;
  }
  return latest;
}

bool WorldFolder::IsInUse(std::string_view name) const {
  // Also true while this process holds the lock itself, because flock treats a separate open of
  // the file as another holder.
  return IsPlainName(name) && WorldLock::IsInUse(PathOf(name));
}

bool WorldFolder::Exists(std::string_view name) const {
  return IsPlainName(name) && PathExists(PathOf(name));
}

bool WorldFolder::CanTakeOver(const std::string& what, std::string_view from,
                              std::string_view to) const {
  // The two names are held to different rules: `from` need only exist, so a damaged file passes,
  // while `to` must be a full world name.
  if (!IsWorldName(to) || !Exists(from)) {
    Log::Error(what + ": no such world or not a valid new name");
    return false;
  }
  if (Exists(to)) {
    Log::Error(what + ": the target exists");
    return false;
  }
  return true;
}

bool WorldFolder::Copy(std::string_view from, std::string_view to) const {
  const std::string what = "cannot copy world " + PathOf(from).string() + " to " + std::string(to);
  if (!CanTakeOver(what, from, to)) return false;
  SaveFile::OpenResult source = SaveFile::Open(PathOf(from), SaveFile::Mode::OpenExisting);
  if (!source.file) {
    Log::Error(what + ": " + source.reason);
    return false;
  }
  // The temporary sits in the same folder, so the later rename stays on one file system and swaps
  // the name in one step. Copying to "b" goes through "b.copy.tmp", which List skips.
  const std::filesystem::path temp = WithSuffix(PathOf(to), ".copy.tmp");
  // Clears what an interrupted earlier copy to the same name may have left.
  RemoveWorldFiles(temp);
  if (!source.file->CopyTo(temp)) {
    Log::Error(what + ": " + source.file->LastError());
    RemoveWorldFiles(temp);
    return false;
  }
  source.file->Close();
  std::string error;
  // The contents must be on disk before the rename; otherwise a crash could leave the final name
  // on a file with missing data.
  if (!DurableFile::SyncFile(temp, &error)) {
    Log::Error(what + ": " + error);
    RemoveWorldFiles(temp);
    return false;
  }
  // Stray side files under the new name would be replayed into the copy.
  RemoveWorldFiles(PathOf(to));
  std::error_code renameError;
  std::filesystem::rename(temp, PathOf(to), renameError);
  if (renameError) {
    Log::Error(what + ": " + renameError.message());
    RemoveWorldFiles(temp);
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool WorldFolder::Rename(std::string_view from, std::string_view to) const {
  const std::string what =
      "cannot rename world " + PathOf(from).string() + " to " + std::string(to);
  if (!CanTakeOver(what, from, to)) return false;
  // The lock file does not move with the world, so a holder would go on playing a file whose new
  // name looks free. `to` is tested as well because a lock can be held on a name that has no main
  // file.
  if (IsInUse(from) || IsInUse(to)) {
    Log::Error(what + ": the world is in use by another qub process");
    return false;
  }
  // CanTakeOver has ruled out a main file here, so this clears only stray side files, which would
  // otherwise join the renamed world.
  RemoveWorldFiles(PathOf(to));
  if (!MoveFiles(PathOf(from), PathOf(to))) return false;
  SyncFolder(folder);
  return true;
}

bool WorldFolder::Delete(std::string_view name) const {
  // Asks for less than IsWorldName so that damaged files and trash ids, which may exceed
  // MaxNameBytes, can be deleted; WorldTrash::Purge depends on this.
  if (!IsPlainName(name)) {
    Log::Error("cannot delete world \"" + std::string(name) + "\": not a file name");
    return false;
  }
  if (IsInUse(name)) {
    Log::Error("cannot delete world " + PathOf(name).string() + ": it is in use by another qub process");
    return false;
  }
  bool ok = RemoveWorldFiles(PathOf(name));
  std::error_code error;
  // The outcome does not affect the result, since a leftover lock file holds nothing by itself.
  std::filesystem::remove(WorldLock::LockPath(PathOf(name)), error);
  SyncFolder(folder);
  return ok;
}

std::optional<std::string> WorldFolder::MarkDamaged(std::string_view name,
                                                    std::string_view reason) const {
  if (!Exists(name)) {
    Log::Error("cannot set aside damaged world " + PathOf(name).string() + ": no such file");
    return std::nullopt;
  }
  DropEmptySideFiles(PathOf(name));
  std::string target;
  // For "w" the candidates are "w.damaged", "w.2.damaged", "w.3.damaged" and so on. Side files
  // under a candidate also rule it out, because the move would replace them.
  for (int n = 1;; ++n) {
    target = std::string(name) + (n == 1 ? "" : "." + std::to_string(n)) +
             std::string(DamagedSuffix);
    const std::vector<std::filesystem::path> files = FilesOf(PathOf(target));
    if (std::none_of(files.begin(), files.end(), PathExists)) break;
  }
  if (!MoveFiles(PathOf(name), PathOf(target))) return std::nullopt;
  SyncFolder(folder);
  Log::Warn("world file " + PathOf(name).string() + " is damaged (" + std::string(reason) +
            "), kept as " + target);
  return target;
}

bool WorldFolder::IsTaken(std::string_view name) const {
  // A name that is not plain yields false, so a caller must check validity separately, as
  // WorldTrash::Restore does.
  return IsPlainName(name) && (PathExists(PathOf(name)) || PathExists(WithSuffix(PathOf(name), "-wal")));
}

bool WorldFolder::MoveFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::vector<std::filesystem::path> sources = FilesOf(from);
  std::vector<std::filesystem::path> targets = FilesOf(to);
  // Side files first, for the reason given at RemoveWorldFiles.
  for (std::size_t i = sources.size(); i-- > 0;) {
    // Missing side files are normal and skipped. Index 0 is not, so a missing main file makes the
    // rename fail and is reported.
    if (i > 0 && !PathExists(sources[i])) continue;
    std::error_code error;
    // An existing target is silently replaced, so callers make sure beforehand that the new name
    // is free.
    std::filesystem::rename(sources[i], targets[i], error);
    if (error) {
      Log::Error("cannot rename " + sources[i].string() + " to " + targets[i].string() + ": " +
                 error.message());
      return false;
    }
  }
  return true;
}

}  // namespace Engine
