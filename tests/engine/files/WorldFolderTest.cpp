/*
 * Exercises listing, copying, renaming, deleting and marking of worlds in one folder, where a
 * world is a SQLite file plus its "-wal", "-shm" and "-journal" files. The main concern is that
 * these stay together: the latest saves may be only in the log, so losing it loses them, and a log
 * beside the wrong file could be replayed into it. Worlds with real content are planted as after a
 * crash and read back by tag; where content does not matter, short junk files stand in. Entries
 * left in the folder are often counted, which also catches leftovers no check names.
 */
#include "engine/files/WorldFolder.h"

#include "FilesTestSupport.h"
#include "engine/files/SaveFile.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace Engine {
namespace {

using nlohmann::json;
using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// Saves {"tag": tag} under "WorldInfo" and leaves the world as a crash would: the save only in
// the WAL, next to the main file and its -shm.
void PlantCrashedWorld(const TempFolder& folder, const std::string& name, const std::string& tag) {
  // A separate name for the original, because the copies take the final name while it is still
  // open.
  const std::filesystem::path live = folder / (name + ".live");
  {
    SaveFile::OpenResult opened = SaveFile::Open(live, SaveFile::Mode::OpenOrCreate);
    ASSERT_TRUE(opened.file) << opened.reason;
    // The order matters: the checkpoint empties the log into the main file, and the save after it
    // lands in the log alone. A reader that ignores the log would then miss the tag.
    ASSERT_TRUE(opened.file->Checkpoint());
    const SaveFile::Entry entry = SaveFile::Entry::Of("WorldInfo", {{"tag", tag}});
    ASSERT_TRUE(opened.file->Save({&entry, 1}));
    // Copied while the database is open, since closing the last connection would checkpoint the
    // log and remove it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::copy_file(live.string() + suffix, folder / (name + suffix));
    }
  }
  // The clean close at the end of the block took the side files away, so only the main file is
  // left to remove.
  std::filesystem::remove(live);
  ASSERT_GT(std::filesystem::file_size(folder / (name + "-wal")), 0u);
}

// Opening replays the log, and closing folds it into the main file, so calling this changes the
// files on disk. Check raw side files before it.
std::string TagOf(const std::filesystem::path& world) {
  SaveFile::OpenResult opened = SaveFile::Open(world, SaveFile::Mode::OpenExisting);
  if (!opened.file) return "cannot open: " + opened.reason;
  SaveFile::LoadResult info = opened.file->Load("WorldInfo");
  return info.status == SaveFile::LoadStatus::Found ? info.value.value("tag", "?") : "missing";
}

TEST(WorldFolder, ListingSkipsTemporariesAndSideFilesAndKeepsDamagedApart) {
  TempFolder folder;
  for (const char* name : {"My World", "-1418265088", "a.tmp", "b.tmp-x", "c.copy.tmp",
                           "My World-wal", "My World-shm", "old-journal", "bad.damaged",
                           "bad.damaged-wal", "bad.2.damaged", "My World.lock"}) {
    WriteBytes(folder / name, "x");
  }
  // A folder is no world, whatever its name.
  std::filesystem::create_directory(folder / "folder");
  WorldFolder::Listing listing = WorldFolder(folder.Path()).List();
  // Sorted by bytes: '-' comes before 'M', and below '2' comes before 'd'.
  EXPECT_EQ(listing.worlds, (std::vector<std::string>{"-1418265088", "My World"}));
  EXPECT_EQ(listing.damaged, (std::vector<std::string>{"bad.2.damaged", "bad.damaged"}));

  // A folder that does not exist lists as empty and does not throw.
  WorldFolder::Listing none = WorldFolder(folder / "missing").List();
  EXPECT_TRUE(none.worlds.empty());
  EXPECT_TRUE(none.damaged.empty());
}

