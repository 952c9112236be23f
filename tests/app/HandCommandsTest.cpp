#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Dirt dug with held Dig drops, the player walks over the drop and it enters the hotbar, held Put
// places it again, and the world keeps the changes after a save and a restart.
TEST(HandCommandsTest, ADugBlockIsPickedUpPlacedAgainAndKept) {
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--seed", "7", "--exec",
                        "wait init; setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; "
                        "setblock 0 110 3 stone; setblock 0 110 4 stone; setblock 0 111 2 dirt; "
                        "tp 0 111.5 0; look 0 30; wait seconds 1; select 0; press Dig 1; wait seconds 2.5; "
                        "getblock 0 111 2; drops; move 0 1 0.6; wait seconds 1; drops; inventory; "
                        "tp 0 111.5 0; setblock 0 111 2 log_oak; wait seconds 0.5; press Put 0.1; wait seconds 0.5; "
                        "getblock 0 111 1; inventory; hand; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::vector<std::string> expected{
      "select slot=0 id=255",
      "getblock x=0 y=111 z=2 id=255 name=Air",
      "drop id=2 count=1 x=0 y=110.6 z=2 state=resting",
      "drops count=1",
      "drops count=0",
      "inventory area=hotbar slot=0 id=2 name=Dirt count=1",
      "inventory count=1",
      "getblock x=0 y=111 z=1 id=2 name=Dirt",
      "inventory count=0",
      "hand slot=0 id=255 atk=1 progress=0",
  };
  std::vector<std::string> seen;
  for (const auto& line : first.OutLines()) {
    for (const char* prefix : {"select", "getblock", "drop", "inventory", "hand"})
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  }
  EXPECT_EQ(seen, expected) << first.out;

  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--exec",
                         "wait init; getblock 0 111 1; getblock 0 111 2; drops; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = second.OutLines();
  ASSERT_GE(again.size(), 4u) << second.out;
  EXPECT_EQ(again[1], "getblock x=0 y=111 z=1 id=2 name=Dirt");
  EXPECT_EQ(again[2], "getblock x=0 y=111 z=2 id=9 name=Log_OAk");
  EXPECT_EQ(again[3], "drops count=0") << "dropped items are not saved";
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
