#include <gtest/gtest.h>

#include "game/data/ChunkSaveDate.h"
#include "game/data/PlayerData.h"
#include "game/data/ToolItemData.h"

namespace Qub {
namespace {

TEST(SaveRecords, PlayerCopiesShareNoStack) {
  PlayerData player;
  player.uses = BagItemData::Slots{std::make_shared<ToolItemData>(130, 1, 5), nullptr};
  PlayerData copy = player.DeepCopy();
  (*player.uses)[0]->count = 9;
  EXPECT_EQ((*copy.uses)[0]->count, 1);
  EXPECT_NE(dynamic_cast<ToolItemData*>((*copy.uses)[0].get()), nullptr);
  EXPECT_EQ((*copy.uses)[1], nullptr);
}

TEST(SaveRecords, RecordsSurviveTheirJsonForm) {
  ChunkSaveDate chunk({-16, 0, 32});
  chunk.changeBlocks[{15, 127, 0}] = 254;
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

}  // namespace
}  // namespace Qub