TEST(WorldFolder, WorldNamesRefuseWhatTheListingWouldHide) {
  // The two kinds of rule differ: ".tmp" is refused anywhere in the name, so "x.tmpfile" is out,
  // while "-wal" counts only at the end, so "x-walk" is fine.
  const std::pair<const char*, bool> cases[] = {
      {"My World", true}, {"-42", true},        {"存档", true},       {"", false},
      {".", false},       {"..", false},        {"a/b", false},      {"x.tmp", false},
      {"x.tmpfile", false}, {"x-wal", false},   {"x-shm", false},    {"x-journal", false},
      {"x.damaged", false}, {"x-walk", true},
  };
  for (const auto& [name, valid] : cases) {
    EXPECT_EQ(WorldFolder::IsWorldName(name), valid) << '"' << name << '"';
  }
}

TEST(WorldFolder, CopyHoldsTheSavesStillInTheLogAndIgnoresStrayLogs) {
  TempFolder folder;
  PlantCrashedWorld(folder, "source", "mine");
  // A log of another world lies where the copy will go; it must not be replayed into it.
  PlantCrashedWorld(folder, "stray", "stray");
  std::filesystem::rename(folder / "stray-wal", folder / "copy-wal");
  std::filesystem::remove(folder / "stray");
  std::filesystem::remove(folder / "stray-shm");

  WorldFolder worlds(folder.Path());
  ASSERT_TRUE(worlds.Copy("source", "copy"));
  EXPECT_EQ(TagOf(folder / "copy"), "mine");
  // The copy must not have used up or changed the log of its source.
  EXPECT_EQ(TagOf(folder / "source"), "mine");
  EXPECT_EQ(worlds.List().worlds, (std::vector<std::string>{"copy", "source"}));

  LogCapture capture;
  // Three causes, each with one log line: the target exists, the source is missing, the new name
  // is not a world name. The listing stays the same.
  EXPECT_FALSE(worlds.Copy("source", "copy"));
  EXPECT_FALSE(worlds.Copy("missing", "other"));
  EXPECT_FALSE(worlds.Copy("source", "x.tmp"));
  EXPECT_EQ(capture.Count("cannot copy world"), 3);
  EXPECT_EQ(worlds.List().worlds, (std::vector<std::string>{"copy", "source"}));
}

TEST(WorldFolder, CopyOfADamagedWorldFailsAndLeavesNoTemporary) {
  TempFolder folder;
  // One page's worth of bytes without the SQLite header, so the copy fails on content and not on a
  // missing file.
  WriteBytes(folder / "broken", std::string(4096, '\x11'));
  WorldFolder worlds(folder.Path());
  LogCapture capture;
  EXPECT_FALSE(worlds.Copy("broken", "copy"));
  EXPECT_EQ(capture.Count("not a database"), 1);
  // The one entry is "broken" itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WorldFolder, RenameTakesTheLoggedSavesAlong) {
  TempFolder folder;
  PlantCrashedWorld(folder, "before", "kept");
  WorldFolder worlds(folder.Path());
  const std::string log = ReadBytes(folder / "before-wal");
  ASSERT_TRUE(worlds.Rename("before", "after"));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string("before") + suffix))) << suffix;
  }
  // Compared before TagOf opens the world, which would fold the log into the main file.
  EXPECT_EQ(ReadBytes(folder / "after-wal"), log);
  EXPECT_EQ(TagOf(folder / "after"), "kept");

  // Even a target that is no database is in the way and must not be overwritten.
  WriteBytes(folder / "other", "x");
  LogCapture capture;
  EXPECT_FALSE(worlds.Rename("after", "other"));
  EXPECT_EQ(capture.Count("the target exists"), 1);
  EXPECT_EQ(ReadBytes(folder / "other"), "x");
  EXPECT_EQ(TagOf(folder / "after"), "kept");
}

TEST(WorldFolder, RenameOfAnUnreadableWorldMovesItsSideFilesToo) {
  TempFolder folder;
  WriteBytes(folder / "broken", "garbage");
  WriteBytes(folder / "broken-wal", "log");
  WriteBytes(folder / "broken-journal", "journal");
  // This content cannot be opened as a database, so the rename must not depend on opening it. The
  // three files are all that may remain, as counted below.
  ASSERT_TRUE(WorldFolder(folder.Path()).Rename("broken", "moved"));
  EXPECT_EQ(ReadBytes(folder / "moved"), "garbage");
  EXPECT_EQ(ReadBytes(folder / "moved-wal"), "log");
  EXPECT_EQ(ReadBytes(folder / "moved-journal"), "journal");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3);
}

