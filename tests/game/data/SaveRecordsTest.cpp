/*
 * Checks how player and chunk records are copied and how they pass through JSON. A sound record
 * must come back equal, and one of the wrong shape must throw. A record with single unusable
 * values must lose only those and report them in the log. Copies must share no stack, so that
 * changing one record leaves the other alone.
 */
#include <gtest/gtest.h>

#include "game/data/ChunkSaveDate.h"
#include "game/data/PlayerData.h"
#include "game/data/ToolItemData.h"

#include <limits>
#include <map>

#include "engine/log/Log.h"
#include "game/data/Int3Less.h"

namespace Qub {
namespace {

TEST(SaveRecords, PlayerCopiesShareNoStack) {
  PlayerData player;
  // One filled slot and one empty one, so the copy has to clone the first and carry the null over
  // in its place.
  player.uses = BagItemData::Slots{std::make_shared<ToolItemData>(130, 1, 5), nullptr};
  PlayerData copy = player.DeepCopy();
  (*player.uses)[0]->count = 9;
  EXPECT_EQ((*copy.uses)[0]->count, 1);
  // A clone made as the base BagItemData would lose the tool's own part, and this cast would give
  // null.
  EXPECT_NE(dynamic_cast<ToolItemData*>((*copy.uses)[0].get()), nullptr);
  EXPECT_EQ((*copy.uses)[1], nullptr);
}

TEST(SaveRecords, RecordsSurviveTheirJsonForm) {
  ChunkSaveDate chunk({-16, 0, 32});
  chunk.changeBlocks[{15, 127, 0}] = 254;
  // This key fits the chunk at (-16, 0, 32) as a world cell, while the changed block above is
  // counted from the chunk's corner. The null must keep index 0, or the stack would slide out of
  // index 1.
  chunk.blockSaveItems[{-1, 3, 40}] = {nullptr, std::make_shared<BagItemData>(12, 64)};
  const ChunkSaveDate back = ChunkSaveDate::FromJson(chunk.ToJson());
  EXPECT_EQ(back.position, chunk.position);
  EXPECT_EQ(back.changeBlocks, chunk.changeBlocks);
  ASSERT_EQ(back.blockSaveItems.at({-1, 3, 40}).size(), 2u);
  EXPECT_EQ(back.blockSaveItems.at({-1, 3, 40})[1]->id, 12u);
  EXPECT_EQ(back.ToJson(), chunk.ToJson());

  PlayerData player;
  player.bags = BagItemData::Slots{};
  const PlayerData read = PlayerData::FromJson(player.ToJson());
  EXPECT_TRUE(read.bags && read.bags->empty()) << "an empty list is not an absent list";
  EXPECT_FALSE(read.uses);
}

TEST(SaveRecords, WrongShapesThrow) {
  const nlohmann::json bad[] = {
      {{"position", {1, 2}}, {"changeBlocks", nlohmann::json::array()}, {"blockSaveItems", nlohmann::json::array()}},
      {{"position", {1, 2, 3}}, {"changeBlocks", 5}, {"blockSaveItems", nlohmann::json::array()}},
      {{"position", {1, 2, 3}}, {"changeBlocks", nlohmann::json::array()}},
  };
  for (const auto& json : bad) EXPECT_THROW(ChunkSaveDate::FromJson(json), nlohmann::json::exception) << json;
}

// Values the game cannot use are replaced by their defaults (a position, a count) or left out
// (a changed block, a stack), and the rest of the record is kept; the log names where.
TEST(SaveRecords, UnusableValuesFallBackAndTheRestIsKept) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // -2147483648 fits a 32-bit int and is refused all the same; the others are too large, not a
  // number or not whole.
  for (const nlohmann::json& x : {nlohmann::json(-2147483648LL), nlohmann::json(1e30), nlohmann::json(nan),
                                  nlohmann::json(2.5), nlohmann::json(18446744073709551615ULL)}) {
    Engine::LogCapture log;
    nlohmann::json player = PlayerData().ToJson();
    player["savePos"] = {x, 70, 3};
    player["health"] = x;
    player["uses"] = {{{"id", 3}, {"count", 5}}, {{"id", x}, {"count", 1}}, {{"id", 4}, {"count", x}}};
    const PlayerData read = PlayerData::FromJson(player);
    EXPECT_EQ(read.savePos, Engine::Int3(0, 80, 0)) << x;
    EXPECT_EQ(read.health, 20) << x;
    ASSERT_TRUE(read.uses) << x;
    // Dropped stacks leave null behind instead of closing the gap, so later slots keep their
    // index.
    ASSERT_EQ(read.uses->size(), 3u);
    EXPECT_EQ((*read.uses)[0]->id, 3u);
    EXPECT_EQ((*read.uses)[1], nullptr);
    EXPECT_EQ((*read.uses)[2], nullptr);
    EXPECT_EQ(log.Count("\"PlayerData\" savePos"), 1) << x;

    nlohmann::json chunk = ChunkSaveDate({16, 0, -32}).ToJson();
    // Only the first entry is usable. The others fail on a coordinate, an id, x = 16, y = 128 and
    // id 256, which makes the 5 in the log line.
    chunk["changeBlocks"] = {{{1, 2, 3}, 33}, {{x, 2, 3}, 33}, {{1, 2, 3 + 1}, x}, {{16, 0, 0}, 1}, {{0, 128, 0}, 1},
                             {{0, 0, 0}, 256}};
    const ChunkSaveDate record = ChunkSaveDate::FromJson(chunk);
    EXPECT_EQ(record.changeBlocks, (std::map<Engine::Int3, std::uint32_t, Int3Less>{{{1, 2, 3}, 33u}})) << x;
    EXPECT_EQ(log.Count("chunk (16, 0, -32): 5 changed blocks"), 1) << x;
  }
  // A chunk record whose position is no chunk cannot be placed at all.
  for (const nlohmann::json& position : {nlohmann::json{1, 0, 0}, nlohmann::json{0, 128, 0}, nlohmann::json{1e30, 0, 0}})
    EXPECT_THROW(ChunkSaveDate::FromJson({{"position", position}, {"changeBlocks", nlohmann::json::array()},
                                          {"blockSaveItems", nlohmann::json::array()}}),
                 nlohmann::json::other_error)
        << position;
}

}  // namespace
}  // namespace Qub
