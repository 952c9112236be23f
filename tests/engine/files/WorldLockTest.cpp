#include "engine/files/WorldLock.h"

#include "FilesTestSupport.h"
#include "engine/files/WorldFolder.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace Engine {
namespace {

using Testing::TempFolder;
using Testing::WriteBytes;

// The hold is refused to a second holder (a second open of the lock file counts as another
// process) until the first is released; a lock file left behind holds nothing.
TEST(WorldLock, OneHolderAtATimeAndALeftoverFileHoldsNothing) {
  TempFolder folder;
  const std::filesystem::path world = folder / "Alpha";
  WriteBytes(WorldLock::LockPath(world), "4242\n");
  EXPECT_FALSE(WorldLock::IsInUse(world));

  WorldLock::Result first = WorldLock::Acquire(world);
  ASSERT_EQ(first.status, WorldLock::Status::Held) << first.reason;
  EXPECT_TRUE(WorldLock::IsInUse(world));
  WorldLock::Result second = WorldLock::Acquire(world);
  EXPECT_EQ(second.status, WorldLock::Status::InUse);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_NE(second.reason.find("(pid " + std::to_string(::getpid()) + ")"), std::string::npos) << second.reason;

  // A held world is neither deleted nor renamed.
  WriteBytes(world, "x");
  LogCapture log;
  const WorldFolder worlds(folder.Path());
  EXPECT_TRUE(worlds.IsInUse("Alpha"));
  EXPECT_FALSE(worlds.Delete("Alpha"));
  EXPECT_FALSE(worlds.Rename("Alpha", "Beta"));
  EXPECT_TRUE(std::filesystem::exists(world));
  EXPECT_EQ(log.Count("in use by another qub process"), 2);

  first.lock.reset();
  EXPECT_FALSE(WorldLock::IsInUse(world));
  EXPECT_EQ(WorldLock::Acquire(world).status, WorldLock::Status::Held);
  EXPECT_TRUE(worlds.Delete("Alpha"));
  EXPECT_FALSE(std::filesystem::exists(WorldLock::LockPath(world)));
  EXPECT_FALSE(WorldFolder::IsWorldName("Alpha.lock"));
}

}  // namespace
}  // namespace Engine
