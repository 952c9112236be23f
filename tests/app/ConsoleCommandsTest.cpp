#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Qub::Testing {
namespace {

// Outside a world the world's commands refuse at once, and the console's own manners hold.
// Five frames are the whole run: a command that waited would be ended by the frame limit.
TEST(ConsoleCommandsTest, WithoutAWorld) {
  const struct {
    const char* exec;
    std::vector<std::string> printed;
  } cases[] = {
      {R"(echo a\"b c\\d)", {R"(echo text="a\"b c\\d")"}},
      {"time day", {R"(error command=time reason="no world is loaded")"}},
      {"blocks", {R"(error command=blocks reason="no world is loaded")"}},
      {"help time",
       {R"(help command=time usage="time [day|night|dusk|dawn]" text="jumps the day and night cycle to the start of a phase and prints it")"}},
  };
  for (const auto& c : cases) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "5", "--exec", c.exec});
    EXPECT_EQ(run.OutLines(), c.printed) << c.exec;
    const bool refused = c.printed.back().rfind("error ", 0) == 0;
    EXPECT_EQ(run.exitCode, refused ? 2 : 0) << c.exec << "\n" << run.err;
  }
}

TEST(ConsoleCommandsTest, HelpListsEveryCommandThenCountsThem) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "5", "--exec", "help; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = run.OutLines();
  ASSERT_GE(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines.back(), "quit code=0");
  lines.pop_back();
  EXPECT_EQ(lines.back(), "help count=" + std::to_string(lines.size() - 1));
  lines.pop_back();
  for (const char* name : {"blocks", "getblock", "setblock", "time", "wait", "world"}) {
    const std::string start = std::string("help command=") + name + " ";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }))
        << name << "\n" << run.out;
  }
}

}  // namespace
}  // namespace Qub::Testing
