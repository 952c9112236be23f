#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace Qub::Testing {
namespace {

// The lines that start with `start`.
std::vector<std::string> LinesOf(const QubRun& run, const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : run.OutLines())
    if (line.rfind(start, 0) == 0) found.push_back(line);
  return found;
}

// The value of key in a console line (unquoted values only).
std::string ValueOf(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

// The world list driven from the console in the menu scene: create, rename, copy, delete into
// the trash, export and import, then restore in a later run; the listing shows each.
TEST(WorldListCommandsTest, TheWholeListFromTheConsole) {
  QubProcess qub;
  const std::string zip = (qub.DataDir() / "out.zip").string();
  auto run = qub.Run({"--headless", "--frames", "600", "--skip-boot", "--exec",
                      "worlds; worlds new \"My World\" 12; worlds new \"My World\" 13; "
                      "worlds rename \"My World\" Castle; worlds copy \"My World\"; worlds delete \"My World (2)\"; "
                      "worlds trash; worlds export \"My World\" " + zip + "; worlds import " + zip + "; worlds; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 15u) << run.out;
  EXPECT_EQ(lines[0], "worlds count=0");
  EXPECT_EQ(lines[1], R"(worlds action=new file="My World" name="My World")");
  EXPECT_EQ(lines[2], R"x(worlds action=new file="My World (2)" name="My World")x");
  EXPECT_EQ(lines[3], R"(worlds action=rename file="My World" name=Castle)");
  // The copy is named after the world's name, and takes no file that exists.
  EXPECT_EQ(lines[4], R"(worlds action=copy file=Castle name=Castle)");
  EXPECT_EQ(lines[5].rfind(R"x(worlds action=delete file="My World (2)" trash=)x", 0), 0u) << lines[5];
  const std::string id = lines[5].substr(lines[5].find("trash=") + 6);
  EXPECT_EQ(lines[6].rfind("trashed id=" + id + R"x( file="My World (2)" days-left=)x", 0), 0u) << lines[6];
  EXPECT_EQ(lines[7], "worlds count=1");
  EXPECT_EQ(lines[8], R"(worlds action=export file="My World" zip=)" + zip);
  EXPECT_EQ(lines[9], R"x(worlds action=import file="Castle (2)" name=Castle)x");
  const auto worlds = LinesOf(run, "world ");
  ASSERT_EQ(worlds.size(), 3u) << run.out;
  for (const std::string& line : worlds) {
    EXPECT_EQ(ValueOf(line, "state"), "ok") << line;
    EXPECT_EQ(ValueOf(line, "seed"), "12") << line;
    EXPECT_EQ(ValueOf(line, "screenshot"), "false") << line;
  }
  EXPECT_EQ(lines[13], "worlds count=3");

  // A later run brings the deleted world back; refusals change nothing and say why.
  auto later = qub.Run({"--headless", "--frames", "600", "--skip-boot", "--exec",
                        "worlds restore " + id + "; worlds; worlds rename Nowhere X"});
  EXPECT_EQ(later.exitCode, 2) << later.err;
  const auto again = later.OutLines();
  ASSERT_EQ(again.size(), 7u) << later.out;
  EXPECT_EQ(again[0], R"x(worlds action=restore file="My World (2)" name="My World")x");
  EXPECT_NE(std::find_if(again.begin(), again.end(),
                         [](const std::string& l) { return l.find(R"x(file="My World (2)" state=ok seed=13)x") != std::string::npos; }),
            again.end())
      << later.out;
  EXPECT_EQ(again[5], "worlds count=4");
  EXPECT_EQ(again[6], R"(error command=worlds reason="there is no world file \"Nowhere\"")");
}

// A world played by another process shows as in use and keeps its file.
TEST(WorldListCommandsTest, AWorldInPlayIsShownInUseAndKept) {
  QubProcess player;
  player.Start({"--headless", "--skip-boot", "--world", "Busy", "--seed", "3", "--exec", "wait init; save; echo ready"});
  ASSERT_TRUE(player.WaitForLine(R"(echo text="ready")"));
  QubProcess viewer;
  auto run = viewer.Run({"--headless", "--frames", "600", "--skip-boot", "--data-dir", player.DataDir().string(),
                         "--exec", "worlds; worlds delete Busy; quit"},
                        false);
  player.Stop(SIGTERM);
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
  EXPECT_EQ(ValueOf(lines[0], "state"), "in-use") << lines[0];
  EXPECT_EQ(ValueOf(lines[0], "seed"), "3") << lines[0];
  EXPECT_EQ(lines[1], "worlds count=1");
  EXPECT_EQ(lines[2], R"(error command=worlds reason="the world \"Busy\" is being played")");
  EXPECT_TRUE(std::filesystem::exists(player.DataDir() / "Worlds" / "Busy"));
}

}  // namespace
}  // namespace Qub::Testing
