/*
 * These tests cover the path from a cuboid model to a structure file: the model is read into
 * parts, the rules turn part names into block numbers, and each part claims the cell that holds
 * its centre. Start fills blockDic, and WriteData stores it as JSON that the game's own reader
 * must turn back into the same map. Most tests call the classes directly, while the last one runs
 * the real program and compares its file with the shipped castle byte by byte. Readers report bad
 * input with an empty result and a log line.
 */
#include "CheckObj.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CuboidModel.h"
#include "engine/log/Log.h"
#include "game/world/structure/SerializableDictionary.h"
#include "support/TempFolder.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

const std::string kModels = std::string(QUB_ASSETS_SOURCE_DIR) + "/StructureModels/";

// Every part made here has size 1 x 1 x 1, so it raises no remark about its size; tests that need
// another size write the part out.
ModelPart Part(const std::string& name, float x, float y, float z) { return {name, Vec3(x, y, z), Vec3(1, 1, 1)}; }

CheckObj WithRules() {
  CheckObj check;
  // "CobbleStone" parts also contain "Stone": the first rule that matches wins, so they are 3.
  check.objChangeBlock = {{"Plank", 10}, {"Stone", 3}, {"CobbleStone", 4}};
  return check;
}

// Parts are taken by the height of their centre first, then x, then z, and the first to reach a
// cell keeps it. Cells round down, so -0.5 falls in cell -1 and -3.5 in cell -4.
TEST(CheckObjTest, PartsTakeTheirCellsInCentreOrderAndTheLowestPartWins) {
  CheckObj check = WithRules();
  check.Start({
      Part("Plank.1", 2.5f, 1.5f, 0.5f),
      Part("Stone.1", 0.5f, 1.5f, 0.5f),
      Part("CobbleStone.2", 2.9f, 1.9f, 0.9f),
      // The lowest of the three parts in cell (2, 1, 0), though the model lists it last.
      Part("CobbleStone.1", 2.2f, 1.2f, 0.2f),
      Part("Lamp.1", 5.5f, 0.5f, 5.5f),  // no rule names it
      Part("Stone.2", -0.5f, 0.5f, 3.5f),
      Part("Stone.3", -0.5f, 0.5f, -3.5f),
  });
  // In cell (2, 1, 0) the heights are 1.5, 1.9 and 1.2, so CobbleStone.1 wins and its name gives 3
  // through the Stone rule. That cell stands before (0, 1, 0) because 1.2 is below the 1.5 of
  // Stone.1. Lamp.1 leaves no cell.
  EXPECT_EQ(check.blockDic, (StructureBlocks{{{-1, 0, -4}, 3u},
                                             {{-1, 0, 3}, 3u},
                                             {{2, 1, 0}, 3u},
                                             {{0, 1, 0}, 3u}}));
}

TEST(CheckObjTest, CoordinatesWithinAThousandthCountAsEqualAndKeepTheModelsOrder) {
  CheckObj check = WithRules();
  // Same cell; by y alone Stone (1.0) would come first, but within 0.001 the x decides.
  check.Start({Part("Plank.1", 1.2f, 1.0004f, 0.5f), Part("Stone.1", 1.8f, 1.0f, 0.5f)});
  // The heights differ by 0.0004 and count as equal, so x decides: 1.2 comes before 1.8 and Plank
  // gives 10.
  EXPECT_EQ(check.blockDic, (StructureBlocks{{{1, 1, 0}, 10u}}));
  // All three within the tolerance: the first in the model wins.
  check.Start({Part("Stone.1", 0.5f, 0.5f, 0.5f), Part("Plank.1", 0.5005f, 0.5f, 0.5f),
               Part("CobbleStone.1", 0.5f, 0.5f, 0.5003f)});
  // The cell (1, 1, 0) of the first call is gone: Start replaces the map and does not add to it.
  EXPECT_EQ(check.blockDic, (StructureBlocks{{{0, 0, 0}, 3u}}));
}

