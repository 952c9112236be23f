#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Returns the first line starting with prefix, or "".
std::string LineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& line : lines)
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

// Dirt dug with held Dig and a block put with held Put, through the real input path, stay as
// they are after a save and a restart; the placed block came out of the hotbar.
TEST(HandCommandsTest, DugAndPlacedBlocksSurviveARestart) {
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--seed", "7", "--exec",
                        "wait init; setblock 0 110 0 stone; setblock 0 112 2 dirt; setblock 0 111 2 log_oak; "
                        "tp 0 111.5 0; look 0 0; wait seconds 1; give 2 3; select 0; "
                        "press Dig 1.2; wait seconds 1.5; getblock 0 112 2; "
                        "look 0 30; press Put 0.1; wait seconds 0.5; getblock 0 111 1; inventory; hand; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = first.OutLines();
  EXPECT_EQ(LineStarting(lines, "select"), "select slot=0 id=2");
  EXPECT_EQ(LineStarting(lines, "getblock x=0 y=112"), "getblock x=0 y=112 z=2 id=255 name=Air");
  EXPECT_EQ(LineStarting(lines, "getblock x=0 y=111"), "getblock x=0 y=111 z=1 id=2 name=Dirt");
  EXPECT_EQ(LineStarting(lines, "inventory area"), "inventory area=hotbar slot=0 id=2 name=Dirt count=2");
  EXPECT_EQ(LineStarting(lines, "hand"), "hand slot=0 id=2 atk=1 progress=0");

  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--exec",
                         "wait init; getblock 0 112 2; getblock 0 111 1; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = second.OutLines();
  EXPECT_EQ(LineStarting(again, "getblock x=0 y=112"), "getblock x=0 y=112 z=2 id=255 name=Air");
  EXPECT_EQ(LineStarting(again, "getblock x=0 y=111"), "getblock x=0 y=111 z=1 id=2 name=Dirt");
}

TEST(HandCommandsTest, ASlotOutsideTheHotbarIsRefused) {
  for (const char* command : {"select 9", "select -1", "select one", "select"}) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--seed", "7", "--exec",
                        std::string("wait init; ") + command + "; hand"});
    EXPECT_EQ(run.exitCode, 2) << command;
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u) << command << "\n" << run.out;
    EXPECT_EQ(lines[1].rfind("error command=select reason=", 0), 0u) << lines[1];
  }
}

}  // namespace
}  // namespace Qub::Testing
