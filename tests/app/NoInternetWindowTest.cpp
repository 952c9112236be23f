/*
 * Scripts the real program headless and judges it purely by its exit code, the lines its commands
 * print on stdout and the messages in its stderr log. The network state is forced either from
 * inside the script with the network command or before the start through QUB_NETWORK, so no result
 * depends on the machine's own connection.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Qub::Testing {
namespace {

// Each search resumes one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The notice comes with the lost network and goes with its return, over whichever menu
// screen is shown; the menus work under it, and the log hears each change once.
TEST(NoInternetWindowTest, TheMenuNoticeFollowsTheNetworkAndLogsEachChangeOnce) {
  QubProcess qub;
  // The 120 offline frames leave room for a message repeated frame by frame to show up, which the
  // counts of one below would catch.
  auto run = qub.Run({"--headless", "--frames", "3000", "--skip-boot", "--exec",
                      "wait frames 2; menu; network offline; wait frames 3; menu; click Play; menu; wait frames 120; "
                      "network online; wait frames 3; menu; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = run.OutLines();
  const std::vector<std::string> menus = [&] {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found), [](const std::string& l) { return l.starts_with("menu "); });
    return found;
  }();
  EXPECT_EQ(menus, (std::vector<std::string>{"menu screens=MainMenu", "menu screens=MainMenu,NoInternetWindow",
                                             "menu screens=FileMenu,NoInternetWindow", "menu screens=FileMenu"}))
      << run.out;
  EXPECT_EQ(Occurrences(run.err, "Error. Check internet connection!"), 1u) << run.err;
  EXPECT_EQ(Occurrences(run.err, "internet connection is back"), 1u) << run.err;
}

// Started without a network, the world plays under the notice: a jump still jumps.
TEST(NoInternetWindowTest, OfflineTheWorldPlaysUnderTheNotice) {
  // Launch sets QUB_NETWORK without overwriting, so this value reaches the child. It is unset
  // straight after the run, before an assertion can leave the test, or later tests would start
  // offline too.
  setenv("QUB_NETWORK", "offline", 1);
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "6000", "--world", "W", "--seed", "3", "--exec",
                      "wait init; wait frames 3; menu; press Jump 0.1; wait frames 6; player; quit"});
  unsetenv("QUB_NETWORK");
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.HasOutLine("menu screens=PlayMenu,NoInternetWindow")) << run.out;
  const auto lines = run.OutLines();
  // The player line is printed six frames after the press, while the jump should still be in the
  // air.
  const auto player = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("player "); });
  ASSERT_NE(player, lines.end()) << run.out;
  EXPECT_NE(player->find("grounded=false"), std::string::npos) << "in the air: " << *player;
  EXPECT_EQ(Occurrences(run.err, "Error. Check internet connection!"), 1u) << run.err;
}

TEST(NoInternetWindowTest, TheNetworkCommandRefusesAnUnknownState) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "300", "--skip-boot", "--exec", "wait frames 2; network sideways"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.HasOutLine(R"(error command=network reason="the state must be online, offline or auto, got sideways")"))
      << run.out;
}

}  // namespace
}  // namespace Qub::Testing
