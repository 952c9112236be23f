#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// The aim ray stops at an object block's model (its collider), not at the floor behind it, and
// without a model object in the cell it goes on to the floor.
TEST(ObjectModelsTest, PickHitsTheCollidersOfTorchesDoorsBedsAndBoxes) {
  struct Case {
    const char* blocks;
    const char* expected;
  };
  const Case cases[] = {
      {"setblock 0 111 3 Torch", "pick hit=true x=0 y=111 z=3 id=35 name=Torch face=0,0,-1"},
      // The door's model spans both halves; pick names the cell the hand works on, where the ray
      // meets the leaf: its lower half.
      {"setblock 0 111 3 Door; setblock 0 112 3 DoorUp", "pick hit=true x=0 y=111 z=3 id=133 name=Door face=0,0,-1"},
      {"setblock 0 112 3 Air; setblock 0 111 3 Bed; setblock -1 111 3 BedUp", "pick hit=true x=0 y=111 z=3 id=131 name=Bed face=0,1,0"},
      {"setblock 0 111 3 Box", "pick hit=true x=0 y=111 z=3 id=130 name=Box face=0,0,-1"},
      {"setblock 0 111 3 Air", "pick hit=true x=0 y=110 z=4 id=3 name=Stone face=0,1,0"},
  };
  std::string script = "wait init; mode spectator; ";
  for (int z = 0; z <= 5; ++z) script += "setblock 0 110 " + std::to_string(z) + " stone; ";
  script += "tp 0 111.5 0; look 0 20; ";
  for (const Case& c : cases) script += std::string(c.blocks) + "; wait frames 10; pick; ";
  script += "quit";
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Models", "--seed", "7", "--exec", script});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> picks;
  for (const auto& line : run.OutLines())
    if (line.rfind("pick ", 0) == 0) picks.push_back(line);
  ASSERT_EQ(picks.size(), std::size(cases)) << run.out;
  for (std::size_t i = 0; i < picks.size(); ++i)
    EXPECT_EQ(picks[i].rfind(cases[i].expected, 0), 0u) << picks[i] << "\nexpected: " << cases[i].expected;
}

}  // namespace
}  // namespace Qub::Testing
