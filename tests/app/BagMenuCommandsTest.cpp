/*
 * Plays the bag, crafting, box and smelter panels through scripted commands in a headless game
 * process, then compares the printed lines with exact expected ones. Each "slot" command prints
 * one slot's state at that moment, so the expected lists follow the order of those commands in the
 * script. Tests of persistence start a second run, or kill the first, on the same QubProcess,
 * which keeps the world. An empty slot prints as id 255 with count 0.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Qub::Testing {
namespace {

// Runs the game headless in the world "Menu" (seed 7) with the commands after "wait init".
QubRun RunBagMenu(QubProcess& qub, const std::string& commands) {
  // The quit is appended here, so a script passed in must not bring its own; it may leave a panel
  // open when the game quits.
  return qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--seed", "7", "--exec",
                  "wait init; " + commands + "; quit"});
}

// The output lines that start with prefix, in order.
std::vector<std::string> LinesStarting(const QubRun& run, const std::string& prefix) {
  std::vector<std::string> found;
  // rfind with position 0 can match only at the start of the line, so "slot " does not pick up a
  // "tapslot" line.
  for (const std::string& line : run.OutLines())
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

// A cell high above the spawn, in the chunk the player stands in, for the blocks under test.
constexpr const char* kAt = "3 120 3";

// The first tap picks a stack and the second names its target: an empty slot receives it, a
// different item swaps, and the same item merges. The starting state is 10 logs (id 9) in hotbar 0
// and 20 cobblestones (id 4) in hotbar 1.
TEST(BagMenuCommandsTest, TapsMoveSwapAndMergeAHoldAndASlideSplitADoubleTapGathers) {
  QubProcess qub;
  const QubRun run = RunBagMenu(qub,
      "give 9 10; give 4 20; open bag; "
      // Move the logs from the hotbar into the bag, then swap them with the cobblestone.
      "tapslot hotbar 0; tapslot bag 3; slot bag 3; slot hotbar 0; "
      "tapslot bag 3; tapslot hotbar 1; slot bag 3; slot hotbar 1; "
      // Split 8 of the 10 logs off with a slide of 100 to the right.
      "slide hotbar 1 100; tapslot bag 10; slot hotbar 1; slot bag 10; "
      // Merge them back, then gather: a second tap within a second.
      "tapslot bag 10; tapslot hotbar 1; slot hotbar 1; slot bag 10; "
      "give 9 5; tapslot hotbar 1; tapslot hotbar 1; slot hotbar 1; inventory");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Each row is one pair of slot commands: the move, the swap, the split into 2 and 8, and the
  // merge back to 10. The last line is the gathered stack, 10 plus the 5 given later.
  const std::vector<std::string> expected{
      "slot area=bag index=3 id=9 count=10 durability=0",     "slot area=hotbar index=0 id=255 count=0 durability=0",
      "slot area=bag index=3 id=4 count=20 durability=0",     "slot area=hotbar index=1 id=9 count=10 durability=0",
      "slot area=hotbar index=1 id=9 count=2 durability=0",   "slot area=bag index=10 id=9 count=8 durability=0",
      "slot area=hotbar index=1 id=9 count=10 durability=0",  "slot area=bag index=10 id=255 count=0 durability=0",
      "slot area=hotbar index=1 id=9 count=15 durability=0",
  };
  EXPECT_EQ(LinesStarting(run, "slot "), expected) << run.out;
  EXPECT_EQ(LinesStarting(run, "slide ").at(0), "slide area=hotbar index=1 selected=true split=true splitcount=8");
  // Two stacks remain: 15 logs in hotbar 1 and the cobblestones that the swap put into bag 3.
  EXPECT_EQ(LinesStarting(run, "inventory count=").at(0), "inventory count=2") << "the gathered logs left hotbar 0";
}

// The helmet (276) starts in hotbar 0 and the boots (279) in hotbar 1. Equipment 0 takes the
// helmet and equipment 3 the boots; each wrong pairing is tried too and must leave the target slot
// as it was.
TEST(BagMenuCommandsTest, EquipmentSlotsTakeOnlyTheirKindAndTheArmourFollows) {
  QubProcess qub;
  // An iron helmet and iron boots give 2 armour each.
  const QubRun run = RunBagMenu(qub,
      "give 276 1; give 279 1; open bag; click Armour; "
      "tapslot hotbar 1; tapslot equipment 0; slot equipment 0; "
      "tapslot hotbar 0; tapslot equipment 0; slot equipment 0; "
      "tapslot hotbar 1; tapslot equipment 3; slot equipment 3; "
      "tapslot equipment 0; tapslot equipment 3; slot equipment 3; close; player");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> expected{
      "slot area=equipment index=0 id=255 count=0 durability=0",  // boots are no helmet
      "slot area=equipment index=0 id=276 count=1 durability=165",
      "slot area=equipment index=3 id=279 count=1 durability=195",
      "slot area=equipment index=3 id=279 count=1 durability=195",  // nor is a helmet boots
  };
  EXPECT_EQ(LinesStarting(run, "slot "), expected) << run.out;
  const std::vector<std::string> player = LinesStarting(run, "player ");
  ASSERT_EQ(player.size(), 1u) << run.out;
  // The two pieces add up to 2 + 2 = 4. The spaces around the text keep a value such as 40 from
  // matching.
  EXPECT_NE(player[0].find(" arm=4 "), std::string::npos) << player[0];
}

// Block 129 is the table. Logs in the bag's own grid give planks (id 10) first; then planks in
// table cells 0, 1 and 2 with sticks (308) in cells 4 and 7 form the pickaxe. The slides of -200
// put down part of a stack, so that one stack can fill several cells.
TEST(BagMenuCommandsTest, PlanksInTheBagsGridAPickaxeAtTheTableAndTheGridGivenBack) {
  QubProcess qub;
  const QubRun run = RunBagMenu(qub,
      std::string("setblock ") + kAt + " 129; give 9 2; give 10 3; give 308 2; open bag; "
      "tapslot hotbar 0; tapslot combine 1; slot output 0; craft; craft; craft; slot combine 1; close; "
      "open table " + kAt + "; "
      "slide hotbar 1 -200; tapslot table 0; slide hotbar 1 -200; tapslot table 1; tapslot hotbar 1; tapslot table 2; "
      "slide hotbar 2 -200; tapslot table 4; tapslot hotbar 2; tapslot table 7; slot output 0; craft; "
      "give 4 1; tapslot hotbar 1; tapslot table 8; close; inventory");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One line from the bag's grid and one from the table, each read before its craft.
  EXPECT_EQ(LinesStarting(run, "slot area=output"),
            (std::vector<std::string>{"slot area=output index=0 id=10 count=4 durability=0",
                                      "slot area=output index=0 id=256 count=1 durability=59"})) << run.out;
  // Two logs pay for two crafts of 4 planks. The third attempt finds the grid empty and reports id
  // 255; the last line is the pickaxe.
  EXPECT_EQ(LinesStarting(run, "craft "),
            (std::vector<std::string>{"craft id=10 count=4 crafted=true", "craft id=10 count=4 crafted=true",
                                      "craft id=255 count=0 crafted=false", "craft id=256 count=1 crafted=true"}));
  EXPECT_EQ(LinesStarting(run, "slot area=combine").at(0), "slot area=combine index=1 id=255 count=0 durability=0");
  const std::vector<std::string> inventory = LinesStarting(run, "inventory ");
  const auto has = [&](const std::string& part) {
    return std::any_of(inventory.begin(), inventory.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("id=256 name=Pickaxe count=1 durable=59")) << run.out;
  // 3 planks given plus 8 crafted, less the 3 in the pickaxe, leave 8.
  EXPECT_TRUE(has("id=10 name=Plants_OAK count=8")) << "planks of two crafts";
  EXPECT_TRUE(has("id=4 name=CobbleStone count=1")) << "the table's grid came back when it closed";
  EXPECT_FALSE(has("id=308")) << "both sticks went into the pickaxe";
}

// The log goes into the grid before the fill, which frees its hotbar slot for one of the stone
// stacks. The craft must then fail without using up the log, and closing the panel must not lose
// it.
TEST(BagMenuCommandsTest, AFullBagRefusesACraftAndTheClosedGridDropsWhatFindsNoRoom) {
  QubProcess qub;
  std::string fill;
  // 37 full stacks fill the hotbar and the bag: the bag's 28 slots (index 28 is refused in
  // BadArgumentsAreRefused) and 9 in the hotbar. Full stacks matter, since a partly filled one
  // could still take items.
  for (int slot = 0; slot < 37; ++slot) fill += "give 3 64; ";
  const QubRun run = RunBagMenu(qub, "give 9 1; open bag; tapslot hotbar 0; tapslot combine 0; " + fill +
                                         "craft; slot combine 0; inventory; close; drops");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The output still names the 4 planks: the recipe matched, and only the lack of room stopped the
  // craft.
  EXPECT_EQ(LinesStarting(run, "craft ").at(0), "craft id=10 count=4 crafted=false") << run.out;
  EXPECT_EQ(LinesStarting(run, "slot ").at(0), "slot area=combine index=0 id=9 count=1 durability=0");
  EXPECT_EQ(LinesStarting(run, "inventory count=").at(0), "inventory count=37");
  const std::vector<std::string> drops = LinesStarting(run, "drops");
  ASSERT_FALSE(drops.empty()) << run.out;
  EXPECT_NE(drops.back().find("count=1"), std::string::npos) << "the log lies at the player: " << drops.back();
}

// Block 130 is the box. Two distant slots are filled, one with a stack and one with an item that
// has durability, and slot 0 is read as well to show that nothing moved into it.
TEST(BagMenuCommandsTest, ABoxKeepsItsContentsAcrossARestart) {
  QubProcess qub;
  const QubRun first = RunBagMenu(qub, std::string("setblock ") + kAt + " 130; give 9 7; give 276 1; open box " + kAt +
                                           "; tapslot hotbar 0; tapslot box 4; tapslot hotbar 1; tapslot box 19; close");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const QubRun second = qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--exec",
                                 std::string("wait init; open box ") + kAt + "; slot box 4; slot box 19; slot box 0; inventory; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(LinesStarting(second, "slot "),
            (std::vector<std::string>{"slot area=box index=4 id=9 count=7 durability=0",
                                      "slot area=box index=19 id=276 count=1 durability=165",
                                      "slot area=box index=0 id=255 count=0 durability=0"})) << second.out;
  // Both stacks left the inventory for the box, so any count above 0 would mean an item exists
  // twice.
  EXPECT_EQ(LinesStarting(second, "inventory count=").at(0), "inventory count=0");
}

// Block 132 is the smelter. The panel is closed during the waits, so the progress seen afterwards
// was made without it being shown.
TEST(BagMenuCommandsTest, ASmelterWorksWhileClosedStopsWhenBlockedAndKeepsItsSlots) {
  QubProcess qub;
  // Grass smelts into dirt in 5 s; a door burns for 10 s.
  const QubRun first = RunBagMenu(qub,
      std::string("setblock ") + kAt + " 132; wait frames 30; give 1 2; give 133 1; open smelter " + kAt +
      "; tapslot hotbar 0; tapslot raw 0; tapslot hotbar 1; tapslot fuel 0; close; wait seconds 10.5; "
      "open smelter " + kAt + "; slot raw 0; slot fuel 0; slot product 0; close");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Two grass at 5 s each need 10 s, exactly what one door burns for; the wait of 10.5 s leaves
  // half a second to spare. Raw and fuel end empty and the product slot holds 2 dirt.
  EXPECT_EQ(LinesStarting(first, "slot "),
            (std::vector<std::string>{"slot area=raw index=0 id=255 count=0 durability=0",
                                      "slot area=fuel index=0 id=255 count=0 durability=0",
                                      "slot area=product index=0 id=2 count=2 durability=0"})) << first.out;

  // After a restart the dirt is still there, and blocks cobblestone (which smelts to stone).
  const QubRun second = qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--exec",
                                 std::string("wait init; wait frames 30; give 4 1; give 133 1; open smelter ") + kAt +
                                     "; slot product 0; tapslot hotbar 0; tapslot raw 0; tapslot hotbar 1; tapslot fuel 0; "
                                     "close; wait seconds 3; open smelter " + kAt + "; slot fuel 0; slot raw 0; "
                                     "tapslot product 0; close; wait seconds 10.5; open smelter " + kAt +
                                     "; slot product 0; inventory; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The first three lines show the blocked state: after 3 s neither the door nor the cobblestone
  // has been used. Once a tap takes the dirt out, the same 10.5 s wait turns the cobblestone into
  // one stone (id 3).
  EXPECT_EQ(LinesStarting(second, "slot "),
            (std::vector<std::string>{"slot area=product index=0 id=2 count=2 durability=0",
                                      "slot area=fuel index=0 id=133 count=1 durability=0",
                                      "slot area=raw index=0 id=4 count=1 durability=0",
                                      "slot area=product index=0 id=3 count=1 durability=0"})) << second.out;
  const std::vector<std::string> inventory = LinesStarting(second, "inventory ");
  // The dirt taken from the product slot must have reached the inventory whole.
  EXPECT_TRUE(std::any_of(inventory.begin(), inventory.end(),
                          [](const std::string& l) { return l.find("id=2 name=Dirt count=2") != std::string::npos; }))
      << second.out;
}

// The bag is still open when the appended quit runs, so nothing has closed the panel by command.
// The second run must show both items in the hotbar, with the full count of 3 and the helmet's
// durability of 165.
TEST(BagMenuCommandsTest, QuittingWithItemsInTheGridPutsThemBackInTheBag) {
  QubProcess qub;
  const QubRun first = RunBagMenu(qub, "give 9 3; give 276 1; open bag; tapslot hotbar 0; tapslot combine 0; "
                                       "tapslot hotbar 1; tapslot combine 3");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const QubRun second = qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--exec",
                                 "wait init; inventory; quit"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(LinesStarting(second, "inventory "),
            (std::vector<std::string>{"inventory area=hotbar slot=0 id=9 name=Log_OAk count=3",
                                      "inventory area=hotbar slot=1 id=276 name=Helmet count=1 durable=165",
                                      "inventory count=2"})) << second.out;
}

// Every item's count from the "inventory" and "slot" lines: id -> count.
std::map<int, int> CountItems(const QubRun& run) {
  std::map<int, int> counts;
  for (const std::string& line : run.OutLines()) {
    // The closing "inventory count=" line has no area and is left out. A slot printed by both
    // commands, or printed twice, is counted twice, so a script must show each slot only once.
    if (line.rfind("inventory area=", 0) != 0 && line.rfind("slot area=", 0) != 0) continue;
    // The leading space makes "count" match only a whole field name. The number starts after the
    // space, the key and the equals sign, hence size + 2; stoi stops at the next space. A missing
    // field gives -1.
    const auto field = [&line](const std::string& key) {
      const auto at = line.find(" " + key + "=");
      return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
    };
    // Stacks of the same item in several slots are added together; empty slots leave no entry,
    // which lets the result be compared directly with a map of the given items.
    if (const int id = field("id"); id != 255 && field("count") > 0) counts[id] += field("count");
  }
  return counts;
}

// How many auto-saves the running game has logged.
int AutoSaves(const QubProcess& qub) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(qub.DataDir() / "qub.log");
  const std::string log(bytes.begin(), bytes.end());
  int saves = 0;
  // The phrase must match the game's log text byte for byte, or the count stays 0. Going on one
  // byte after a hit is enough, because the phrase cannot overlap itself.
  for (auto at = log.find("线程自动存档"); at != std::string::npos; at = log.find("线程自动存档", at + 1)) ++saves;
  return saves;
}

// Items that a panel holds while it is shown (a crafting grid, a box, a smelter's slots) are in
// the save from the next auto-save on: a kill then loses none and makes none.
TEST(BagMenuCommandsTest, AKillWhileAPanelHoldsItemsLosesAndMakesNothing) {
  struct Case {
    const char* name;
    std::string lay;    // after the items are given
    std::string count;  // after the restart, before "inventory"
  };
  const std::string at = kAt;
  // The five gifts lie in hotbar 0 to 4 in the order given, so hotbar 3 is the grass and 4 the
  // doors. Items from the crafting grids are expected back in the inventory after the restart and
  // need no extra commands. Boxes and smelters keep theirs, so each used slot is printed. Raw and
  // fuel are tested apart: together they would be used up and the totals would change.
  const Case cases[] = {
      {"the bag's grid", "open bag; tapslot hotbar 0; tapslot combine 0; tapslot hotbar 1; tapslot combine 3; "
                         "slide hotbar 2 100; tapslot combine 1", ""},
      {"the table's grid", "setblock " + at + " 129; open table " + at + "; tapslot hotbar 0; tapslot table 4; "
                           "tapslot hotbar 1; tapslot table 8", ""},
      {"a new box", "setblock " + at + " 130; open box " + at + "; tapslot hotbar 0; tapslot box 4; tapslot hotbar 1; "
                    "tapslot box 19; slide hotbar 2 100; tapslot box 0",
       "open box " + at + "; slot box 0; slot box 4; slot box 19; close"},
      {"a smelter's raw slot", "setblock " + at + " 132; wait frames 30; open smelter " + at + "; tapslot hotbar 3; tapslot raw 0",
       "wait frames 30; open smelter " + at + "; slot raw 0; close"},
      {"a smelter's fuel slot", "setblock " + at + " 132; wait frames 30; open smelter " + at + "; tapslot hotbar 4; tapslot fuel 0",
       "wait frames 30; open smelter " + at + "; slot fuel 0; close"},
  };
  // Logs, a helmet, cobblestone, grass (smelts) and doors (burn).
  const std::map<int, int> given{{9, 3}, {276, 1}, {4, 10}, {1, 2}, {133, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QubProcess qub;
    // No quit is given and the frame limit is huge, so that the game keeps running until it is
    // killed. The echo marks the point where all items are laid.
    qub.Start({"--headless", "--frames", "100000000", "--skip-boot", "--world", "Menu", "--seed", "7", "--exec",
               "wait init; give 9 3; give 276 1; give 4 10; give 1 2; give 133 2; " + c.lay + "; inventory; echo laid"});
    ASSERT_TRUE(qub.WaitForLine(R"(echo text="laid")", 120)) << qub.Stop(SIGKILL).out;
    // Two more saves: the second copy was surely taken after the items were laid.
    const int before = AutoSaves(qub);
    // The wait is bounded, so a game that stops saving fails the check below and does not hang the
    // test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (AutoSaves(qub) < before + 2 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QubRun killed = qub.Stop(SIGKILL);
    // Counted again after the kill, to tell a loop that saw both saves from one that ran into the
    // deadline.
    ASSERT_GE(AutoSaves(qub), before + 2) << killed.err;
    // The inventory printed before the echo lacks what the panel holds. Equal totals would mean
    // the taps moved nothing and the rest of the case proves nothing.
    EXPECT_NE(CountItems(killed), given) << "some lie in the panel: " << killed.out;

    const QubRun again = qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--exec",
                                  "wait init; " + (c.count.empty() ? std::string() : c.count + "; ") + "inventory; quit"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // Comparing the whole map catches both directions: a lost item lowers a count or removes an
    // id, and a doubled one raises it.
    EXPECT_EQ(CountItems(again), given) << again.out;
  }
}

// The three blocks are placed one after another in the same cell, two ahead of the player at eye
// height, and opened with "use" alone. Reading a panel's slot is refused while that panel is not
// shown, so the exit code of 0 already shows that each one opened.
TEST(BagMenuCommandsTest, UsingABoxOrASmelterOpensItsPanel) {
  QubProcess qub;
  // The player stands at (0, 56, 0) looking along +z, its eyes in the cell above.
  const QubRun run = RunBagMenu(qub,
      "look 0 0; setblock 0 57 2 130; wait frames 10; use; wait frames 10; slot box 0; close; "
      "setblock 0 57 2 132; wait frames 20; use; wait frames 10; slot raw 0; close; "
      "setblock 0 57 2 129; wait frames 10; use; wait frames 10; slot table 8");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // One line per panel, all empty, since nothing was put into the newly placed blocks.
  EXPECT_EQ(LinesStarting(run, "slot "),
            (std::vector<std::string>{"slot area=box index=0 id=255 count=0 durability=0",
                                      "slot area=raw index=0 id=255 count=0 durability=0",
                                      "slot area=table index=8 id=255 count=0 durability=0"})) << run.out;
}

TEST(BagMenuCommandsTest, BadArgumentsAreRefused) {
  // The list covers a slot or craft with no panel open, an unknown area or panel, an index past
  // the bag's last slot 27, a box slot while only the bag is open, a position without a box, and
  // text where a number belongs.
  for (const char* command : {"slot bag 0", "open bag; slot pocket 0", "open bag; slot bag 28", "open bag; slot box 0",
                              "open box 3 120 3", "craft", "open cupboard", "open bag; holdslot bag 0 x"}) {
    // A new process for each command, so a panel opened by one entry cannot make the next one
    // valid.
    QubProcess qub;
    const QubRun run = qub.Run({"--headless", "--frames", "40000", "--skip-boot", "--world", "Menu", "--seed", "7",
                                "--exec", std::string("wait init; ") + command + "; inventory"});
    EXPECT_EQ(run.exitCode, 2) << command;
    const std::vector<std::string> errors = LinesStarting(run, "error command=");
    // Exactly one error line is wanted: the valid "open bag" before some of the commands must not
    // fail as well.
    ASSERT_EQ(errors.size(), 1u) << command << "\n" << run.out;
    EXPECT_NE(errors[0].find(" reason=\""), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace Qub::Testing
