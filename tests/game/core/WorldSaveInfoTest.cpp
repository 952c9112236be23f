/*
 * Checks how a world's save file is picked, remembered and named. Files get their times set by
 * hand, so the choice does not hang on when the test runs. The pick is kept in the static
 * WorldSaveInfo::file: File() fills it on first use and Path() follows whatever is assigned to it
 * later, so the check that it is empty has to come before File().
 */
#include "game/core/WorldSaveInfo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/log/Log.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using WorldSaveInfoTest = Testing::GameTest;

// Sets a file's access and change times to `seconds` after the epoch.
void Touch(const std::filesystem::path& file, long seconds) {
  // Append mode creates a missing file and keeps the content of an existing one.
  std::ofstream(file, std::ios::app).close();
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(WorldSaveInfoTest, WithoutWorldsTheDefaultIsMyWorld) {
  Engine::LogCapture log;
  const auto chosen = WorldSaveInfo::GetLastAccessFile();
  EXPECT_EQ(chosen, WorldSaveInfo::DirectoryName() / "My World");
  EXPECT_EQ(log.Count("直接进入世界，读取最后写入的存档 " + std::filesystem::absolute(chosen).string()), 1);
}

TEST_F(WorldSaveInfoTest, LatestAccessedWorldWinsAndTemporariesNeverDo) {
  const auto worlds = WorldSaveInfo::DirectoryName();
  std::filesystem::create_directories(worlds);
  Touch(worlds / "Old", 1000);
  Touch(worlds / "Newer", 2000);
  Touch(worlds / "Copy.tmp", 9000);
  Touch(worlds / "Old-wal", 1500);  // a side file counts for its world
  Touch(worlds / "Broken.damaged", 9000);
  EXPECT_EQ(WorldSaveInfo::GetLastAccessFile(), worlds / "Newer");
  // Old's own time is still 1000, but 3000 on its side file beats Newer's 2000.
  Touch(worlds / "Old-wal", 3000);
  EXPECT_EQ(WorldSaveInfo::GetLastAccessFile(), worlds / "Old");
  Touch(worlds / "Zed", 3000);
  EXPECT_EQ(WorldSaveInfo::GetLastAccessFile(), worlds / "Zed") << "equal times: the last listed";
}

TEST_F(WorldSaveInfoTest, FileIsChosenOnceAndPathIsAbsolute) {
  EXPECT_FALSE(WorldSaveInfo::file);
  EXPECT_EQ(WorldSaveInfo::File(), WorldSaveInfo::DirectoryName() / "My World");
  ASSERT_TRUE(WorldSaveInfo::file);
  WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Chosen";
  EXPECT_EQ(WorldSaveInfo::Path(), std::filesystem::absolute(WorldSaveInfo::DirectoryName() / "Chosen"));
}

TEST_F(WorldSaveInfoTest, NewFileNamesComeFromTheTicks) {
  struct Case {
    std::int64_t ticks;
    std::string name;
  };
  // The high half, less its top bits, is XORed with the low half and printed as a signed 32-bit
  // number: 1 ^ 2 gives 3.
  const Case cases[] = {
      {0x0000000100000002, "3"},
      {static_cast<std::int64_t>(0xC000000000000000ull), "0"},  // top bits of the high half dropped
      {0x0000000080000000, "-2147483648"},
      {0x08D9F3C4A1B2C3D4, std::to_string(static_cast<std::int32_t>(0xA1B2C3D4u ^ 0x08D9F3C4u))},
  };
  for (const Case& each : cases)
    EXPECT_EQ(WorldSaveInfo::NameFromTicks(each.ticks), each.name) << each.ticks;

  const auto made = WorldSaveInfo::CreateNewFileInfo();
  EXPECT_TRUE(std::filesystem::is_directory(WorldSaveInfo::DirectoryName()));
  EXPECT_FALSE(std::filesystem::exists(made)) << "only the name is made";
  EXPECT_EQ(made.parent_path(), WorldSaveInfo::DirectoryName());
  const std::string name = made.filename().string();
  EXPECT_NO_THROW((void)std::stoi(name)) << name;
}

}  // namespace
}  // namespace Qub
