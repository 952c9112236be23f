#include "QubProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

// The key=value fields of every output line that starts with `name `, in order.
std::vector<std::map<std::string, std::string>> AllFields(const QubRun& run, const std::string& name) {
  std::vector<std::map<std::string, std::string>> all;
  for (const std::string& line : run.OutLines()) {
    if (line.rfind(name + " ", 0) != 0) continue;
    std::map<std::string, std::string> fields;
    std::istringstream words(line.substr(name.size() + 1));
    for (std::string word; words >> word;) {
      const auto equals = word.find('=');
      if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    all.push_back(std::move(fields));
  }
  return all;
}

// The key=value fields of the first output line that starts with `name `; empty when none.
std::map<std::string, std::string> Fields(const QubRun& run, const std::string& name) {
  auto all = AllFields(run, name);
  return all.empty() ? std::map<std::string, std::string>{} : all.front();
}

std::vector<std::string> World(const std::string& exec) {
  return {"--headless", "--frames", "20000", "--skip-boot", "--world", "Walk", "--seed", "7", "--exec", exec};
}

// A new world streams its first chunks, puts the player on free ground and completes start-up.
TEST(WorldSessionTest, NewWorldCompletesStartUpWithThePlayerOnTheGround) {
  QubProcess qub;
  auto run = qub.Run(World("wait init; chunks; player; quit"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("Init Completed"), std::string::npos);
  auto chunks = Fields(run, "chunks");
  ASSERT_FALSE(chunks.empty()) << run.out;
  EXPECT_GE(std::stoi(chunks["loaded"]), 30);
  EXPECT_GE(std::stoi(chunks["generated"]), std::stoi(chunks["loaded"]));
  EXPECT_EQ(std::stoi(chunks["loaded"]) + std::stoi(chunks["pooled"]), 200);

  // The player stands in an air cell above one that is not air.
  auto player = Fields(run, "player");
  ASSERT_FALSE(player.empty()) << run.out;
  std::string cell = player["cell"];
  for (char& c : cell) c = c == ',' ? ' ' : c;
  int x = 0, y = 0, z = 0;
  std::istringstream(cell) >> x >> y >> z;
  auto probe = qub.Run(World("wait init; getblock " + std::to_string(x) + " " + std::to_string(y) + " " +
                             std::to_string(z) + "; quit"));
  EXPECT_EQ(Fields(probe, "getblock")["name"], "Air") << probe.out;
  auto below = qub.Run(World("wait init; getblock " + std::to_string(x) + " " + std::to_string(y - 1) + " " +
                             std::to_string(z) + "; quit"));
  EXPECT_NE(Fields(below, "getblock")["id"], "255") << below.out;
}

// A block set in a loaded chunk reads back at once, is written by `save`, and is there again
// when the world is opened by a new process.
TEST(WorldSessionTest, SetBlockSurvivesSaveAndRestart) {
  QubProcess qub;
  auto first = qub.Run(World("wait init; setblock 3 20 5 33; getblock 3 20 5; setblock 3 20 5 33; save; quit"));
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  EXPECT_EQ(Fields(first, "setblock")["changed"], "true") << first.out;
  EXPECT_EQ(Fields(first, "getblock")["id"], "33");
  EXPECT_EQ(Fields(first, "getblock")["name"], "Glass");
  // Setting the block it already has changes nothing.
  const auto lines = first.OutLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "setblock x=3 y=20 z=5 id=33 changed=false");

  auto second = qub.Run(World("wait init; getblock 3 20 5; getblock 3 21 5; quit"));
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  ASSERT_GE(second.OutLines().size(), 3u) << second.out;
  EXPECT_EQ(second.OutLines()[1], "getblock x=3 y=20 z=5 id=33 name=Glass");
}

// Chunks the player left far behind are packed; coming back expands them with the changes made
// before leaving.
TEST(WorldSessionTest, ChunksFarBehindArePackedAndComeBackWithTheirChanges) {
  QubProcess qub;
  // Each wait is a second or more of real time, so the generator sweeps for idle grids; three
  // minutes of game time can take several minutes on a loaded machine.
  auto run = qub.Run(World("wait init; setblock 3 20 5 33; tp 4000 90 0; wait seconds 60; wait seconds 60; "
                           "wait seconds 60; chunks; tp 3 90 5; wait seconds 5; getblock 3 20 5; chunks; quit"),
                     true, 300);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto chunks = AllFields(run, "chunks");
  ASSERT_EQ(chunks.size(), 2u) << run.out;
  EXPECT_GT(std::stoi(chunks[0].at("compact")), 0) << run.out;
  EXPECT_EQ(Fields(run, "getblock")["id"], "33") << run.out;
  // Back home, the chunks round the player are live again (the ones left at 4000 may be
  // packed meanwhile, so the count of all compact grids says nothing here).
  EXPECT_EQ(chunks[1].at("loadedCompact"), "0") << run.out;
}

// Outside the loaded chunks nothing changes, and getblock says where nothing is generated; bad
// arguments are refused: an id beyond the blocks, an id no table knows (it would be saved as an
// invisible block), a cell outside the world's height.
TEST(WorldSessionTest, SetBlockOutsideTheLoadedChunksChangesNothing) {
  QubProcess qub;
  auto run = qub.Run(World("wait init; setblock 5000 20 5000 33; getblock 5000 20 5000; setblock 0 20 0 256"));
  EXPECT_EQ(run.exitCode, 2);
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[1], "setblock x=5000 y=20 z=5000 id=33 changed=false");
  EXPECT_EQ(lines[2], "getblock x=5000 y=20 z=5000 id=255 name=Air generated=false");
  EXPECT_EQ(lines[3].rfind("error command=setblock reason=", 0), 0u) << lines[3];

  for (const char* refused : {"setblock 0 20 0 200", "setblock 0 128 0 33", "setblock 0 -1 0 33"}) {
    auto bad = qub.Run(World(std::string("wait init; ") + refused));
    EXPECT_EQ(bad.exitCode, 2) << refused;
    ASSERT_EQ(bad.OutLines().size(), 2u) << bad.out;
    EXPECT_EQ(bad.OutLines()[1].rfind("error command=setblock reason=", 0), 0u) << bad.OutLines()[1];
  }
}

// Looking straight down through two cleared cells, pick names the glass below them and its top
// face; looking up into the sky it finds nothing.
TEST(WorldSessionTest, PickFindsTheGroundBelowTheEye) {
  QubProcess qub;
  auto run = qub.Run(World("wait init; setblock 2 60 2 33; setblock 2 61 2 255; setblock 2 62 2 255; tp 2 61 2; "
                           "look 0 90; pick; look 0 -90; tp 2 200 2; pick; quit"));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  auto pick = Fields(run, "pick");
  EXPECT_EQ(pick["hit"], "true") << run.out;
  EXPECT_EQ(pick["x"], "2");
  EXPECT_EQ(pick["y"], "60");
  EXPECT_EQ(pick["name"], "Glass");
  EXPECT_EQ(pick["face"], "0,1,0");
  EXPECT_EQ(run.OutLines()[9], "pick hit=false") << run.out;
}

}  // namespace
}  // namespace Qub::Testing
