/*
 * Plays scripts of console commands through headless runs of the game and checks the exit code and
 * the printed lines. InWorld wraps a script in the arguments that load a fixed world, and
 * QubProcess hands back what the run printed. Both scripts start with `wait init`, so the block
 * commands find a loaded world.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace Qub::Testing {
namespace {

std::vector<std::string> InWorld(const std::string& exec) {
  return {"--headless", "--frames", "20000", "--skip-boot", "--world", "Names", "--seed", "7", "--exec", exec};
}

// `blocks` lists each named block id once, then how many it listed; every name it lists
// names that id again.
TEST(BlockCommandsTest, BlocksListsEveryNamedIdThenCountsThem) {
  QubProcess qub;
  auto run = qub.Run(InWorld("wait init; blocks; quit"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  auto lines = run.OutLines();
  // Four lines is the least that leaves a block: wait, one block, the count and quit. Once the
  // other three are stripped, lines.size() is the number of blocks listed.
  ASSERT_GE(lines.size(), 4u) << run.out;
  lines.erase(lines.begin());  // wait
  lines.pop_back();            // quit
  const std::string count = lines.back();
  lines.pop_back();
  EXPECT_EQ(count, "blocks count=" + std::to_string(lines.size()));

  std::set<std::string> ids, names;
  for (const std::string& line : lines) {
    // In "blocks id=33 name=Glass" the marks are found at 6 and 12, so the id is substr(10, 2) =
    // "33" and the name starts at 18.
    const auto id = line.find(" id="), name = line.find(" name=");
    ASSERT_EQ(line.rfind("blocks id=", 0), 0u) << line;
    ASSERT_NE(name, std::string::npos) << line;
    ids.insert(line.substr(id + 4, name - id - 4));
    names.insert(line.substr(name + 6));
  }
  EXPECT_EQ(ids.size(), lines.size());
  EXPECT_EQ(names.size(), lines.size());
  for (const char* expected : {"blocks id=0 name=BedRock", "blocks id=33 name=Glass", "blocks id=254 name=Water",
                               "blocks id=255 name=Air"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n" << run.out;
}

// setblock takes a block's name in any case as well as its id; an unknown name is refused.
TEST(BlockCommandsTest, SetBlockTakesANameInAnyCase) {
  QubProcess qub;
  auto run = qub.Run(InWorld(
      "wait init; setblock 3 20 5 glass; getblock 3 20 5; setblock 3 20 5 LOG_oak; getblock 3 20 5; "
      "setblock 3 20 5 Dirt; setblock 3 20 5 Cheese; echo never"));
  // The refused Cheese ends the script with code 2; `echo never` would add an eighth line and fail
  // the size check.
  EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
  const std::vector<std::string> expected = {
      "wait init=true",
      "setblock x=3 y=20 z=5 id=33 changed=true",
      "getblock x=3 y=20 z=5 id=33 name=Glass",
      "setblock x=3 y=20 z=5 id=9 changed=true",
      "getblock x=3 y=20 z=5 id=9 name=Log_OAk",
      "setblock x=3 y=20 z=5 id=2 changed=true",
      R"(error command=setblock reason="unknown block \"Cheese\" (`blocks` lists them); usage: setblock X Y Z ID|NAME")",
  };
  auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), expected.size()) << run.out;
  lines[0] = lines[0].substr(0, lines[0].find(' ' , 5));  // the wait's seconds vary
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace Qub::Testing
