/*
 * Gives items to the player and checks that the mission lines follow the bag and that the mission
 * screen opens and closes by its buttons.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

namespace Qub::Testing {
namespace {

// The missions go by what the bag holds; the pause menu opens their screen in its place.
TEST(MissionMenuTest, TheMissionsFollowTheBagAndOpenFromThePauseMenu) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--world", "M", "--seed", "4", "--exec",
                      "wait init; missions; give 9 6; give 4 3; give 256 1; missions; press Pause 0.1; wait frames 3; "
                      "click Missions; menu; click X; menu; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  const auto lines = run.OutLines();
  const std::vector<std::string> fresh(lines.begin() + 1, lines.begin() + 4);
  EXPECT_EQ(fresh, (std::vector<std::string>{
                       R"(mission text="Have 4 oak logs" id=9 have=0 need=4 done=false)",
                       R"(mission text="Make a crafting table" id=129 have=0 need=1 done=false)",
                       R"(mission text="Make a wooden pickaxe" id=256 have=0 need=1 done=false)",
                   }))
      << run.out;
  // Six oak logs were given but the line shows have=4, since the count shown stops at the need;
  // three cobblestone of eight stay at have=3 and not done. These lines are looked for anywhere in
  // the output, so their order is not checked.
  for (const char* line : {R"(mission text="Have 4 oak logs" id=9 have=4 need=4 done=true)",
                           R"(mission text="Dig 8 cobblestone" id=4 have=3 need=8 done=false)",
                           R"(mission text="Make a wooden pickaxe" id=256 have=1 need=1 done=true)",
                           R"(mission text="Find a diamond" id=304 have=0 need=1 done=false)", "missions count=9",
                           "menu screens=PlayMenu,MissionMenu", "menu screens=PlayMenu"})
    EXPECT_TRUE(run.HasOutLine(line)) << line << "\n" << run.out;
}

}  // namespace
}  // namespace Qub::Testing
