/*
 * Loads the shipped tables once for the suite, fills the block registry from the block and item
 * tables, and checks which concrete class stands behind each chosen id, along with a few row
 * values. The registry is shared by the whole process, so it is cleared before the fill and again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "game/ShippedTables.h"
#include "game/blocks/Block.h"
#include "game/blocks/Block_Air.h"
#include "game/blocks/Block_Glass.h"
#include "game/blocks/Block_LeavesOak.h"
#include "game/blocks/Block_Torch.h"
#include "game/blocks/Block_Water.h"
#include "game/blocks/CubeBlock.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/blocks/PlaneBlock.h"
#include "game/blocks/VoxelBlock.h"
#include "game/tables/TableTypes.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Lumo::TableCollection;

// The shipped tables through the real loader: the registry classes of the fixed ids.
class LoadedBlockTablesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Testing::LoadShippedTables();
  }
  static void TearDownTestSuite() {
    // Waiting comes first, so that no worker job is still running when the scheduler and the
    // registry are cleared.
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    Block::ClearRegistry();
  }
};

TEST_F(LoadedBlockTablesTest, TheShippedTablesGiveTheFixedIdsTheirClasses) {
  // A failed load ends the test here with the loader's own message, before the tables are asked
  // for.
  ASSERT_TRUE(TableCollection::InitCompleted()) << TableCollection::LoadError();
  Block::ClearRegistry();
  const LoadedBlockTables tables(TableCollection::Get<Table_Block>(), TableCollection::Get<Table_Item>());
  Block::FillRegistry(tables);
  const struct {
    uint32_t id;
    std::type_index type;
  } cases[] = {{Block::Air, typeid(Block_Air)},        {Block::Stone, typeid(CubeBlock)},
               {Block::Torch, typeid(Block_Torch)},    {Block::Glass, typeid(Block_Glass)},
               {Block::Leaves_OAK, typeid(Block_LeavesOak)}, {Block::Water, typeid(Block_Water)},
               {Block::Weeds, typeid(PlaneBlock)},     {Block::RedFlower, typeid(PlaneBlock)},
               {300, typeid(VoxelBlock)}};
  for (const auto& c : cases) {
    // typeid of the dereferenced pointer gives the object's exact class, so a class derived from
    // CubeBlock would not pass as CubeBlock.
    EXPECT_EQ(std::type_index(typeid(*Block::Create(c.id))), c.type) << c.id;
  }
  const Block* torch = Block::Create(Block::Torch);
  // Asserted rather than expected, because the next line dereferences the row.
  ASSERT_NE(torch->block, nullptr);
  EXPECT_EQ(torch->block->Light, 14);
  ASSERT_NE(torch->item, nullptr);
  EXPECT_EQ(Block::Create(Block::Stone)->block->Opacity, 1);
  Block::ClearRegistry();
}

}  // namespace
}  // namespace Qub