TEST(CheckObjTest, APartOfAnotherSizeStillStandsForOneBlock) {
  Engine::LogCapture log;
  CheckObj check = WithRules();
  // The part covers nine cells, but only the one with its centre, (1, 0, 1), is filled. The log
  // line tells whoever runs the tool that the size was not followed.
  check.Start({{"Plank.big", Vec3(1.5f, 0.5f, 1.5f), Vec3(3, 1, 3)}});
  EXPECT_EQ(check.blockDic, (StructureBlocks{{{1, 0, 1}, 10u}}));
  EXPECT_EQ(log.Count("part Plank.big is 3 x 1 x 3"), 1);
}

TEST(CheckObjTest, WrittenFileReadsBackAsTheSameMap) {
  ::Testing::TempFolder folder("qub-checkobj");
  CheckObj check = WithRules();
  check.Start({Part("Stone", 0.5f, 0.5f, 0.5f), Part("Plank", -3.5f, 4.5f, 7.5f), Part("CobbleStone", 9.5f, 0.5f, -2.5f)});
  Engine::LogCapture log;
  // Neither of the two nested folders exists yet, so WriteData has to make the whole path.
  const auto written = check.WriteData(folder / "new" / "folder");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, std::filesystem::absolute(folder / "new" / "folder" / "myDictionary.json"));
  const std::string text = ::Testing::ReadBytes(*written);
  // The log repeats the complete text of the file, so this also shows that what was logged is what
  // was written.
  EXPECT_EQ(log.Count("Serialized JSON: " + text), 1);
  EXPECT_EQ(log.Count("Saved to: " + written->string()), 1);
  const auto file = SerializableDictionary::FromJson(text, "myDictionary.json");
  ASSERT_TRUE(file);
  // The map includes negative cells, such as (-4, 4, 7) for the Plank part, so their sign has to
  // survive the trip through JSON.
  EXPECT_EQ(file->ToDictionary(), check.blockDic);
}

TEST(CheckObjTest, UnwritableFolderIsLogged) {
  ::Testing::TempFolder folder("qub-checkobj");
  ::Testing::WriteBytes(folder / "file", "x");
  Engine::LogCapture log;
  // A regular file stands where the folder should be. That fails for every user, whereas missing
  // write permission would not stop one with full rights.
  EXPECT_FALSE(WithRules().WriteData(folder / "file"));
  EXPECT_EQ(log.Count("CheckObj: cannot write"), 1);
}

TEST(CheckObjTest, ModelPartsComeFromTheRootAndAllItsDescendants) {
  ::Testing::TempFolder folder("qub-checkobj");
  ::Testing::WriteBytes(folder / "model.json", R"({"name": "Root",
    "parts": [{"name": "A", "centre": [0.5, 0.5, 0.5], "size": [1, 1, 1]}],
    "children": [{"name": "Wing", "children": [{"name": "Room",
                   "parts": [{"name": "B", "centre": [1, 2, 3], "size": [2, 2, 2]}]}]},
                 {"name": "Empty"}]})");
  const auto parts = CuboidModel::Read(folder / "model.json");
  ASSERT_TRUE(parts);
  // B lies two levels down, below a Wing that has no parts of its own, and Empty has neither parts
  // nor children. Missing lists therefore count as empty, and the root's own parts come first.
  ASSERT_EQ(parts->size(), 2u);
  EXPECT_EQ((*parts)[0].name, "A");
  EXPECT_EQ((*parts)[1].name, "B");
  EXPECT_EQ((*parts)[1].centre, Vec3(1, 2, 3));
  EXPECT_EQ((*parts)[1].size, Vec3(2, 2, 2));
}

