/*
 * Takes structure files through both directions: blocks to JSON text, and text back to entries and
 * then to blocks. Reading has two stages that fail separately. FromJson rejects text of the wrong
 * shape or range, and ToDictionary rejects entries that share a position.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "game/world/structure/SerializableDictionary.h"

namespace Qub {
namespace {

TEST(SerializableDictionaryTest, WritesCompactEntriesInMapOrderAndReadsThemBack) {
  // The positions are deliberately unsorted, so sorting on the way would fail the test. The last
  // value is the largest 32-bit unsigned number, which a signed read would lose.
  const StructureBlocks map = {{{1, -2, 3}, 4u}, {{0, 0, 0}, 255u}, {{-7, 11, 7}, 4294967295u}};
  const std::string text = SerializableDictionary(map).ToJson();
  EXPECT_EQ(text,
            "{\"entries\":[{\"x\":1,\"y\":-2,\"z\":3,\"value\":4},{\"x\":0,\"y\":0,\"z\":0,\"value\":255},"
            "{\"x\":-7,\"y\":11,\"z\":7,\"value\":4294967295}]}");
  const auto read = SerializableDictionary::FromJson(text, "test");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(read->entries[0].GetKey(), Engine::Int3(1, -2, 3));
  EXPECT_EQ(read->ToDictionary(), map);
}

TEST(SerializableDictionaryTest, ARepeatedPositionRejectsTheWholeFile) {
  Engine::LogCapture log;
  const auto read = SerializableDictionary::FromJson(
      R"({"entries":[{"x":1,"y":2,"z":3,"value":4},{"x":0,"y":0,"z":0,"value":9},{"x":1,"y":2,"z":3,"value":10}]})",
      "test");
  // Parsing succeeds despite the repeat; only ToDictionary finds it, even with another entry in
  // between, and then gives no blocks at all.
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ToDictionary(), std::nullopt);
  EXPECT_EQ(log.Count("the position (1, 2, 3) appears twice"), 1);
}

TEST(SerializableDictionaryTest, MissingMembersReadAsZeroAndUnknownOnesAreIgnored) {
  const auto read = SerializableDictionary::FromJson(R"({"entries":[{"y":5,"note":"x"}],"name":"c"})", "test");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ToDictionary(), (StructureBlocks{{{0, 5, 0}, 0u}}));
  const auto empty = SerializableDictionary::FromJson("{}", "test");
  // An object without entries counts as a valid, empty structure and not as a failed read.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->entries.empty());
}

TEST(SerializableDictionaryTest, TextsThatAreNoStructureFileAreRejectedWithTheirSource) {
  // Wrong shapes come first, then wrong number kinds, then numbers one past their range:
  // 2147483648 for a signed coordinate and 4294967296 for an unsigned value.
  const char* texts[] = {
      "",
      "not json",
      "[1, 2]",
      R"({"entries":{"x":1}})",
      R"({"entries":[7]})",
      R"({"entries":[{"x":1.5,"y":0,"z":0,"value":1}]})",
      R"({"entries":[{"x":"1","y":0,"z":0,"value":1}]})",
      R"({"entries":[{"x":0,"y":0,"z":0,"value":-1}]})",
      R"({"entries":[{"x":2147483648,"y":0,"z":0,"value":1}]})",
      R"({"entries":[{"x":0,"y":0,"z":0,"value":4294967296}]})",
  };
  for (const char* text : texts) {
    // A new capture for each text, so that messages from earlier texts are not counted.
    Engine::LogCapture log;
    EXPECT_FALSE(SerializableDictionary::FromJson(text, "castle.json")) << text;
    EXPECT_EQ(log.Count("castle.json is no structure file"), 1) << text;
  }
  // The extreme coordinates themselves are accepted; z and value are absent and read as zero.
  EXPECT_TRUE(SerializableDictionary::FromJson(R"({"entries":[{"x":-2147483648,"y":2147483647}]})", "t"));
}

}  // namespace
}  // namespace Qub
