/*
 * Checks the shipped tables as the real loader delivers them, so a change of the table data can
 * fail these tests as well as a change of code. The suite loads the tables once and the tests
 * share them through TableCollection. They check that rows exist, that lookups by key hit and miss
 * as expected, and that the recipe text of items turns into shapes whose ingredients are
 * themselves items.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/ShippedTables.h"
#include "game/tables/TableTypes.h"
#include "game/tables/Table_Ads.h"
#include "game/tables/Table_Biome.h"
#include "game/tables/Table_Block.h"
#include "game/tables/Table_ChristmasBlock.h"
#include "game/tables/Table_Creature.h"
#include "game/tables/Table_Item.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Lumo::TableCollection;

// The shipped tables, loaded once through the real loader from the built-in resources.
class GameTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Testing::LoadShippedTables();
  }
  // Waits for the workers first, so that no job is still running when the scheduler and the tables
  // are cleared.
  static void TearDownTestSuite() {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    TableCollection::Reset();
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a failed load is reported with
    // its own error and not as a row of null tables.
    ASSERT_TRUE(TableCollection::InitCompleted()) << TableCollection::LoadError();
  }
};

TEST_F(GameTablesTest, EveryTableLoadsWithRows) {
  // The load happened before this point, in the suite's set-up, so the capture covers just what is
  // logged from here on.
  Engine::LogCapture log;
  const auto items = TableCollection::Get<Table_Item>();
  const auto blocks = TableCollection::Get<Table_Block>();
  const auto biomes = TableCollection::Get<Table_Biome>();
  const auto creatures = TableCollection::Get<Table_Creature>();
  const auto christmas = TableCollection::Get<Table_ChristmasBlock>();
  const auto ads = TableCollection::Get<Table_Ads>();
  ASSERT_TRUE(items && blocks && biomes && creatures && christmas && ads);
  EXPECT_FALSE(items->allItemConfigs.empty());
  EXPECT_FALSE(items->allSmelterConfigs.empty());
  EXPECT_FALSE(blocks->allBlockConfigs.empty());
  EXPECT_FALSE(creatures->allCreatureConfigs.empty());
  EXPECT_FALSE(christmas->allChristmasBlockConfigs.empty());
  EXPECT_FALSE(christmas->allDropItemConfigs.empty());
  EXPECT_FALSE(ads->allDrawConfigs.empty());
  EXPECT_EQ(log.Count("error"), 0);
}

TEST_F(GameTablesTest, LookupsFindRowsByTheirKeys) {
  const auto items = TableCollection::Get<Table_Item>();
  const auto blocks = TableCollection::Get<Table_Block>();
  const auto biomes = TableCollection::Get<Table_Biome>();
  const auto creatures = TableCollection::Get<Table_Creature>();
  const auto christmas = TableCollection::Get<Table_ChristmasBlock>();
  const auto ads = TableCollection::Get<Table_Ads>();
  ASSERT_TRUE(items && blocks && biomes && creatures && christmas && ads);

  const auto* grass = blocks->OnGetBlockConfig(1);
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->BlockType, "Grass");
  EXPECT_EQ(grass->Top.size(), 2u);
  EXPECT_GT(grass->Time.size(), 1u);
  ASSERT_NE(blocks->OnGetBlockConfig(255), nullptr);
  EXPECT_EQ(blocks->OnGetBlockConfig(255)->BlockType, "Air");
  // An id without a row gives null and not an error, so callers must check the result before using
  // it.
  EXPECT_EQ(blocks->OnGetBlockConfig(200), nullptr);

  const auto* pickaxe = items->OnGetItemConfig(256);
  ASSERT_NE(pickaxe, nullptr);
  EXPECT_EQ(pickaxe->BlockType, "Pickaxe");
  EXPECT_EQ(pickaxe->Type, "Equipment");
  EXPECT_GT(pickaxe->Durable, 0);
  EXPECT_EQ(items->OnGetItemConfig(100000), nullptr);
  const auto* iron = items->OnGetSmelterConfig(6);
  ASSERT_NE(iron, nullptr);
  EXPECT_EQ(iron->Creat, 302);

  for (std::uint32_t id = 0; id <= 8; ++id) EXPECT_NE(biomes->OnGetBiomeConfig(id), nullptr) << id;
  ASSERT_NE(creatures->OnGetCreatureConfig(10), nullptr);
  EXPECT_EQ(creatures->OnGetCreatureConfig(10)->Spawn.size(), 2u);
  ASSERT_NE(christmas->OnGetChristmasBlockConfig(38), nullptr);
  // Compares the whole list, so a second entry in mustDrop would fail as well as a different one.
  EXPECT_EQ(christmas->OnGetChristmasBlockConfig(38)->mustDrop, std::vector<std::int32_t>{1});
  EXPECT_NE(christmas->OnGetDropItemConfig(1), nullptr);
  ASSERT_NE(ads->OnGetDrawConfig(1), nullptr);
  EXPECT_EQ(ads->OnGetDrawConfig(1)->Item, 304u);
}

TEST_F(GameTablesTest, KnownRecipesGiveTheirShapes) {
  const auto items = TableCollection::Get<Table_Item>();
  ASSERT_NE(items, nullptr);
  using Shape = Lumo::Shape<std::uint32_t>;
  // Dereferences the lookup unchecked, so pass it only ids that have a row. The shape is returned
  // as a copy, since a plain lambda return type drops the reference.
  const auto shapeOf = [&](std::uint32_t id) { return items->GetCraftTableShape(*items->OnGetItemConfig(id)); };

  Shape planks(1, 1);
  planks(0, 0) = 9;  // one log
  EXPECT_EQ(shapeOf(10), planks);

  Shape craftTable(2, 2);
  // Reset fills every cell with the given id, here all four with planks.
  craftTable.Reset(10);
  EXPECT_EQ(shapeOf(129), craftTable);

  Shape torch(2, 1);  // coal over a stick: two lines of one cell
  torch(0, 0) = 300;
  torch(1, 0) = 308;
  EXPECT_EQ(shapeOf(35), torch);

  Shape pickaxe(3, 3);
  pickaxe.Reset(255);
  for (int j = 0; j < 3; ++j) pickaxe(0, j) = 10;
  pickaxe(1, 1) = 308;
  pickaxe(2, 1) = 308;
  EXPECT_EQ(shapeOf(256), pickaxe);
}

TEST_F(GameTablesTest, EveryRecipeParsesIntoKnownItems) {
  const auto items = TableCollection::Get<Table_Item>();
  ASSERT_NE(items, nullptr);
  int recipes = 0;
  for (const auto& item : items->allItemConfigs) {
    // Empty recipe text means that the item cannot be crafted; parsing it would be an error, so it
    // is skipped.
    if (item.Froms.empty()) continue;
    SCOPED_TRACE(item.ID);
    ++recipes;
    const auto& shape = items->GetCraftTableShape(item);
    EXPECT_LE(shape.Width(), 3);
    EXPECT_LE(shape.Height(), 3);
    // A recipe of nothing but empty cells would parse, yet has no ingredient to lay.
    EXPECT_GT(shape.Count([](std::uint32_t id) { return id != 255; }), 0);
    shape.Foreach([&](int, int, std::uint32_t id) {
      if (id != 255) {
        EXPECT_NE(items->OnGetItemConfig(id), nullptr) << "ingredient " << id;
      }
    });
  }
  // Without this count the test would pass unnoticed if no item had a recipe at all.
  EXPECT_GT(recipes, 0);
}

}  // namespace
}  // namespace Qub
