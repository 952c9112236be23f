#include "QubProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace Qub::Testing {
namespace {

// The key=value fields of a printed line (values without spaces).
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream words(line);
  std::string word;
  while (words >> word)
    if (const auto equals = word.find('='); equals != std::string::npos)
      fields[word.substr(0, equals)] = word.substr(equals + 1);
  return fields;
}

// tp and look set what player then reports; the cell rounds halves to even and the chunk is the
// floor of the cell to 16.
TEST(PlayerCommandsTest, TeleportLookAndReport) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Fly", "--seed", "7", "--exec",
                      "wait init; mode spectator; tp -16.5 90.5 31.5; look 90 30; player; look 0 120; tp 1 2"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 7u) << run.out;
  EXPECT_EQ(lines[1], "mode mode=spectator");
  EXPECT_EQ(lines[2], "tp x=-16.5 y=90.5 z=31.5");
  EXPECT_EQ(lines[3], "look yaw=90 pitch=30");
  EXPECT_EQ(lines[4].rfind("player x=-16.5 y=90.5 z=31.5 cell=-16,90,32 chunk=-16,0,32 yaw=90 pitch=30 health=20 "
                           "hungry=20 oxygen=10 arm=0 mode=spectator in-water=false ", 0), 0u) << lines[4];
  EXPECT_EQ(Fields(lines[4])["velocity"], "0.000,0.000,0.000");
  EXPECT_EQ(lines[5], "look yaw=0 pitch=89.99");
  EXPECT_EQ(lines[6].rfind("error command=tp reason=", 0), 0u) << lines[6];
}

// Held controls act while the next commands run (here the player runs until a bank of the
// spawn's basin stops it); the world keeps where the player stands and its health.
TEST(PlayerCommandsTest, PressAndMoveDriveThePlayerAndARestartStandsItWhereItWas) {
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Walk", "--seed", "7", "--exec",
                        "wait init; player; press Run 0.1; move 0 1 2; wait seconds 2.5; player; damage 3; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto lines = first.OutLines();
  ASSERT_EQ(lines.size(), 9u) << first.out;
  EXPECT_EQ(lines[2].rfind("press action=Run control=", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], "move x=0 y=1 seconds=2");
  auto before = Fields(lines[1]), after = Fields(lines[5]);
  EXPECT_EQ(before["grounded"], "true");
  EXPECT_EQ(after["grounded"], "true");
  EXPECT_NE(before["cell"], after["cell"]) << "the player moved";
  EXPECT_EQ(Fields(lines[6])["health"], "17");

  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Walk", "--exec",
                         "wait init; wait frames 30; player; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto again = Fields(second.OutLines().at(2));
  EXPECT_EQ(again["cell"], after["cell"]);
  EXPECT_EQ(again["grounded"], "true") << "restored standing, not inside the ground";
  // The saved 17 and 20, and since then health regenerated (every 3 s of quiet) one point for
  // a point of hunger: how many points depends on how many frames the start took.
  const int health = std::stoi(again["health"]), hungry = std::stoi(again["hungry"]);
  EXPECT_GE(health, 17) << second.out;
  EXPECT_EQ(health + hungry, 17 + 20) << second.out;
}

TEST(PlayerCommandsTest, BadArgumentsAreRefusedAndChangeNothing) {
  const struct {
    const char* command;
    const char* reason;
  } cases[] = {
      {"mode flying", "MODE must be survival, creative or spectator"},
      {"press Fly 1", "no button action named Fly in the Player map"},
      {"press Move 1", "no button action named Move in the Player map"},
      {"press Jump soon", nullptr},
      {"move 0 2 1", "X and Y must lie within -1 to 1"},
      {"damage lots", nullptr},
  };
  for (const auto& c : cases) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Bad", "--seed", "7", "--exec",
                        std::string("wait init; ") + c.command + "; player"});
    EXPECT_EQ(run.exitCode, 2) << c.command;
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u) << c.command << "\n" << run.out;
    const std::string name = std::string(c.command).substr(0, std::string(c.command).find(' '));
    EXPECT_EQ(lines[1].rfind("error command=" + name + " reason=", 0), 0u) << lines[1];
    if (c.reason) {
      EXPECT_NE(lines[1].find(c.reason), std::string::npos) << lines[1];
    }
  }
}

TEST(PlayerCommandsTest, WithoutAPlayerTheCommandsFail) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "100", "--skip-boot", "--exec", "player"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{R"(error command=player reason="the scene has no player")"}));
}

}  // namespace
}  // namespace Qub::Testing
