/*
 * Plays scripts that aim, dig, place and use things with the player's hand and checks what the
 * game does with them. The longer scripts build their own blocks near the origin, so the aim does
 * not depend on the terrain. Their output is filtered by prefix, in print order, and compared with
 * an exact list, so both content and order count. What must survive a restart is checked by a
 * second run on the same QubProcess and world name. The wall test reads pixels from a screenshot
 * instead.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// Dirt dug with held Dig drops, the player walks over the drop and it enters the hotbar, held Put
// places it again, and the world keeps the changes after a save and a restart.
TEST(HandCommandsTest, ADugBlockIsPickedUpPlacedAgainAndKept) {
  QubProcess qub;
  // The dirt at z=2 is dug and its drop walked over, then an oak log takes that cell so that Put
  // has a face to aim at; the dirt therefore lands one cell nearer, at z=1. The player is moved
  // back to the start before that, because the walk to the drop changed where the aim falls.
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--seed", "7", "--exec",
                        "wait init; setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; "
                        "setblock 0 110 3 stone; setblock 0 110 4 stone; setblock 0 111 2 dirt; "
                        "tp 0 111.5 0; look 0 30; wait seconds 1; select 0; press Dig 1; wait seconds 2.5; "
                        "getblock 0 111 2; drops; move 0 1 0.6; wait seconds 1; drops; inventory; "
                        "tp 0 111.5 0; setblock 0 111 2 log_oak; wait seconds 0.5; press Put 0.1; wait seconds 0.5; "
                        "getblock 0 111 1; inventory; hand; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Id 255 stands for air as a block and for an empty slot in the hand. The hotbar holds the one
  // dirt after the walk and nothing once it is placed, so the hand is back at 255.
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
    // None of these prefixes begins another, so a line is kept once at most; `drop` takes in both
    // the item lines and the `drops count=` line.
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

// A torch put on a wall through `put` leans on it and stays after a restart; `pick` names the
// class of what it sees, and `dig` takes the torch away again.
TEST(HandCommandsTest, PutAndDigDriveTheHandAndPickNamesTheClass) {
  QubProcess qub;
  const std::string ground = "setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; "
                             "setblock 0 111 3 stone; setblock 0 112 3 stone; ";
  auto first = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Torch", "--seed", "7", "--exec",
                        "wait init; " + ground + "tp 0 111.5 0; look 0 0; wait seconds 1; give 35 2; select 0; pick; "
                        "put; wait seconds 0.5; getblock 0 112 2; inventory; save; quit"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  std::vector<std::string> seen;
  for (const auto& line : first.OutLines()) {
    for (const char* prefix : {"pick", "put", "getblock", "inventory "})
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  }
  // The level aim meets the wall at z=3 on the face 0,0,-1, so the torch goes into the cell at 3 -
  // 1 = 2. The `put` line describes that cell as it was before, still air, and only the later
  // getblock shows the torch. Two torches were given, so one is left.
  const std::vector<std::string> expected{
      "pick hit=true x=0 y=112 z=3 id=3 name=Stone face=0,0,-1 class=CubeBlock",
      "put hit=true x=0 y=112 z=2 id=255 class=Block_Air",
      "getblock x=0 y=112 z=2 id=35 name=Torch",
      "inventory area=hotbar slot=0 id=35 name=Torch count=1",
      "inventory count=1",
  };
  EXPECT_EQ(seen, expected) << first.out;

  // The player is placed and aimed again, so the result does not hang on any saved pose. The same
  // level aim now meets the torch at z=2, in front of the wall.
  auto second = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Torch", "--exec",
                         "wait init; tp 0 111.5 0; look 0 0; wait seconds 1; pick; dig 0.2; wait seconds 0.5; "
                         "getblock 0 112 2; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  seen.clear();
  for (const auto& line : second.OutLines()) {
    for (const char* prefix : {"pick", "dig", "getblock"})
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  }
  const std::vector<std::string> again{
      "pick hit=true x=0 y=112 z=2 id=35 name=Torch face=0,0,-1 class=Block_Torch",
      "dig seconds=0.2 hit=true x=0 y=112 z=2 id=35 class=Block_Torch",
      "getblock x=0 y=112 z=2 id=255 name=Air",
  };
  EXPECT_EQ(seen, again) << second.out;
}

// Digging a Christmas tree's trunk, or a leaf where the aim meets a tier of its model, fells the
// tree: its leaves within the model's reach go with it, a leaf outside stays. A tier over no
// leaf stands for the trunk.
TEST(HandCommandsTest, DiggingATreesTrunkOrALeafFellsTheWholeTree) {
  // The trunk, id 43, stands at 0 111 2. Of the two leaves set in every case, the one at 1 114 3
  // is within reach and must go, while the one at 3 112 2, three cells to the side, must stay. The
  // first case aims down at the trunk, the second hits an extra leaf at 0 112 1, and the third
  // sets no extra leaf, its `wait frames 1` only filling the slot.
  const struct {
    const char* look;
    const char* blocks;
    const char* pick;
  } cases[] = {
      {"look 0 30", "setblock 0 112 1 46",
       "pick hit=true x=0 y=111 z=2 id=43 name=ChristmasTree_A face=0,0,-1 class=Block_ChristmasTree_A"},
      {"look 0 0", "setblock 0 112 1 46",
       "pick hit=true x=0 y=112 z=1 id=46 name=ChristmasTree_Leaves face=0,0,-1 class=Block_ChristmasTree_Leaves"},
      {"look 0 0", "wait frames 1",
       "pick hit=true x=0 y=111 z=2 id=43 name=ChristmasTree_A face=0,0,-1 class=Block_ChristmasTree_A"},
  };
  for (const auto& c : cases) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Tree", "--seed", "7", "--exec",
                        std::string("wait init; setblock 0 110 0 stone; setblock 0 110 1 stone; setblock 0 110 2 stone; "
                                    "setblock 0 111 2 43; setblock 1 114 3 46; setblock 3 112 2 46; ") +
                            c.blocks + "; tp 0 111.5 0; " + c.look + "; wait seconds 1; pick; dig 3; wait seconds 3; "
                            "getblock 0 111 2; getblock 0 112 1; getblock 1 114 3; getblock 3 112 2; quit"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> seen;
    for (const auto& line : run.OutLines()) {
      for (const char* prefix : {"pick", "getblock"})
        if (line.rfind(prefix, 0) == 0) seen.push_back(line);
    }
    const std::vector<std::string> expected{
        c.pick,
        "getblock x=0 y=111 z=2 id=255 name=Air",
        "getblock x=0 y=112 z=1 id=255 name=Air",
        "getblock x=1 y=114 z=3 id=255 name=Air",
        "getblock x=3 y=112 z=2 id=46 name=ChristmasTree_Leaves",
    };
    EXPECT_EQ(seen, expected) << run.out;
  }
}

// Standing against a wall, the first-person hand reaches past the wall's face, and it is still
// drawn whole over the wall: its skin shows where the wall's grey would be.
TEST(HandCommandsTest, TheHandStaysDrawnAgainstAWall) {
  QubProcess qub;
  const std::filesystem::path shot = qub.DataDir().parent_path() / "hand.png";
  std::string wall;
  for (int x = -1; x <= 1; ++x)
    for (int y = 111; y <= 113; ++y) wall += "setblock " + std::to_string(x) + " " + std::to_string(y) + " 1 stone; ";
  // There is no --headless here, because the check needs a drawn picture.
  auto run = qub.Run({"--screenshot", shot.string(), "--skip-boot", "--world", "Wall", "--seed", "7", "--exec",
                      "wait init; mode spectator; " + wall + "tp 0 111.5 0.2; look 0 0; wait built; wait frames 10; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto picture = Engine::Texture2D::FromPNG(ReadFileBytes(shot), "hand.png");
  ASSERT_TRUE(picture);
  // Low on the right of the 1280 x 720 picture, on the forearm.
  const Engine::Color32 arm = picture->GetPixel(900, 180);
  // Stone grey has nearly equal channels and would fail both checks, say 120, 120, 120, while skin
  // has red well above blue.
  EXPECT_GT(arm.r, arm.b + 40) << int(arm.r) << " " << int(arm.g) << " " << int(arm.b);
  EXPECT_GT(arm.r, arm.g) << int(arm.r) << " " << int(arm.g) << " " << int(arm.b);
}

// Using a bed by day only sets the revive point; at night the wake-up screen darkens and the
// world wakes to the next morning, the screen gone and the play going on.
TEST(HandCommandsTest, UsingABedAtNightSleepsTillMorning) {
  QubProcess qub;
  // The bed takes two cells, `bed` at x=0 and `bedup` at x=-1, each with stone beneath. At night
  // `ui` and `time` are asked two frames after `use`, while the screen is up and it is still
  // night, and again three seconds later, when morning has come.
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Bed", "--seed", "7", "--exec",
                      "wait init; setblock 0 110 0 stone; setblock 0 110 1 stone; setblock -1 110 1 stone; "
                      "setblock 0 111 1 bed; setblock -1 111 1 bedup; tp 0 111.5 0; look 0 45; wait seconds 1; "
                      "time day; use; wait frames 2; ui; time night; wait seconds 0.5; use; wait frames 2; ui; time; "
                      "wait seconds 3; ui; time; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> seen;
  for (const auto& line : run.OutLines()) {
    for (const char* prefix : {"use", "screen name=WakeUpUI", "ui count", "time"})
      if (line.rfind(prefix, 0) == 0) seen.push_back(line);
  }
  const std::vector<std::string> expected{
      "time phase=day light=15",
      "use hit=true x=0 y=111 z=1 id=131 class=Block_Bed",
      "screen name=WakeUpUI shown=false menu=true",
      "ui count=10 inui=false",
      "time phase=night light=0",
      "use hit=true x=0 y=111 z=1 id=131 class=Block_Bed",
      "screen name=WakeUpUI shown=true menu=true",
      "ui count=10 inui=true",
      "time phase=night light=0",
      "screen name=WakeUpUI shown=false menu=true",
      "ui count=10 inui=false",
      "time phase=day light=15",
  };
  EXPECT_EQ(seen, expected) << run.out;
  EXPECT_NE(run.err.find("只有晚上才可以碎觉"), std::string::npos) << "by day the bed says so";
}

// A door drawn by its model: `use` on its leaf (which stands at the back of its cell) opens it,
// and the player walks through the doorway in a wall.
TEST(HandCommandsTest, UseOpensAModelDoorAndThePlayerWalksThrough) {
  QubProcess qub;
  std::string build;
  // The floor is nine rows deep, z=-2 to 6, and the wall at z=2 leaves out x=0 at y=111 and 112, a
  // doorway one cell wide and two high.
  for (int z = -2; z <= 6; ++z)
    for (int x = -2; x <= 2; ++x) build += "setblock " + std::to_string(x) + " 110 " + std::to_string(z) + " stone; ";
  for (int y = 111; y <= 113; ++y)
    for (int x = -2; x <= 2; ++x)
      if (x != 0 || y == 113) build += "setblock " + std::to_string(x) + " " + std::to_string(y) + " 2 cobblestone; ";
  // The door is put down while looking at the floor, then the player goes back to z=-1.5 and walks
  // for a second towards the shut leaf. The first `player` shows where that ended; the second
  // comes after `use` and another half second of walking.
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Door", "--seed", "7", "--exec",
                      "wait init; " + build + "tp 0 111.5 0; look 0 40; wait seconds 1; give 133 1; select 0; put; "
                      "wait seconds 1; tp 0 111.5 -1.5; look 0 8; wait seconds 1; move 0 1 1; wait seconds 1.5; player; "
                      "use; wait seconds 1; move 0 1 0.5; wait seconds 1; player; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<float> z;
  std::string use;
  for (const auto& line : run.OutLines()) {
    if (line.rfind("use ", 0) == 0) use = line;
    const auto at = line.find(" z=");
    if (line.rfind("player ", 0) == 0 && at != std::string::npos) z.push_back(std::stof(line.substr(at + 3)));
  }
  // Id 133 was given and placed, but at this height the aim meets the upper half, which has its
  // own id 134.
  EXPECT_EQ(use.rfind("use hit=true x=0 y=112 z=2 id=134 class=Block_DoorUp", 0), 0u) << run.out;
  ASSERT_EQ(z.size(), 2u) << run.out;
  // The door's cell is z=2 and its leaf is at the back, so the player may enter the cell a little
  // before stopping. Past 3 they are through, and the last floor row is z=6.
  EXPECT_LT(z[0], 2.3f) << "the shut door's leaf stops the player";
  EXPECT_GT(z[1], 3) << "through the open door";
  EXPECT_LT(z[1], 6.5f) << "still on the floor";
}

// From y=200, looking up, there is nothing within the hand's reach, so the well-formed `use` in
// the last case is refused as well. Each case needs its own process, since a refusal ends the run
// with exit code 2.
TEST(HandCommandsTest, BadHandCommandsAreRefused) {
  const struct {
    const char* command;
    const char* name;
  } cases[] = {{"dig", "dig"}, {"dig -1", "dig"}, {"dig soon", "dig"}, {"put now", "put"},
               {"look 0 -89; use", "use"}};
  for (const auto& c : cases) {
    QubProcess qub;
    auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Hand", "--seed", "7", "--exec",
                        std::string("wait init; tp 0 200 0; ") + c.command + "; hand"});
    EXPECT_EQ(run.exitCode, 2) << c.command;
    const auto lines = run.OutLines();
    ASSERT_FALSE(lines.empty()) << c.command;
    // The last line is taken because the number of lines before it may differ: one case runs
    // `look` first. It also shows that the closing `hand` did not run, as its line would stand
    // last.
    EXPECT_EQ(lines.back().rfind(std::string("error command=") + c.name + " reason=", 0), 0u) << c.command << "\n" << run.out;
  }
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
