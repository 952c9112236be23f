#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Qub::Testing {
namespace {

// Started as a new player would start it, the game goes from the boot scene (its consent
// dialog answered) to the main menu.
TEST(MenuSceneTest, TheGameStartsInTheMainMenu) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "3000", "--exec", "wait frames 200; click Accept; menu MainMenu; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.HasOutLine("menu screens=MainMenu")) << run.out;
}

// Through the screens by their buttons: a new world is made and played, and back in the menu
// the list shows it; a copy made in the editor is listed too, and a deletion asks once.
TEST(MenuSceneTest, PlayANewWorldThenCopyAndDeleteItInTheEditor) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "30000", "--skip-boot", "--exec",
                      "wait frames 2; click Play; menu; click \"New World\"; wait init; world; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.HasOutLine("menu screens=FileMenu")) << run.out;
  const auto lines = run.OutLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("world name=\"My World\" ", 0) == 0; }),
            lines.end())
      << run.out;

  auto edit = qub.Run({"--headless", "--frames", "3000", "--skip-boot", "--exec",
                       "wait frames 2; click Play; click Edit; menu; click Copy; menu; worlds; quit"});
  ASSERT_EQ(edit.exitCode, 0) << edit.err << edit.out;
  EXPECT_TRUE(edit.HasOutLine("menu screens=EditMenu")) << edit.out;
  EXPECT_TRUE(edit.HasOutLine("menu screens=FileMenu")) << edit.out;
  EXPECT_TRUE(edit.HasOutLine("worlds count=2")) << edit.out;

  auto gone = qub.Run({"--headless", "--frames", "3000", "--skip-boot", "--exec",
                       "wait frames 2; click Play; click Edit; click Delete; menu; click \"Delete: sure?\"; menu; "
                       "worlds; worlds trash; quit"});
  ASSERT_EQ(gone.exitCode, 0) << gone.err << gone.out;
  EXPECT_TRUE(gone.HasOutLine("worlds count=1")) << "one world left and one in the trash: " << gone.out;
  const auto goneLines = gone.OutLines();
  EXPECT_EQ(std::count(goneLines.begin(), goneLines.end(), "menu screens=EditMenu"), 1) << gone.out;
  EXPECT_EQ(std::count(goneLines.begin(), goneLines.end(), "menu screens=FileMenu"), 1) << gone.out;
}

TEST(MenuSceneTest, ClickRefusesButtonsThatAreNotShown) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "300", "--skip-boot", "--exec", "wait frames 2; click Edit"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.HasOutLine(R"(error command=click reason="no shown button reads \"Edit\"")")) << run.out;
}

// A wait for a screen that never shows ends at its timeout with a refusal.
TEST(MenuSceneTest, AWaitForAScreenThatDoesNotShowEndsAtItsTimeout) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "3000", "--skip-boot", "--exec", "menu MainMenu; menu PauseMenu 0.5"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.HasOutLine("menu screens=MainMenu")) << run.out;
  EXPECT_TRUE(run.HasOutLine(R"(error command=menu reason="PauseMenu not shown after 0.5 s")")) << run.out;
}

}  // namespace
}  // namespace Qub::Testing
