/*
 * Moves worlds out of their folder into a trash, lists them there, brings them back and purges the
 * old ones. Put returns an id made of the deletion time and the name; Restore takes that id, and
 * Parse gets the name and time back out of it. Times are passed in by the caller, so the tests
 * move through days without waiting.
 */
#include "engine/files/WorldTrash.h"

#include "FilesTestSupport.h"
#include "engine/files/WorldLock.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ReadBytes;
using Testing::TempFolder;
using Testing::WriteBytes;

// On a whole second, because an id holds seconds only and a finer time would not come back equal.
const WorldTrash::TimePoint kDay0 = WorldTrash::TimePoint(std::chrono::seconds(1'700'000'000));

TEST(WorldTrash, APutWorldLeavesTheFolderWithItsSideFilesAndComesBack) {
  TempFolder data;
  const WorldFolder worlds(data / "Worlds");
  const WorldTrash trash(data / "Trash");
  WriteBytes(worlds.PathOf("Home"), "main");
  WriteBytes(worlds.PathOf("Home-wal"), "log");

  const auto id = trash.Put(worlds, "Home", kDay0);
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, "1700000000-Home");
  EXPECT_TRUE(worlds.List().worlds.empty());
  EXPECT_FALSE(std::filesystem::exists(worlds.PathOf("Home-wal")));
  ASSERT_EQ(trash.List().size(), 1u);
  EXPECT_EQ(trash.List()[0].name, "Home");
  EXPECT_EQ(trash.List()[0].deleted, kDay0);

  ASSERT_TRUE(trash.Restore(*id, worlds, "Home"));
  EXPECT_EQ(ReadBytes(worlds.PathOf("Home")), "main");
  EXPECT_EQ(ReadBytes(worlds.PathOf("Home-wal")), "log");
  EXPECT_TRUE(trash.List().empty());
}

TEST(WorldTrash, TwoDeletionsOfOneNameInOneSecondAreBothKept) {
  TempFolder data;
  const WorldFolder worlds(data / "Worlds");
  const WorldTrash trash(data / "Trash");
  WriteBytes(worlds.PathOf("A"), "first");
  const auto first = trash.Put(worlds, "A", kDay0);
  WriteBytes(worlds.PathOf("A"), "second");
  // Still within second 1700000000, so the plain id "1700000000-A" is already taken and Put must
  // find another one instead of replacing the first item.
  const auto second = trash.Put(worlds, "A", kDay0 + std::chrono::milliseconds(300));
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  const auto items = trash.List();
  ASSERT_EQ(items.size(), 2u);
  // Newest first.
  EXPECT_EQ(items[0].id, *second);
  EXPECT_EQ(ReadBytes(trash.Path() / *second), "second");
  EXPECT_EQ(ReadBytes(trash.Path() / *first), "first");
}

TEST(WorldTrash, RestoreNeverOverwritesAndRefusesWhatIsNotThere) {
  TempFolder data;
  const WorldFolder worlds(data / "Worlds");
  const WorldTrash trash(data / "Trash");
  WriteBytes(worlds.PathOf("A"), "old");
  const auto id = trash.Put(worlds, "A", kDay0);
  ASSERT_TRUE(id);
  WriteBytes(worlds.PathOf("A"), "new");
  EXPECT_FALSE(trash.Restore(*id, worlds, "A"));
  EXPECT_EQ(ReadBytes(worlds.PathOf("A")), "new");
  // The first id is well formed but has no item; the second is no id at all and would lead out of
  // the trash folder.
  EXPECT_FALSE(trash.Restore("1-Missing", worlds, "B"));
  EXPECT_FALSE(trash.Restore("../A", worlds, "B"));
  // Works only if the refused restore above left the item in the trash.
  ASSERT_TRUE(trash.Restore(*id, worlds, "A (2)"));
  EXPECT_EQ(ReadBytes(worlds.PathOf("A (2)")), "old");
}

TEST(WorldTrash, AHeldWorldIsNotTrashed) {
  TempFolder data;
  const WorldFolder worlds(data / "Worlds");
  const WorldTrash trash(data / "Trash");
  WriteBytes(worlds.PathOf("Played"), "x");
  // A hold of this process counts: flock holds conflict between open files.
  auto hold = WorldLock::Acquire(worlds.PathOf("Played"));
  // `hold` must live until after Put, since releasing it would let the world be trashed.
  ASSERT_EQ(hold.status, WorldLock::Status::Held);
  EXPECT_FALSE(trash.Put(worlds, "Played", kDay0));
  EXPECT_TRUE(std::filesystem::exists(worlds.PathOf("Played")));
  EXPECT_FALSE(trash.Put(worlds, "Missing", kDay0));
}

TEST(WorldTrash, PurgeRemovesOnlyItemsPastThirtyDays) {
  TempFolder data;
  const WorldFolder worlds(data / "Worlds");
  const WorldTrash trash(data / "Trash");
  WriteBytes(worlds.PathOf("Old"), "x");
  WriteBytes(worlds.PathOf("Recent"), "y");
  // Not a valid name for a world, yet a damaged one can be put in the trash too.
  WriteBytes(worlds.PathOf("Bad.damaged"), "z");
  ASSERT_TRUE(trash.Put(worlds, "Old", kDay0));
  ASSERT_TRUE(trash.Put(worlds, "Bad.damaged", kDay0 + std::chrono::hours(24)));
  ASSERT_TRUE(trash.Put(worlds, "Recent", kDay0 + std::chrono::hours(24 * 10)));
  // An item exactly KeepFor old is still kept. One hour later only "Old" is past the limit:
  // "Bad.damaged" went in 24 hours after it and has 23 hours left.
  EXPECT_EQ(trash.Purge(kDay0 + WorldTrash::KeepFor), 0);
  EXPECT_EQ(trash.Purge(kDay0 + WorldTrash::KeepFor + std::chrono::hours(1)), 1);
  const auto items = trash.List();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "Recent");
  EXPECT_EQ(items[1].name, "Bad.damaged");
}

TEST(WorldTrash, IdsRoundTripAndStrangersAreNoIds) {
  const auto item = WorldTrash::Parse(WorldTrash::IdOf("My World", kDay0));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, "My World");
  EXPECT_EQ(item->deleted, kDay0);
  // The first four lack a separator, a time, a name, or a time made only of digits. The others
  // have a time, but a name that holds a slash or belongs to a temporary, a side file or a lock.
  for (const char* id : {"", "-A", "12-", "x1-A", "12-a/b", "12-.tmp", "12-A-wal", "12-A.lock"})
    EXPECT_FALSE(WorldTrash::Parse(id)) << id;
}

}  // namespace
}  // namespace Engine