TEST(WorldFolder, DeleteRemovesTheWorldAndEverySideFile) {
  TempFolder folder;
  PlantCrashedWorld(folder, "doomed", "x");
  WriteBytes(folder / "doomed-journal", "j");
  WriteBytes(folder / "neighbour", "n");
  WorldFolder worlds(folder.Path());
  EXPECT_TRUE(worlds.Delete("doomed"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
  // Deleting a world that is already gone counts as success; only a name that is not a world name
  // is refused below.
  EXPECT_TRUE(worlds.Delete("doomed"));
  EXPECT_FALSE(worlds.Delete("../neighbour"));
  EXPECT_EQ(ReadBytes(folder / "neighbour"), "n");
}

TEST(WorldFolder, SecondDamageOfTheSameNameKeepsTheFirst) {
  TempFolder folder;
  WorldFolder worlds(folder.Path());
  WriteBytes(folder / "w", "first");
  WriteBytes(folder / "w-wal", "log");
  WriteBytes(folder / "w-shm", "shm");
  EXPECT_EQ(worlds.MarkDamaged("w", "quick_check"), "w.damaged");
  WriteBytes(folder / "w", "second");
  WriteBytes(folder / "w-wal", "");
  WriteBytes(folder / "w-shm", "shm");
  // The number goes before the ending, so "w.2.damaged" still ends in ".damaged" and is listed as
  // damaged.
  EXPECT_EQ(worlds.MarkDamaged("w", "quick_check"), "w.2.damaged");
  EXPECT_EQ(ReadBytes(folder / "w.damaged"), "first");
  // A log with content may hold the last saves; its index and an empty log hold nothing.
  EXPECT_EQ(ReadBytes(folder / "w.damaged-wal"), "log");
  EXPECT_EQ(ReadBytes(folder / "w.2.damaged"), "second");
  for (const char* nothing : {"w.damaged-shm", "w.2.damaged-wal", "w.2.damaged-shm", "w-wal", "w-shm"})
    EXPECT_FALSE(std::filesystem::exists(folder / nothing)) << nothing;
  EXPECT_EQ(worlds.List().damaged, (std::vector<std::string>{"w.2.damaged", "w.damaged"}));
  // Both rounds moved "w" away, so there is nothing left to mark.
  EXPECT_EQ(worlds.MarkDamaged("w", "gone"), std::nullopt);
}

void SetTimes(const std::filesystem::path& file, time_t accessed, time_t modified) {
  // utimensat expects the access time first, then the modification time.
  timespec times[2] = {{accessed, 0}, {modified, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(WorldFolder, TimesLookAtTheLogWhereTheLatestSavesLive) {
  TempFolder folder;
  WriteBytes(folder / "w", "x");
  WriteBytes(folder / "w-wal", "x");
  SetTimes(folder / "w", 1000, 2000);
  SetTimes(folder / "w-wal", 1500, 3000);
  WorldFolder worlds(folder.Path());
  using std::chrono::seconds;
  EXPECT_EQ(worlds.LastWriteTime("w"), WorldFolder::TimePoint(seconds(3000)));
  // The latest of all four times counts: 1000 and 2000 for the file, 1500 and 3000 for its log. A
  // write is also an access, so 3000 wins although both access times are older. Once the file's
  // access time is 5000, that wins, and the write time stays at 3000.
  EXPECT_EQ(worlds.LastAccessTime("w"), WorldFolder::TimePoint(seconds(3000)));
  SetTimes(folder / "w", 5000, 2000);
  EXPECT_EQ(worlds.LastAccessTime("w"), WorldFolder::TimePoint(seconds(5000)));
  EXPECT_EQ(worlds.LastWriteTime("w"), WorldFolder::TimePoint(seconds(3000)));
  EXPECT_EQ(worlds.LastWriteTime("missing"), std::nullopt);
}

}  // namespace
}  // namespace Engine
