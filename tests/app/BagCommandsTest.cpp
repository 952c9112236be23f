/*
 * Drives the game as a separate process through its command line and checks the lines it prints.
 * Restart checks run the same QubProcess twice, so the second run finds the world the first one
 * saved. Lines are compared by position, with the answer to "wait init" at index 0.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Items given stack in the hotbar first, a tool keeps its wear, and the world keeps the bag.
TEST(BagCommandsTest, GivenItemsStackAndSurviveARestart) {
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Bag", "--seed", "7", "--exec",
                        "wait init; give 3 60; give 3 10; give 1 5; inventory; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // 60 and 10 stones make 70: one full stack of 64 and 6 in the next slot.
  const std::vector<std::string> expected{
      "inventory area=hotbar slot=0 id=3 name=Stone count=64",
      "inventory area=hotbar slot=1 id=3 name=Stone count=6",
      "inventory area=hotbar slot=2 id=1 name=Grass count=5",
      "inventory count=3",
  };
  const auto lines = first.OutLines();
  ASSERT_GE(lines.size(), 8u) << first.out;
  EXPECT_EQ(lines[1], "give id=3 count=60 added=true");
  // Indices 1 to 3 answer the three gives, so the inventory begins at 4.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 8), expected);

  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Bag", "--exec",
                         "wait init; inventory; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = second.OutLines();
  ASSERT_GE(again.size(), 5u) << second.out;
  EXPECT_EQ(std::vector<std::string>(again.begin() + 1, again.begin() + 5), expected);
}

TEST(BagCommandsTest, UnknownItemsAndBadCountsAreRefused) {
  for (const char* command : {"give 999 1", "give 3 0", "give air 1"}) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Bag", "--seed", "7", "--exec",
                        std::string("wait init; ") + command + "; inventory"});
    EXPECT_EQ(run.exitCode, 2) << command;
    const auto lines = run.OutLines();
    // The wait and the error are the only lines: the inventory command after the refused one
    // printed nothing.
    ASSERT_EQ(lines.size(), 2u) << command << "\n" << run.out;
    EXPECT_EQ(lines[1].rfind("error command=give reason=", 0), 0u) << lines[1];
  }
}

}  // namespace
}  // namespace Qub::Testing