TEST(CheckObjTest, BrokenModelsAndMappingsAreRejectedWithTheirFile) {
  ::Testing::TempFolder folder("qub-checkobj");
  // In turn: no text, an array in place of the object, a centre with two numbers, a part without a
  // name, a nested part without a size, and names that are numbers.
  const char* models[] = {"", "[]", R"({"parts": [{"name": "A", "centre": [0, 0], "size": [1, 1, 1]}]})",
                          R"({"parts": [{"centre": [0, 0, 0], "size": [1, 1, 1]}]})",
                          R"({"children": [{"name": "W", "parts": [{"name": "A", "centre": [0, 0, 0]}]}]})",
                          R"({"name": 3, "children": [{"name": 7, "parts": [{"name": "A"}]}]})"};
  for (const char* model : models) {
    ::Testing::WriteBytes(folder / "model.json", model);
    Engine::LogCapture log;
    EXPECT_FALSE(CuboidModel::Read(folder / "model.json")) << model;
    // One line for each failed read, naming the file, even where the text holds several mistakes
    // as in the last model.
    EXPECT_EQ(log.Count("model.json"), 1) << model;
  }
  // The last two numbers lie just outside what an unsigned 32-bit block number can hold: a
  // negative one, and 4294967296, which is one more than the largest value.
  const char* mappings[] = {"{}", R"({"objChangeBlock": [{"objName": "A"}]})",
                            R"({"objChangeBlock": [{"objName": 1, "blockID": 2}]})",
                            R"({"objChangeBlock": [{"objName": "A", "blockID": -2}]})",
                            R"({"objChangeBlock": [{"objName": "A", "blockID": 4294967296}]})"};
  for (const char* mapping : mappings) {
    ::Testing::WriteBytes(folder / "mapping.json", mapping);
    Engine::LogCapture log;
    EXPECT_FALSE(CheckObj::ReadObjChangeBlock(folder / "mapping.json")) << mapping;
    EXPECT_EQ(log.Count("mapping.json"), 1) << mapping;
  }
  EXPECT_FALSE(CheckObj::ReadObjChangeBlock(folder / "missing.json"));
}

// Runs the real checkobj; its exit code, and its output in out.
int RunCheckObj(const std::string& environment, const std::string& arguments, std::string& out) {
  // The quotes keep a program path with spaces together. popen reads only standard output, so 2>&1
  // brings the error messages into the same text.
  const std::string command = environment + " '" + CHECKOBJ_EXE + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  // The output is read to its end before pclose, so the program is not cut off while writing. The
  // text is appended to out, so a caller that uses the string again must clear it first.
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  const int status = ::pclose(pipe);
  // The status of pclose is a wait status, not the exit code. A program ended by a signal has no
  // exit code and gives -1, the same as a pipe that could not be opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CheckObjTest, TheShippedCastleIsWhatTheToolMakesOfTheCastleModel) {
  ::Testing::TempFolder folder("qub-checkobj");
  std::string out;
  // No --out: the persistent-data folder, found as the game finds it.
  const int code = RunCheckObj("env -u XDG_DATA_HOME QUB_DATA_DIR='" + (folder / "data").string() + "'",
                               "'" + kModels + "castle.json' '" + kModels + "castle_blocks.json'", out);
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("Saved to: " + (folder / "data" / "myDictionary.json").string()), std::string::npos) << out;
  // The comparison is made on raw bytes, so the order of the entries and the layout of the JSON
  // must match too, not just the blocks.
  const std::string made = ::Testing::ReadBytes(folder / "data" / "myDictionary.json");
  const std::string shipped =
      ::Testing::ReadBytes(std::string(QUB_ASSETS_SOURCE_DIR) + "/MainBundle/StructureData/castle.json");
  // A change to the model needs the castle file made again (see assets/README.md).
  EXPECT_EQ(made, shipped);

  // --out names another folder; a broken mapping fails the run.
  out.clear();
  EXPECT_EQ(RunCheckObj("", "'" + kModels + "castle.json' '" + kModels + "castle_blocks.json' --out '" +
                                (folder / "other").string() + "'",
                        out),
            0)
      << out;
  EXPECT_EQ(::Testing::ReadBytes(folder / "other" / "myDictionary.json"), shipped);
  ::Testing::WriteBytes(folder / "bad.json", "{}");
  // Clearing leaves only the output of the next run in a failure message.
  out.clear();
  EXPECT_EQ(RunCheckObj("", "'" + kModels + "castle.json' '" + (folder / "bad.json").string() + "' --out '" +
                                (folder / "third").string() + "'",
                        out),
            1);
  // A failed run must not leave a structure file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "third" / "myDictionary.json"));
}

}  // namespace
}  // namespace Qub
