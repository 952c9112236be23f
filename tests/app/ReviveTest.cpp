#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <filesystem>
#include <fstream>

namespace Qub::Testing {
namespace {

// Two world starts and a boot can take minutes on a loaded machine.
constexpr double kLoadedMachineSeconds = 180;

// A number field of a printed line ("player x=.. y=.."), or NaN when it has none.
float NumberField(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? std::nanf("") : std::stof(line.substr(at + key.size() + 2));
}

// Within a block of the revive point at (0, 0), far from where the player died: a creature
// may have nudged the player since.
void ExpectAtTheRevivePoint(const std::string& player) {
  EXPECT_NEAR(NumberField(player, "x"), 0, 1.5f) << "back at the revive point: " << player;
  EXPECT_NEAR(NumberField(player, "z"), 0, 1.5f) << player;
}

// The plain revive: the same world comes back (even though another world was written later),
// the player at the revive point with an empty bag.
TEST(ReviveTest, ThePlainReviveKeepsTheWorldAndEmptiesTheBag) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "30000", "--skip-boot", "--world", "First", "--seed", "4", "--exec",
                      "wait init; give 1 5; tp 40 100 40; worlds new Later 3; revive plain; wait frames 3; "
                      "wait init; world; inventory; player; quit"},
                     true, kLoadedMachineSeconds);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.HasOutLine("revive mode=plain")) << run.out;
  const auto lines = run.OutLines();
  const auto world = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("world name=", 0) == 0; });
  ASSERT_NE(world, lines.end()) << run.out;
  EXPECT_EQ(world->rfind("world name=First seed=4 ", 0), 0u) << *world;
  EXPECT_TRUE(run.HasOutLine("inventory count=0")) << run.out;
  const auto player = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("player ", 0) == 0; });
  ASSERT_NE(player, lines.end());
  ExpectAtTheRevivePoint(*player);
}

// The revive with an ad, through the boot scene's ads: the simulated network pays the reward on
// its own thread, the main thread reloads the same world, and the bag is kept.
TEST(ReviveTest, TheReviveWithAnAdKeepsTheBag) {
  QubProcess qub;
  std::filesystem::create_directories(qub.DataDir());
  std::ofstream(qub.DataDir() / "prefs.json") << "{\"Consent\": 1}";
  auto run = qub.Run({"--headless", "--frames", "40000", "--exec",
                      "menu MainMenu; ads settle; click Play; click \"New World\"; wait init; give 1 5; tp 30 100 30; "
                      "worlds new Later 3; revive ads; wait init; inventory; world; player; quit"},
                     true, kLoadedMachineSeconds);
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_TRUE(run.HasOutLine("revive mode=ads")) << run.out;
  EXPECT_TRUE(run.HasOutLine("inventory area=hotbar slot=0 id=1 name=Grass count=5")) << run.out;
  const auto lines = run.OutLines();
  const auto world = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("world name=", 0) == 0; });
  ASSERT_NE(world, lines.end()) << run.out;
  EXPECT_EQ(world->rfind("world name=\"My World\" ", 0), 0u) << *world;
  const auto player = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("player ", 0) == 0; });
  ASSERT_NE(player, lines.end());
  ExpectAtTheRevivePoint(*player);
}

TEST(ReviveTest, RevivesNeedAWorldAndAKnownMode) {
  QubProcess qub;
  auto none = qub.Run({"--headless", "--frames", "100", "--skip-boot", "--exec", "revive plain"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(none.HasOutLine(R"(error command=revive reason="no world is loaded")")) << none.out;
  // Without the boot scene no ads were started: the revive with an ad is refused.
  auto noAds = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "W", "--exec", "wait init; revive ads"});
  EXPECT_EQ(noAds.exitCode, 2);
  EXPECT_TRUE(noAds.HasOutLine(R"(error command=revive reason="the ads are not started")")) << noAds.out;
  auto bad = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "W", "--exec", "wait init; revive twice"});
  EXPECT_EQ(bad.exitCode, 2);
  ASSERT_FALSE(bad.OutLines().empty());
  EXPECT_EQ(bad.OutLines().back().rfind(R"(error command=revive reason="unknown revive \"twice\")", 0), 0u) << bad.out;
}

}  // namespace
}  // namespace Qub::Testing
