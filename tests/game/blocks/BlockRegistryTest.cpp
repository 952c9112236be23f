/*
 * Fills Block's static registry from in-memory rows and checks which object each id gives, what
 * records it carries and when it is built. SetUp empties the registry and adds rows but does not
 * hand them over; a test adds its own rows, calls Block::FillRegistry(tables) and then reads
 * objects through Block::Create. The tests share this registry, so it is cleared before and after
 * each one. Rows may also come after the fill: an id not yet created picks them up, while an id
 * already built keeps its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/log/Log.h"
#include "game/blocks/Block.h"
#include "game/blocks/Block_Air.h"
#include "game/blocks/Block_Bed.h"
#include "game/blocks/Block_BedUp.h"
#include "game/blocks/Block_Box.h"
#include "game/blocks/Block_CandyCane_Green.h"
#include "game/blocks/Block_CandyCane_Red.h"
#include "game/blocks/Block_Candy_A.h"
#include "game/blocks/Block_Candy_B.h"
#include "game/blocks/Block_Candy_C.h"
#include "game/blocks/Block_Candy_D.h"
#include "game/blocks/Block_Candy_E.h"
#include "game/blocks/Block_ChristmasTree_A.h"
#include "game/blocks/Block_ChristmasTree_B.h"
#include "game/blocks/Block_ChristmasTree_C.h"
#include "game/blocks/Block_ChristmasTree_Leaves.h"
#include "game/blocks/Block_CraftTable.h"
#include "game/blocks/Block_Door.h"
#include "game/blocks/Block_DoorUp.h"
#include "game/blocks/Block_GiftBox_Green.h"
#include "game/blocks/Block_GiftBox_Red.h"
#include "game/blocks/Block_GingerbreadMan.h"
#include "game/blocks/Block_Glass.h"
#include "game/blocks/Block_LeavesOak.h"
#include "game/blocks/Block_Smelter.h"
#include "game/blocks/Block_Torch.h"
#include "game/blocks/Block_Water.h"
#include "game/blocks/CubeBlock.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/blocks/PlaneBlock.h"
#include "game/blocks/VoxelBlock.h"

namespace Qub {
namespace {

// typeid on the dereferenced pointer gives the object's dynamic class, so a subclass does not
// compare equal to its base; std::type_index makes the result storable in the case tables.
std::type_index TypeOf(uint32_t id) { return std::type_index(typeid(*Block::Create(id))); }

class BlockRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    tables.AddBlock(255, "Air");
    tables.AddItem(255, "Air");
    tables.AddBlock(5, "Coal", 1);
    // Item row names a class although the block row does not: the item row wins.
    tables.AddBlock(60, "Stone", 1);
    tables.AddItem(60, "Torch");
    // Item row names no class: the block row's class is used.
    tables.AddBlock(61, "Glass");
    tables.AddItem(61, "Pickaxe");
    tables.AddBlock(150, "Weeds", 0, 0, true);
    // A class of its own beats the plant flag.
    tables.AddBlock(151, "Water", 0, 0, true);
    // Class names match exactly: other letter case or the full class name are no class.
    tables.AddBlock(62, "glass");
    tables.AddBlock(63, "Block_Glass");
    // Base classes are never found by name.
    tables.AddBlock(64, "ObjectBlock", 0, 0, true);
    tables.AddItem(300, "Pickaxe");
    // An item above 255 whose type names a block class gets that class.
    tables.AddItem(400, "Bed");
    // An item row alone below 256 without a class: no block row, so a voxel model.
    tables.AddItem(70, "Food");
  }
  // Runs while tables is still alive, since the fixture's members are destroyed only after
  // TearDown; no entry built from these rows reaches the next test.
  void TearDown() override { Block::ClearRegistry(); }

  MemoryBlockTables tables;
};

// A class named by the item row, or else by the block row, comes first. Failing that, a block row
// gives PlaneBlock with the plant flag and CubeBlock without it, and an id with no block row is a
// VoxelBlock. So 151 is Block_Water despite its flag, and 200, which has no row at all, is a
// VoxelBlock. 1999 is the last id the registry holds.
TEST_F(BlockRegistryTest, CreateFollowsTheThreeRules) {
  Block::FillRegistry(tables);
  const struct {
    uint32_t id;
    std::type_index type;
  } cases[] = {
      {255, typeid(Block_Air)},   {5, typeid(CubeBlock)},    {60, typeid(Block_Torch)},
      {61, typeid(Block_Glass)},  {150, typeid(PlaneBlock)}, {151, typeid(Block_Water)},
      {62, typeid(CubeBlock)},    {63, typeid(CubeBlock)},   {64, typeid(PlaneBlock)},
      {300, typeid(VoxelBlock)},  {400, typeid(Block_Bed)},  {70, typeid(VoxelBlock)},
      {200, typeid(VoxelBlock)},  {1999, typeid(VoxelBlock)},
  };
  for (const auto& c : cases) EXPECT_EQ(TypeOf(c.id), c.type) << "id " << c.id;
}

TEST_F(BlockRegistryTest, RecordsAreLinkedByIdAndBlockRowsOnlyBelow256) {
  tables.AddBlock(44, "Dirt");
  // Item 344 shares the type name "Dirt" with block 44, so a link made by name instead of id would
  // give it a block record.
  tables.AddItem(300 + 44, "Dirt");
  Block::FillRegistry(tables);
  const Block* coal = Block::Create(5);
  EXPECT_EQ(coal->ID, 5u);
  ASSERT_NE(coal->block, nullptr);
  EXPECT_EQ(coal->block->BlockType, "Coal");
  EXPECT_EQ(coal->item, nullptr);
  // 344 converted to uint8 would be 88; a block row is never looked up at or above 256.
  tables.AddBlock(88, "Stone");
  const Block* item = Block::Create(344);
  EXPECT_EQ(item->block, nullptr);
  ASSERT_NE(item->item, nullptr);
  EXPECT_EQ(item->item->ID, 344u);
  const Block* bare = Block::Create(201);
  EXPECT_EQ(bare->block, nullptr);
  EXPECT_EQ(bare->item, nullptr);
}

TEST_F(BlockRegistryTest, CreateReturnsTheSharedObject) {
  Block::FillRegistry(tables);
  // Pointers are compared, not contents: callers share one object per id, so a change made through
  // one pointer is seen through the others.
  EXPECT_EQ(Block::Create(5), Block::Create(5));
  EXPECT_EQ(Block::Create(300), Block::Create(300));
  EXPECT_NE(Block::Create(5), Block::Create(150));
}

TEST_F(BlockRegistryTest, EntriesAreNeverRebuiltWhenTablesChange) {
  Block::FillRegistry(tables);
  Block* before = Block::Create(5);
  // Row 5 now names a class, and an entry built from it would be a Block_Glass; the one from the
  // fill must stay a CubeBlock at the same address.
  tables.AddBlock(5, "Glass");
  EXPECT_EQ(Block::Create(5), before);
  EXPECT_EQ(TypeOf(5), std::type_index(typeid(CubeBlock)));
}

TEST_F(BlockRegistryTest, EveryClassIsFoundByItsName) {
  const struct {
    const char* name;
    std::type_index type;
  } classes[] = {
      {"Air", typeid(Block_Air)},
      {"Glass", typeid(Block_Glass)},
      {"LeavesOak", typeid(Block_LeavesOak)},
      {"Torch", typeid(Block_Torch)},
      {"Water", typeid(Block_Water)},
      {"CraftTable", typeid(Block_CraftTable)},
      {"Box", typeid(Block_Box)},
      {"Bed", typeid(Block_Bed)},
      {"BedUp", typeid(Block_BedUp)},
      {"Smelter", typeid(Block_Smelter)},
      {"Door", typeid(Block_Door)},
      {"DoorUp", typeid(Block_DoorUp)},
      {"ChristmasTree_Leaves", typeid(Block_ChristmasTree_Leaves)},
      {"ChristmasTree_A", typeid(Block_ChristmasTree_A)},
      {"ChristmasTree_B", typeid(Block_ChristmasTree_B)},
      {"ChristmasTree_C", typeid(Block_ChristmasTree_C)},
      {"Candy_A", typeid(Block_Candy_A)},
      {"Candy_B", typeid(Block_Candy_B)},
      {"Candy_C", typeid(Block_Candy_C)},
      {"Candy_D", typeid(Block_Candy_D)},
      {"Candy_E", typeid(Block_Candy_E)},
      {"CandyCane_Green", typeid(Block_CandyCane_Green)},
      {"CandyCane_Red", typeid(Block_CandyCane_Red)},
      {"GiftBox_Green", typeid(Block_GiftBox_Green)},
      {"GiftBox_Red", typeid(Block_GiftBox_Red)},
      {"GingerbreadMan", typeid(Block_GingerbreadMan)},
  };
  // Ids 500 to 525 lie above the fixture's own rows and above 255, so the item row alone supplies
  // the class name.
  uint32_t id = 500;
  for (const auto& c : classes) tables.AddItem(id++, c.name);
  Block::FillRegistry(tables);
  id = 500;
  for (const auto& c : classes) {
    EXPECT_EQ(TypeOf(id), c.type) << c.name;
    EXPECT_EQ(Block::Create(id)->ID, id) << c.name;
    ++id;
  }
}

TEST_F(BlockRegistryTest, TransparencyAndRarityByClass) {
  const struct {
    const char* name;
    bool transparent;
  } classes[] = {{"Air", true},      {"Coal", false},      {"CraftTable", false},
                 {"LeavesOak", true}, {"Glass", true},     {"ChristmasTree_Leaves", true},
                 {"Water", true},    {"Torch", true},      {"DoorUp", true},
                 {"Candy_C", true}};
  // Ids 80 to 89 are free in the fixture and fit the uint8_t block id. Coal names no class, so it
  // stands for the plain opaque cube.
  uint32_t id = 80;
  for (const auto& c : classes) tables.AddBlock(static_cast<uint8_t>(id++), c.name);
  tables.AddItem(600, "Sword");
  Block::FillRegistry(tables);
  id = 80;
  for (const auto& c : classes) EXPECT_EQ(Block::Create(id++)->IsTransparent(), c.transparent) << c.name;
  EXPECT_TRUE(Block::Create(150)->IsTransparent());
  EXPECT_TRUE(Block::Create(600)->IsTransparent());

  const struct {
    const char* name;
    int32_t rarity;
  } rarities[] = {{"Candy_A", 0},         {"Candy_D", 0},         {"CandyCane_Green", 0},
                  {"ChristmasTree_A", 0}, {"GiftBox_Green", 0},   {"GingerbreadMan", 0},
                  {"Candy_B", 1},         {"Candy_E", 1},         {"CandyCane_Red", 1},
                  {"ChristmasTree_B", 1}, {"GiftBox_Red", 1},     {"Candy_C", 2},
                  {"ChristmasTree_C", 2}};
  id = 700;
  // These rows come after FillRegistry, so the lookups below also need an id's object to be built
  // from the tables at its first Create.
  for (const auto& r : rarities) tables.AddItem(id++, r.name);
  id = 700;
  for (const auto& r : rarities) {
    const auto* christmas = dynamic_cast<const ChristmasBase*>(Block::Create(id++));
    ASSERT_NE(christmas, nullptr) << r.name;
    EXPECT_EQ(christmas->RarityIndex, r.rarity) << r.name;
  }
}

TEST_F(BlockRegistryTest, ThePlantFlagIsTheClassTestForEveryId) {
  Block::FillRegistry(tables);
  // A plant installed over a cube id, and a cube over a plant id.
  Block::Install(std::make_unique<PlaneBlock>(5));
  // Install takes ownership and swaps the entry for the id given to the constructor, so 150 stops
  // being a plant although its row keeps the flag.
  Block::Install(std::make_unique<CubeBlock>(150));
  int plants = 0;
  for (uint32_t id = 0; id < Block::RegistrySize; ++id) {
    const Block* block = Block::Create(id);
    const bool isPlaneBlock = dynamic_cast<const PlaneBlock*>(block) != nullptr;
    // isPlant has to follow the class, not the row: 151 is flagged in its row, yet it is a
    // Block_Water and must report false.
    EXPECT_EQ(block->isPlant, isPlaneBlock) << "id " << id;
    plants += isPlaneBlock ? 1 : 0;
  }
  // Ids 5 and 64 (a base class name with the plant flag); not 150 any more, nor Water's 151.
  EXPECT_EQ(plants, 2);
}

TEST_F(BlockRegistryTest, AirBehavesAsNothing) {
  Block::FillRegistry(tables);
  Block* air = Block::Create(Block::Air);
  Block::ChunkSet chunks;
  // The list starts with an entry so that the last check shows OnDrop emptying it rather than
  // leaving it alone.
  std::vector<uint32_t> items = {3};
  EXPECT_EQ(air->OnRemove({1, 2, 3}, true), 0);
  EXPECT_FALSE(air->OnModify({1, 2, 3}, chunks).has_value());
  EXPECT_FALSE(air->OnMutual({1, 2, 3}, false));
  EXPECT_FALSE(air->OnPlaced({1, 2, 3}, {0, 0, 1}, {0, 1, 0}));
  EXPECT_FALSE(air->OnDrop(items));
  EXPECT_TRUE(items.empty());
}

// SetUp's rows exist but were not passed to FillRegistry, so id 5 finds no record and gets neither
// the cube class nor a link.
TEST_F(BlockRegistryTest, WithoutTablesEveryIdIsABareVoxelBlock) {
  EXPECT_EQ(TypeOf(5), std::type_index(typeid(VoxelBlock)));
  EXPECT_EQ(Block::Create(5)->block, nullptr);
  EXPECT_EQ(Block::Create(5)->item, nullptr);
}

TEST_F(BlockRegistryTest, AnIdOutsideTheRegistryIsLoggedAndGivesAir) {
  Block::FillRegistry(tables);
  Engine::LogCapture capture;
  EXPECT_EQ(Block::Create(2000), Block::Create(Block::Air));
  EXPECT_EQ(capture.Count("id 2000 is outside the registry"), 1);
}

TEST_F(BlockRegistryTest, FirstUseOfAnUnknownIdFromWorkersHandsOutOneObject) {
  Block::FillRegistry(tables);
  constexpr int kThreads = 8;
  constexpr uint32_t kFirst = 1000, kCount = 64;
  // Each worker writes only its own row, and the rows are sized beforehand, so the results need no
  // lock; what the workers contend for is the registry.
  std::vector<std::vector<Block*>> seen(kThreads, std::vector<Block*>(kCount));
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (uint32_t i = 0; i < kCount; ++i) seen[t][i] = Block::Create(kFirst + i);
    });
  }
  for (auto& worker : workers) worker.join();
  for (uint32_t i = 0; i < kCount; ++i) {
    // The joins come first, so the rows are complete here. One differing pointer would mean that
    // two workers were handed separate objects for the same id.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t][i], Block::Create(kFirst + i));
    EXPECT_EQ(Block::Create(kFirst + i)->ID, kFirst + i);
  }
}

}  // namespace
}  // namespace Qub
