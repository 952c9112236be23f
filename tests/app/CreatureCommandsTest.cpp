/*
 * Plays command scripts in a headless game and judges creatures only by the exit code and the
 * printed lines. The scripts that make creatures first switch spawning off and kill what is
 * already there, so the later counts belong to the test. IndexOf finds an anchor line by its
 * prefix and neighbouring lines are read by offset from it, so an extra command in a script can
 * shift what a check looks at. The blast test starts the game twice on one QubProcess with the
 * same world name, so that the second run sees what the first one saved.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Counts over the half-open range from..to; the caller must keep from <= to <= lines.size(), as
// nothing is checked here. rfind with position 0 can match only at the start of a line, so it
// works as a starts-with test.
int CountStarting(const std::vector<std::string>& lines, std::size_t from, std::size_t to, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(to),
                                        [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

// Returns lines.size() when nothing matches, so callers compare with the size before they index.
// The line at `from` itself is part of the search.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return i;
  return lines.size();
}

// A pig made on a ledge is listed, dies with kill all and leaves its meat; the quiet world then
// lists nothing.
TEST(CreatureCommandsTest, ASpawnedPigIsListedKilledAndDropsItsMeat) {
  QubProcess qub;
  // The first `drops` is asked before the pig exists, because `kill all` on earlier creatures may
  // already have left meat lying about.
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Zoo", "--seed", "7", "--exec",
                      "wait init; spawning off; kill all; wait frames 2; drops; "
                      "setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; setblock 0 110 3 stone; "
                      "tp 0 111.5 0; wait frames 2; spawn 1 0 111.5 3; wait frames 2; creatures; kill all; wait frames 2; "
                      "drops; creatures; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.OutLines();
  EXPECT_EQ(IndexOf(lines, "spawning spawning=off") < lines.size(), true) << run.out;
  const std::size_t firstDrops = IndexOf(lines, "drops count=");
  const std::size_t spawn = IndexOf(lines, "spawn id=1 kind=Pig x=0 y=111.5 z=3");
  ASSERT_LT(spawn, lines.size()) << run.out;
  const std::size_t listed = IndexOf(lines, "creature id=1 kind=Pig", spawn);
  ASSERT_LT(listed, lines.size()) << run.out;
  EXPECT_NE(lines[listed].find(" health=10 state="), std::string::npos) << lines[listed];
  EXPECT_EQ(lines[listed + 1], "creatures count=1");
  EXPECT_EQ(lines[listed + 2], "kill count=1");
  const std::size_t secondDrops = IndexOf(lines, "drops count=", listed);
  ASSERT_LT(secondDrops, lines.size());
  // The `drop` lines come before their `drops count=` line, so each range holds the items of one
  // `drops` call. Subtracting the first count leaves the new meat: 2 before and 3 after would give
  // 1.
  EXPECT_GE(CountStarting(lines, listed, secondDrops, "drop id=313 ") - CountStarting(lines, 0, firstDrops, "drop id=313 "), 1)
      << run.out;
  EXPECT_EQ(lines[secondDrops + 1], "creatures count=0");
}

// The hand hits the pig it aims at: one point of damage, and the pig is thrown away from the
// player.
TEST(CreatureCommandsTest, TheHandHitsTheCreatureItAimsAt) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hit", "--seed", "7", "--exec",
                      "wait init; spawning off; kill all; setblock 0 110 0 stone; setblock 0 110 1 stone; "
                      "setblock 0 110 2 stone; setblock 0 110 3 stone; setblock 0 110 4 stone; tp 0 111.5 0; look 0 27; "
                      "wait built; spawn 1 0 111 2; wait frames 2; press Dig 0.1; wait frames 8; creatures; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.OutLines();
  const std::size_t listed = IndexOf(lines, "creature id=1 kind=Pig");
  ASSERT_LT(listed, lines.size()) << run.out;
  EXPECT_NE(lines[listed].find(" health=9 "), std::string::npos) << lines[listed];
  const std::size_t z = lines[listed].find(" z=");
  // The pig was spawned at z=2 with the player at z=0, so 2.3 asks for a push of more than 0.3
  // away from the player.
  EXPECT_GT(std::stof(lines[listed].substr(z + 3)), 2.3f) << "thrown back: " << lines[listed];
}

// Gives -1 when the line has no light field, which the caller's check for a value of at least 0
// then catches.
float LightOf(const std::string& line) {
  const std::size_t at = line.find(" light=");
  return at == std::string::npos ? -1 : std::stof(line.substr(at + 7));
}

// A creature is lit as the blocks round it: dim under the night sky, bright beside a glowing
// block, bright by day once the chunks are lit anew.
TEST(CreatureCommandsTest, ACreatureIsLitByTheSkyAndByAGlowingBlockBesideIt) {
  std::string ledge;
  for (int x = -8; x <= 8; ++x)
    for (int z = -2; z <= 2; ++z) ledge += "setblock " + std::to_string(x) + " 110 " + std::to_string(z) + " stone; ";
  QubProcess qub;
  // The glowstone at x=6 is one cell from the pig at 5 and twelve from the pig at -6. The waits
  // after each change of the time of day give the light time to be rebuilt before the creatures
  // are listed.
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Lit", "--seed", "7", "--exec",
                      "wait init; spawning off; kill all; " + ledge + "setblock 6 111 0 glowstone; tp 0 111.5 0; time night; "
                      "wait built; wait frames 30; spawn 1 -6 111 0; spawn 1 5 111 0; wait frames 3; creatures; "
                      "time day; wait built; wait frames 30; creatures; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.OutLines();
  // The two pigs by night (the one at -6 first in either order), then the one at -6 by day.
  const std::size_t listed = IndexOf(lines, "creatures count=2");
  ASSERT_LT(listed, lines.size()) << run.out;
  // The two creature lines stand just before their count line; this keeps listed - 2 from wrapping
  // round, as the index is unsigned.
  ASSERT_GE(listed, 2u);
  const bool farFirst = lines[listed - 2].find(" x=-") != std::string::npos;
  const std::string& far = lines[farFirst ? listed - 2 : listed - 1];
  const std::string& near = lines[farFirst ? listed - 1 : listed - 2];
  const float night = LightOf(far);
  EXPECT_GE(night, 0) << far;
  EXPECT_GT(LightOf(near), night + 0.3f) << "the glowstone lights its neighbour: " << run.out;
  std::size_t day = IndexOf(lines, "creature id=1 kind=Pig x=-", listed);
  ASSERT_LT(day, lines.size()) << run.out;
  EXPECT_GT(LightOf(lines[day]), night + 0.3f) << "the day lights the one in the open: " << run.out;
}

// A creeper next to the player explodes; the cells it broke are still air after a restart.
TEST(CreatureCommandsTest, TheCellsACreeperBreaksAreKeptLikeADig) {
  // Both strings are built in one loop over 8 x 3 = 24 cells, so the getblock lines come out in
  // the same order in both runs and can be compared as whole lists.
  std::string floor, look;
  for (int x = -3; x <= 4; ++x)
    for (int z = -1; z <= 1; ++z) {
      const std::string cell = std::to_string(x) + " 110 " + std::to_string(z);
      floor += "setblock " + cell + " stone; ";
      look += "getblock " + cell + "; ";
    }
  QubProcess qub;
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Blast", "--seed", "7", "--exec",
                        "wait init; spawning off; kill all; " + floor + "tp 3 111.5 0; wait built; spawn 22 -2 111.4 0; "
                        "wait seconds 6; creatures; " + look + "save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Blast", "--exec", "wait init; " + look + "quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  auto cells = [](const QubRun& run) {
    std::vector<std::string> found;
    for (const auto& line : run.OutLines())
      if (line.rfind("getblock ", 0) == 0) found.push_back(line);
    return found;
  };
  const auto before = cells(first), after = cells(second);
  // Two empty lists would be equal too, so the size is checked first.
  ASSERT_EQ(before.size(), 24u) << first.out;
  EXPECT_EQ(after, before);
  const int broken = static_cast<int>(std::count_if(before.begin(), before.end(), [](const std::string& line) {
    return line.find(" id=255 ") != std::string::npos;
  }));
  EXPECT_GE(broken, 6) << first.out;
  EXPECT_LT(IndexOf(first.OutLines(), "creatures count=0"), first.OutLines().size()) << "the creeper is gone";
}

// A refused command ends the run with exit code 2, so each case needs a process of its own.
TEST(CreatureCommandsTest, BadArgumentsAreRefusedAndChangeNothing) {
  struct Case {
    const char* command;
    const char* name;
  };
  const Case cases[] = {
      {"spawn 99 0 111 0", "spawn"},       {"spawn 1 0 111", "spawn"},      {"spawn pig 0 111 0", "spawn"},
      {"spawn 1 90000 70 90000", "spawn"}, {"spawn 1 0 1e9 0", "spawn"},    {"kill everyone", "kill"},
      {"kill", "kill"},                    {"creatures all", "creatures"}, {"spawning maybe", "spawning"},
  };
  for (const Case& c : cases) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Zoo", "--seed", "7", "--exec",
                        std::string("wait init; spawning off; kill all; ") + c.command + "; creatures"});
    EXPECT_EQ(run.exitCode, 2) << c.command;
    const auto lines = run.OutLines();
    // The four lines are the replies to `wait init`, `spawning off` and `kill all` plus the error;
    // a fifth would mean that the closing `creatures` still ran.
    ASSERT_EQ(lines.size(), 4u) << c.command << "\n" << run.out;
    EXPECT_EQ(lines[3].rfind(std::string("error command=") + c.name + " reason=", 0), 0u) << lines[3];
  }
}

}  // namespace
}  // namespace Qub::Testing
