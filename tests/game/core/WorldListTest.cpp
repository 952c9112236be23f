/*
 * Runs the list of worlds on a real temporary folder: creating, renaming, copying, trashing,
 * restoring, exporting and importing, and the state shown for each file. The file name identifies
 * a world, and operations take and return it, while the shown name is stored inside the file, so
 * several worlds can be called "Home". Tests also change files behind the list's back through
 * SaveFile and then ask again, which must give the new content. Time comes from the fixture, so
 * the trash can expire without waiting.
 */
#include "game/core/WorldList.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/files/SaveFile.h"
#include "engine/files/WorldLock.h"
#include "support/TempFolder.h"

namespace Qub {
namespace {

using State = WorldList::State;

class WorldListTest : public ::testing::Test {
protected:
  ::Testing::TempFolder data{"qub-worlds"};
  // The list gets the time through a lambda that reads this field, so moving it forward ages the
  // trash at once. data and now stand before list because members are initialised in the order of
  // declaration and the list is built from them.
  WorldList::TimePoint now = WorldList::TimePoint(std::chrono::seconds(1'700'000'000));
  WorldList list{data.Path(), [this] { return now; }};

  std::filesystem::path PathOf(const std::string& file) const { return list.Folder().PathOf(file); }

  // Sets the world file's write time to `seconds` after the epoch.
  void SetWritten(const std::string& file, long seconds) const {
    // utimensat takes the access time first and the write time second; both get the same value
    // here.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(file).c_str(), times, 0), 0);
  }

  // Adds an entry to a world file.
  void Put(const std::string& file, const std::string& key, const nlohmann::json& value) const {
    // OpenExisting makes a mistyped file name fail the test, where a creating mode would quietly
    // add another world.
    auto opened = Engine::SaveFile::Open(PathOf(file), Engine::SaveFile::Mode::OpenExisting);
    ASSERT_TRUE(opened.file) << opened.reason;
    const auto entry = Engine::SaveFile::Entry::Of(key, value);
    ASSERT_TRUE(opened.file->Save({&entry, 1}));
  }

  // Gives nullopt both for a file that does not open and for an entry that is not there, so
  // comparing with a value fails in either case.
  std::optional<nlohmann::json> Get(const std::string& file, const std::string& key) const {
    auto opened = Engine::SaveFile::Open(PathOf(file), Engine::SaveFile::Mode::ReadOnly);
    if (!opened.file) return std::nullopt;
    auto loaded = opened.file->Load(key);
    if (loaded.status != Engine::SaveFile::LoadStatus::Found) return std::nullopt;
    return loaded.value;
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& entry : list.Read()) files.push_back(entry.file);
    return files;
  }
};

TEST_F(WorldListTest, CreatedWorldsAreListedWithNameSeedAndADerivedFile) {
  EXPECT_TRUE(list.Read().empty());
  // The blanks around the name are dropped, so this call and the next ask for the same one. The
  // second gets a numbered file while its shown name stays "Home".
  const auto first = list.Create("  Home  ", 42);
  const auto second = list.Create("Home", -7);
  const auto strange = list.Create("../日本/x", 1);
  ASSERT_TRUE(first && second && strange) << first.error << second.error << strange.error;
  EXPECT_EQ(first.file, "Home");
  EXPECT_EQ(second.file, "Home (2)");
  EXPECT_EQ(strange.file, "日本_x");
  const auto entry = list.Find("Home (2)");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Home");
  EXPECT_EQ(entry->seed, -7);
  EXPECT_EQ(entry->state, State::Ok);
  EXPECT_GT(entry->bytes, 0u);
  EXPECT_EQ(entry->date.size(), 10u);
  EXPECT_EQ(entry->screenshot, nullptr);
  // Find goes by file name: the world shown under this text lives in the file "日本_x".
  EXPECT_EQ(list.Find("../日本/x"), std::nullopt);

  const auto refused = list.Create(" ", 1);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error, "the name is empty");
  EXPECT_EQ(list.Read().size(), 3u);
}

TEST_F(WorldListTest, NewestWriteComesFirstAndTemporariesNeverShow) {
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(list.Create(name, 1));
  // Worlds made moments apart could share a write time, so fixed times settle the order: 3000,
  // 2000, 1000 gives A, C, B.
  SetWritten("A", 3000);
  SetWritten("B", 1000);
  SetWritten("C", 2000);
  ::Testing::WriteBytes(PathOf("half.copy.tmp"), "x");
  EXPECT_EQ(Files(), (std::vector<std::string>{"A", "C", "B"}));
  // Storing an entry gives the file the present time, far later than the seconds after 1970 set
  // above, so B moves to the front.
  Put("B", "Screenshot", nlohmann::json::binary({1, 2, 3}));
  EXPECT_EQ(Files().front(), "B");
  ASSERT_NE(list.Find("B")->screenshot, nullptr);
  EXPECT_EQ(*list.Find("B")->screenshot, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(WorldListTest, RenameStoresTheNameAndKeepsTheFile) {
  ASSERT_TRUE(list.Create("Old", 5));
  Put("Old", "PlayerData", {{"kept", true}});
  // Only the stored name changes; the file is still "Old", which is why the later calls go on
  // using that.
  ASSERT_TRUE(list.Rename("Old", "新しい 世界"));
  EXPECT_EQ(list.Find("Old")->name, "新しい 世界");
  EXPECT_EQ(list.Find("Old")->seed, 5);
  EXPECT_EQ(Get("Old", "PlayerData"), (nlohmann::json{{"kept", true}}));

  EXPECT_EQ(list.Rename("Old", "").error, "the name is empty");
  EXPECT_EQ(list.Rename("Missing", "X").error, "there is no world file \"Missing\"");
  EXPECT_EQ(list.Find("Old")->name, "新しい 世界");
}

TEST_F(WorldListTest, APlayedWorldIsNeitherRenamedNorDeleted) {
  ASSERT_TRUE(list.Create("Live", 5));
  // Holds the world's lock until the test ends, as a running game would. Listing must still read
  // the name, while rename and delete are turned down.
  auto hold = Engine::WorldLock::Acquire(PathOf("Live"));
  ASSERT_EQ(hold.status, Engine::WorldLock::Status::Held);
  EXPECT_EQ(list.Find("Live")->state, State::InUse);
  EXPECT_EQ(list.Find("Live")->name, "Live");
  EXPECT_EQ(list.Rename("Live", "X").error, "the world \"Live\" is being played");
  EXPECT_EQ(list.Delete("Live").error, "the world \"Live\" is being played");
  EXPECT_TRUE(std::filesystem::exists(PathOf("Live")));
  EXPECT_EQ(list.Find("Live")->name, "Live");
}

TEST_F(WorldListTest, CopyNeverOverwritesAnotherWorld) {
  ASSERT_TRUE(list.Create("Home", 9));
  Put("Home", "PlayerData", {{"hp", 3}});
  // A world already holds the name a copy would take.
  ASSERT_TRUE(list.Create("Home", 1));
  // A different hp value marks this world, so an overwrite by the copy below would show as 3 in
  // place of 20.
  Put("Home (2)", "PlayerData", {{"hp", 20}});

  const auto copy = list.Copy("Home");
  ASSERT_TRUE(copy) << copy.error;
  EXPECT_EQ(copy.file, "Home (3)");
  EXPECT_EQ(Get("Home (3)", "PlayerData"), (nlohmann::json{{"hp", 3}}));
  EXPECT_EQ(list.Find("Home (3)")->name, "Home");
  EXPECT_EQ(list.Find("Home (3)")->seed, 9);
  EXPECT_EQ(Get("Home (2)", "PlayerData"), (nlohmann::json{{"hp", 20}}));
  EXPECT_EQ(list.Find("Home (2)")->seed, 1);
}

TEST_F(WorldListTest, DeletedWorldsWaitInTheTrashForThirtyDays) {
  ASSERT_TRUE(list.Create("Gone", 3));
  const auto deleted = list.Delete("Gone");
  ASSERT_TRUE(deleted) << deleted.error;
  EXPECT_TRUE(list.Read().empty());
  ASSERT_EQ(list.Trash().size(), 1u);
  // For a delete, the returned file is the id of the item in the trash, and Restore wants that id,
  // not the former file name.
  EXPECT_EQ(list.Trash()[0].id, deleted.file);

  // A new world took the name meanwhile: the restored one gets another.
  ASSERT_TRUE(list.Create("Gone", 4));
  now += std::chrono::hours(24 * 29);
  const auto restored = list.Restore(deleted.file);
  ASSERT_TRUE(restored) << restored.error;
  EXPECT_EQ(restored.file, "Gone (2)");
  EXPECT_EQ(list.Find("Gone (2)")->seed, 3);
  EXPECT_EQ(list.Find("Gone")->seed, 4);
  EXPECT_TRUE(list.Trash().empty());

  const auto again = list.Delete("Gone (2)");
  ASSERT_TRUE(again);
  // The period runs from the second delete, which happened at day 29 of the test's clock; time
  // spent in the trash before the restore does not count.
  now += Engine::WorldTrash::KeepFor + std::chrono::hours(1);
  EXPECT_TRUE(list.Trash().empty());
  EXPECT_FALSE(list.Restore(again.file));
  EXPECT_FALSE(std::filesystem::exists(list.TrashFolder().Path() / again.file));
}

TEST_F(WorldListTest, DamagedFilesShowAsSuchAndCanBeTrashed) {
  ASSERT_TRUE(list.Create("Fine", 1));
  ::Testing::WriteBytes(PathOf("Broken"), std::string(4096, 'x'));
  ::Testing::WriteBytes(PathOf("Old.damaged"), "whatever");
  const auto broken = list.Find("Broken");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->state, State::Damaged);
  EXPECT_EQ(broken->name, "Broken");
  EXPECT_FALSE(broken->reason.empty());
  EXPECT_EQ(list.Find("Old.damaged")->state, State::Damaged);
  // With no readable name inside, the file name stands in for it, less the ".damaged" ending. The
  // trash keeps the full file name, as checked below.
  EXPECT_EQ(list.Find("Old.damaged")->name, "Old");
  // Rename, copy and export need the content and are refused. Delete only moves the file, so it
  // works on a damaged one too.
  EXPECT_FALSE(list.Rename("Broken", "X"));
  EXPECT_FALSE(list.Copy("Broken"));
  EXPECT_FALSE(list.Export("Broken", data / "b.zip"));
  ASSERT_TRUE(list.Delete("Old.damaged"));
  EXPECT_EQ(list.Read().size(), 2u);
  ASSERT_EQ(list.Trash().size(), 1u);
  EXPECT_EQ(list.Trash()[0].name, "Old.damaged");
}

TEST_F(WorldListTest, UnreadableFilesSayWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ASSERT_TRUE(list.Create("Locked", 1));
  std::filesystem::permissions(PathOf("Locked"), std::filesystem::perms::none);
  const auto entry = list.Find("Locked");
  // The rights are given back before the ASSERT, which could otherwise leave the test early with
  // the file still locked.
  std::filesystem::permissions(PathOf("Locked"), std::filesystem::perms::owner_all);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->state, State::Unreadable);
  EXPECT_FALSE(entry->reason.empty());
}

TEST_F(WorldListTest, ExportAndImportMakeANewWorldAndOverwriteNone) {
  ASSERT_TRUE(list.Create("Trip", 11));
  Put("Trip", "PlayerData", {{"hp", 7}});
  // The test has not made the folder "out", so Export has to create it.
  const auto exported = list.Export("Trip", data / "out" / "trip.zip");
  ASSERT_TRUE(exported) << exported.error;
  ASSERT_TRUE(std::filesystem::exists(data / "out" / "trip.zip"));

  // "Trip" still exists, so the import takes the next free file name and keeps the shown name, the
  // seed and the player's data.
  const auto imported = list.Import(data / "out" / "trip.zip");
  ASSERT_TRUE(imported) << imported.error;
  EXPECT_EQ(imported.file, "Trip (2)");
  EXPECT_EQ(list.Find("Trip (2)")->name, "Trip");
  EXPECT_EQ(list.Find("Trip (2)")->seed, 11);
  EXPECT_EQ(Get("Trip (2)", "PlayerData"), (nlohmann::json{{"hp", 7}}));
  EXPECT_EQ(Get("Trip", "PlayerData"), (nlohmann::json{{"hp", 7}}));

  // A zip holding something that is no world adds nothing.
  ::Testing::WriteBytes(data / "junk.zip", "not a zip");
  EXPECT_FALSE(list.Import(data / "junk.zip"));
  EXPECT_FALSE(list.Import(data / "missing.zip"));
  // Both failed imports must leave the folder as it was: the same two worlds, and no ".tmp" file
  // from work that was broken off.
  EXPECT_EQ(list.Read().size(), 2u);
  for (const auto& file : std::filesystem::directory_iterator(list.Folder().Path()))
    EXPECT_EQ(file.path().filename().string().find(".tmp"), std::string::npos) << file.path();
}

}  // namespace
}  // namespace Qub
