#include "QubProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Qub::Testing {
namespace {

// A world entered from the command line is created with its seed, saved by `save`, found again
// by the next run, and `world` names it.
TEST(SaveCommandsTest, SaveAndWorldReportTheDirectWorld) {
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Delta", "--seed", "77",
                        "--exec", "wait init; world; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = first.OutLines();
  ASSERT_EQ(lines.size(), 4u) << first.out;
  const std::string file = std::filesystem::absolute(qub.DataDir() / "Worlds" / "Delta").string();
  EXPECT_EQ(lines[1], "world name=Delta seed=77 file=" + file);
  EXPECT_EQ(lines[2].rfind("save file=" + file + " bytes=", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" ms="), std::string::npos) << lines[2];
  EXPECT_TRUE(std::filesystem::exists(file));

  const std::string warning = "the world \"Delta\" already exists and keeps its saved seed 77; --seed 5 is ignored";
  EXPECT_EQ(first.err.find(warning), std::string::npos) << first.err;

  // The seed given now is ignored, and says so: the world exists and keeps its own.
  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Delta", "--seed", "5",
                         "--exec", "wait init; world; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_GE(second.OutLines().size(), 2u) << second.out;
  EXPECT_EQ(second.OutLines()[1], "world name=Delta seed=77 file=" + file);
  EXPECT_NE(second.err.find(warning), std::string::npos) << second.err;
  const auto log = ReadFileBytes(qub.DataDir() / "qub.log");
  EXPECT_NE(std::string(log.begin(), log.end()).find(warning), std::string::npos);

  // The world's own seed given again is nothing to warn about.
  auto same = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Delta", "--seed", "77",
                       "--exec", "wait init; quit"});
  ASSERT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.err.find("is ignored"), std::string::npos) << same.err;
}

TEST(SaveCommandsTest, WithoutAWorldSaveFails) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "100", "--skip-boot", "--exec", "save"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{R"(error command=save reason="no world is loaded")"}));
}

// The stored settings are read at start and written when the game ends.
TEST(SaveCommandsTest, StoredSettingsAreWrittenAtTheEnd) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "10"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(qub.DataDir() / "prefs.json"));
}

}  // namespace
}  // namespace Qub::Testing
