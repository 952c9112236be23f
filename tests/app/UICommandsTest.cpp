/*
 * Checks what the ui command reports and how a tap is shared out between the UI and the world.
 * Each test plays a console script in a child process and waits for init before it asks anything.
 * The printed lines are then filtered by their first word, so other output between them does not
 * matter, and what remains is compared exactly and in order.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Keeps the order of the output. A line is added once per prefix it matches, so "ui" together with
// "ui x" would list "ui x=960" twice; the callers pass prefixes that do not overlap.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, std::vector<std::string> prefixes) {
  std::vector<std::string> seen;
  for (const auto& line : lines)
    for (const auto& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  return seen;
}

TEST(UICommandsTest, ListsTheScreensAndNamesTheElementAtAPoint) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "UI", "--seed", "7", "--exec",
                      "wait init; ui; ui 960 68; ui 960 540; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The count of 10 equals the screen lines before it, hidden screens included.
  EXPECT_EQ(LinesStartingWith(run.OutLines(), {"screen", "ui"}),
            (std::vector<std::string>{
                "screen name=PlayMenu shown=true menu=false",
                "screen name=DrawMenu shown=false menu=true",
      "screen name=BagMenu shown=false menu=true",
                "screen name=PauseMenu shown=false menu=true",
                "screen name=FailMenu shown=false menu=true",
                "screen name=MissionMenu shown=false menu=true",
                "screen name=WakeUpUI shown=false menu=true",
                "screen name=ReadOnlyNotice shown=false menu=true",
                "screen name=NoInternetWindow shown=false menu=false",
                "screen name=LoadingScreen shown=false menu=false",
                "ui count=10 inui=false",
                "ui x=960 y=68 hit=true element=UI/PlayMenu/BagBarElement/Group/BlockElement screen=PlayMenu",
                "ui x=960 y=540 hit=false",
            }))
      << run.out;

  // One number, three numbers and two words are refused; a bare ui is valid and lists the screens.
  // Only the start of the error is compared, which leaves the wording of the reason free.
  for (const char* bad : {"ui 5", "ui 1 2 3", "ui a b"}) {
    QubProcess again;
    auto refused = again.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "UI", "--seed", "7", "--exec",
                              std::string("wait init; ") + bad});
    EXPECT_EQ(refused.exitCode, 2) << bad;
    ASSERT_FALSE(refused.OutLines().empty()) << bad;
    EXPECT_EQ(refused.OutLines().back().rfind("error command=ui reason=", 0), 0u) << refused.OutLines().back();
  }
}

// A tap on the hotbar only chooses the slot; the same tap on the look area puts a block.
TEST(UICommandsTest, ATapOnTheHotbarIsNoPutButOneOnTheLookAreaIs) {
  QubProcess qub;
  // Three stones make a floor at y 110 and a log stands at z 2, so the player at z 0, looking down
  // by 30, has the empty cell 0 111 1 in between. Each tap gets half a second to take effect
  // before getblock reads that cell.
  auto run = qub.Run({"--headless", "--touch", "--frames", "20000", "--skip-boot", "--world", "Touch", "--seed", "7",
                      "--exec",
                      "wait init; setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; "
                      "setblock 0 111 2 log_oak; tp 0 111.5 0; look 0 30; wait seconds 1; give 2 3; "
                      "tap 544 68; wait seconds 0.5; getblock 0 111 1; ui 544 68; "
                      "tap 961 540; wait seconds 0.5; getblock 0 111 1; ui 961 540; inventory; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The cell is still Air after the hotbar tap and Dirt after the second. Of the 3 blocks given 2
  // remain, so exactly one was put.
  EXPECT_EQ(LinesStartingWith(run.OutLines(), {"tap", "getblock", "ui", "inventory"}),
            (std::vector<std::string>{
                "tap x=544 y=68 ui=true",
                "getblock x=0 y=111 z=1 id=255 name=Air",
                "ui x=544 y=68 hit=true element=UI/PlayMenu/BagBarElement/Group/BlockElement screen=PlayMenu",
                "tap x=961 y=540 ui=true",
                "getblock x=0 y=111 z=1 id=2 name=Dirt",
                "ui x=961 y=540 hit=true element=UI/PlayMenu/LookStick screen=PlayMenu",
                "inventory area=hotbar slot=0 id=2 name=Dirt count=2",
                "inventory count=1",
            }))
      << run.out;
}

}  // namespace
}  // namespace Qub::Testing
