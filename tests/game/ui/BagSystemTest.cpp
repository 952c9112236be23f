/*
 * Checks the bag model against a small in-memory item table: adding, costing, moving, splitting
 * and gathering stacks, mending a saved bag and wearing down equipment. The fixture fills the
 * table, registers blocks from it, makes a tagged player with a PropertyComponent and only then
 * initializes the BagSystem. The tests put stacks straight into the public arrays inUse, inBag and
 * inEquip, call the system and read the arrays back. Moves go through SlotArea, which hands out
 * one of those arrays by reference, so the system and the test see the same slots.
 */
#include "game/ui/BagSystem.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/core/WorldSaveInfo.h"
#include "game/core/SaveDataManager.h"
#include "game/data/ToolItemData.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/IBlockArea.h"

namespace Qub {
namespace {

// kUnknown gets no row in the table, so it plays the id that must be refused on adding and dropped
// on loading.
constexpr std::uint32_t kDirt = 2, kSword = 300, kHelmet = 310, kUnknown = 999;

// One of the bag's arrays as a slot area.
class SlotArea : public IBlockArea {
public:
  SlotArea(BagItemData::Slots& shown, std::string areaName) : slots(shown), name(std::move(areaName)) {}
  bool Active() const override { return true; }
  BagItemData::Slots& Reference() override { return slots; }
  bool CanInput(int index) const override { return index != refused; }
  void Rebuild() override { ++rebuilds; }
  std::string ToString() const override { return name; }

  // Refers to the bag's own array, so the bag must outlive the area and a move shows at once in
  // inUse, inBag or inEquip.
  BagItemData::Slots& slots;
  std::string name;
  // -1 equals no slot index, so every slot takes input until a test names one to refuse.
  int refused = -1;
  int rebuilds = 0;
};

class BagSystemTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    tables.AddItem(MakeItem(kDirt, 64, 0));
    tables.AddItem(MakeItem(kSword, 1, 30));
    Block::ItemConfig helmet = MakeItem(kHelmet, 1, 5);
    // The bag counts this value as armour while the helmet is worn: the saved-bag test reads 3
    // from arm.
    helmet.AtkAddition = 3;
    tables.AddItem(helmet);
    // The registry is shared by the whole process, so it is emptied before it is filled from this
    // table, and emptied again in TearDown.
    Block::ClearRegistry();
    Block::FillRegistry(tables);
    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    Engine::GameObject* player = scene.CreateGameObject("Player");
    // The player is tagged and has its PropertyComponent before the bag initializes, because the
    // equipment tests expect the bag to change this component's armour and to answer its hits.
    player->SetTag(std::string(Tags::Player));
    property = player->AddComponent<PropertyComponent>();
    bag = scene.CreateGameObject("BagSystem")->AddComponent<BagSystem>();
    bag->Initialize();
  }
  void TearDown() override {
    Block::ClearRegistry();
    GameTest::TearDown();
  }

  static Block::ItemConfig MakeItem(std::uint32_t id, int cap, int durable) {
    Block::ItemConfig row;
    row.ID = id;
    row.MaxStoreCount = cap;
    row.Durable = durable;
    return row;
  }
  // An empty slot reads as 0, just like a stack with count 0, so tests that need a truly empty
  // slot compare it with nullptr.
  static int Count(const BagItemData::Slots& slots, int index) { return slots[index] ? slots[index]->count : 0; }

  MemoryBlockTables tables;
  PropertyComponent* property = nullptr;
  BagSystem* bag = nullptr;
};

TEST_F(BagSystemTest, AddingTopsUpPartialStacksHotbarFirstThenTakesAnEmptySlot) {
  bag->inUse[2] = std::make_shared<BagItemData>(kDirt, 60);
  bag->inBag[0] = std::make_shared<BagItemData>(kDirt, 30);
  // The hotbar stack takes 4 of the 10 to reach its cap of 64, and the remaining 6 raise the bag
  // stack from 30 to 36.
  EXPECT_TRUE(bag->TryAddItem(kDirt, 10));
  EXPECT_EQ(Count(bag->inUse, 2), 64);
  EXPECT_EQ(Count(bag->inBag, 0), 36);

  // A new stack is not split at the cap.
  bag->inUse[2].reset();
  bag->inBag[0].reset();
  EXPECT_TRUE(bag->TryAddItem(kDirt, 100));
  EXPECT_EQ(Count(bag->inUse, 0), 100);

  // Tools do not stack and carry the table's durability.
  EXPECT_TRUE(bag->TryAddItem(kSword, 1));
  EXPECT_TRUE(bag->TryAddItem(kSword, 1));
  // Slot 0 holds the 100 dirt, so the two swords land in slots 1 and 2. The cast also proves they
  // were made as ToolItemData, the type that carries wear.
  for (int slot : {1, 2}) {
    const auto* tool = dynamic_cast<const ToolItemData*>(bag->inUse[slot].get());
    ASSERT_NE(tool, nullptr) << slot;
    EXPECT_EQ(tool->durable, 30);
  }
}

TEST_F(BagSystemTest, AnAddThatDoesNotFitWhollyChangesNothing) {
  // Swords have a cap of 1, so every filled slot is full and the only room left is for 4 dirt in
  // bag slot 5.
  for (auto& slot : bag->inUse) slot = std::make_shared<BagItemData>(kSword, 1);
  for (auto& slot : bag->inBag) slot = std::make_shared<BagItemData>(kSword, 1);
  bag->inBag[5] = std::make_shared<BagItemData>(kDirt, 60);
  EXPECT_FALSE(bag->TryAddItem(kDirt, 10));
  EXPECT_EQ(Count(bag->inBag, 5), 60) << "a refused add keeps nothing topped up";
  EXPECT_TRUE(bag->TryAddItem(kDirt, 4));
  EXPECT_EQ(Count(bag->inBag, 5), 64);
  EXPECT_FALSE(bag->TryAddItem(kUnknown, 1));
  for (const int none : {0, -3}) {
    // Lowering the count to 10 leaves plenty of room, so the refusal can only come from the amount
    // being zero or negative.
    bag->inBag[5]->count = 10;
    EXPECT_FALSE(bag->TryAddItem(kDirt, none)) << none;
    EXPECT_EQ(Count(bag->inBag, 5), 10) << none;
  }

  // Three tools need three empty slots, one each with its own wear.
  bag->inUse[3].reset();
  bag->inUse[6].reset();
  // Two slots are free for three swords, so the add is refused and neither slot is filled. Freeing
  // a third lets the same add through.
  EXPECT_FALSE(bag->TryAddItem(kSword, 3));
  EXPECT_EQ(bag->inUse[3], nullptr);
  bag->inBag[9].reset();
  EXPECT_TRUE(bag->TryAddItem(kSword, 3));
  for (const auto* slot : {&bag->inUse[3], &bag->inUse[6], &bag->inBag[9]}) {
    const auto* tool = dynamic_cast<const ToolItemData*>(slot->get());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->count, 1);
  }
  // Separate objects are needed here: a shared one would make both tools wear together.
  EXPECT_NE(bag->inUse[3], bag->inUse[6]);

  // A dropped stack object keeps its kind and wear when it takes a slot.
  bag->inBag[7].reset();
  // The wear of 3 differs from the table's 30, and comparing pointers shows that the object itself
  // was stored, not a new one built from its id.
  auto worn = std::make_shared<ToolItemData>(kSword, 1, 3);
  EXPECT_TRUE(bag->TryAddItem(worn));
  EXPECT_EQ(bag->inBag[7], worn);
}

TEST_F(BagSystemTest, CostTakesItemsOutAndEmptiesTheSlotAtZero) {
  bag->inUse[0] = std::make_shared<BagItemData>(kDirt, 5);
  bag->CostInUse(0, 4);
  EXPECT_EQ(Count(bag->inUse, 0), 1);
  bag->CostInUse(0, 1);
  EXPECT_EQ(bag->inUse[0], nullptr);
  bag->CostInUse(0, 1);  // an empty slot stays empty
  EXPECT_EQ(bag->inUse[0], nullptr);
}

TEST_F(BagSystemTest, MovingMergesTheSameItemAndSwapsOthers) {
  SlotArea hotbar(bag->inUse, "hotbar"), main(bag->inBag, "bag");
  bag->inUse[0] = std::make_shared<BagItemData>(kDirt, 40);
  bag->inBag[3] = std::make_shared<BagItemData>(kDirt, 30);
  // The target has room for 34 of the 40, so it ends at 64 and 6 stay behind.
  bag->UpdateItemData(hotbar, 0, main, 3);
  EXPECT_EQ(Count(bag->inBag, 3), 64);
  EXPECT_EQ(Count(bag->inUse, 0), 6);
  EXPECT_EQ(hotbar.rebuilds, 1);

  const auto sword = std::make_shared<BagItemData>(kSword, 1);
  bag->inBag[4] = sword;
  // Different items trade places: the sword goes to the hotbar and the 6 dirt left over go to bag
  // slot 4.
  bag->UpdateItemData(hotbar, 0, main, 4);
  EXPECT_EQ(bag->inUse[0], sword);
  EXPECT_EQ(Count(bag->inBag, 4), 6);

  // A refusing slot, or the same slot, changes nothing.
  main.refused = 5;
  bag->UpdateItemData(hotbar, 0, main, 5);
  EXPECT_EQ(bag->inUse[0], sword);
  bag->UpdateItemData(hotbar, 0, hotbar, 0);
  EXPECT_EQ(bag->inUse[0], sword);
}

TEST_F(BagSystemTest, SplittingMakesAFreshStackOrMovesTheWholeOne) {
  SlotArea hotbar(bag->inUse, "hotbar"), main(bag->inBag, "bag");
  const auto stack = std::make_shared<BagItemData>(kDirt, 20);
  bag->inUse[0] = stack;
  // The last argument is the amount to move. Taking 5 of 20 leaves 15 in the old object, and the 5
  // need an object of their own, or both slots would share one count.
  bag->UpdateItemData(hotbar, 0, main, 0, 5);
  EXPECT_EQ(Count(bag->inUse, 0), 15);
  EXPECT_EQ(Count(bag->inBag, 0), 5);
  EXPECT_NE(bag->inBag[0], stack);

  // All 15 that remain are asked for, so no new stack is made: the old object changes slots and
  // its source becomes null.
  bag->UpdateItemData(hotbar, 0, main, 1, 15);
  EXPECT_EQ(bag->inBag[1], stack) << "the whole stack moves as it is";
  EXPECT_EQ(bag->inUse[0], nullptr);

  // Onto a nearly full stack only what fits goes over.
  bag->inBag[2] = std::make_shared<BagItemData>(kDirt, 62);
  bag->inBag[3] = std::make_shared<BagItemData>(kDirt, 10);
  // The target at 62 takes only 2 of the 5 asked for, and the source keeps 10 - 2 = 8.
  bag->UpdateItemData(main, 3, main, 2, 5);
  EXPECT_EQ(Count(bag->inBag, 2), 64);
  EXPECT_EQ(Count(bag->inBag, 3), 8);
}

TEST_F(BagSystemTest, GatheringCollectsTheKindUpToTheCap) {
  SlotArea hotbar(bag->inUse, "hotbar"), main(bag->inBag, "bag");
  bag->inUse[0] = std::make_shared<BagItemData>(kDirt, 10);
  bag->inUse[4] = std::make_shared<BagItemData>(kDirt, 20);
  bag->inBag[0] = std::make_shared<BagItemData>(kSword, 1);
  bag->inBag[1] = std::make_shared<BagItemData>(kDirt, 40);
  const std::vector<IBlockArea*> areas{&hotbar, &main};
  // The 10 in hand take all 20 from hotbar slot 4, then 34 of the 40 in the bag to reach 64. That
  // leaves 6 there, and the sword is not touched.
  bag->UpdateItemData(hotbar, 0, areas);
  EXPECT_EQ(Count(bag->inUse, 0), 64);
  EXPECT_EQ(bag->inUse[4], nullptr);
  EXPECT_EQ(Count(bag->inBag, 1), 6);
  EXPECT_EQ(Count(bag->inBag, 0), 1);

  // A slot that takes no input (a catalogue entry, a crafting result) gives nothing.
  bag->inUse[0]->count = 10;
  main.refused = 1;
  bag->UpdateItemData(hotbar, 0, areas);
  EXPECT_EQ(Count(bag->inUse, 0), 10);
  EXPECT_EQ(Count(bag->inBag, 1), 6);
}

TEST_F(BagSystemTest, ASavedBagComesBackWholeWhateverItsListsHold) {
  WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / "Bag";
  auto* save = Engine::SceneManager::GetActiveScene().CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
  save->Initialize();
  // This is the save manager's own record, not a copy: the next Initialize reads the lists set
  // here and leaves the mended ones in it.
  PlayerData& record = *save->LoadPlayerData();
  // An old record: a hotbar of 11 with placeholders, an unknown id and a sword saved without
  // its wear; a short bag; one piece of equipment.
  const auto extraDirt = std::make_shared<BagItemData>(kDirt, 7);
  // Entries 9 and 10 lie beyond the nine hotbar slots, so they must be added again elsewhere
  // instead of being cut off.
  record.uses = BagItemData::Slots{std::make_shared<BagItemData>(kDirt, 5), std::make_shared<BagItemData>(255, 3),
                                   std::make_shared<BagItemData>(kDirt, 0), std::make_shared<BagItemData>(kUnknown, 2),
                                   std::make_shared<BagItemData>(kSword, 1), nullptr, nullptr, nullptr, nullptr,
                                   extraDirt, std::make_shared<ToolItemData>(kSword, 1, 4)};
  record.bags = BagItemData::Slots(3);
  record.equips = BagItemData::Slots{std::make_shared<ToolItemData>(kHelmet, 1, 5)};
  bag->Initialize();

  EXPECT_EQ(bag->inUse.size(), 9u);
  EXPECT_EQ(bag->inBag.size(), 28u);
  EXPECT_EQ(bag->inEquip.size(), 4u);
  // The 5 dirt in slot 0 take in the 7 from entry 9.
  EXPECT_EQ(Count(bag->inUse, 0), 12) << "the extra dirt joined the stack";
  const auto* restored = dynamic_cast<const ToolItemData*>(bag->inUse[4].get());
  ASSERT_NE(restored, nullptr) << "a tool comes back as a tool";
  // This sword was saved as a plain BagItemData without wear, so it gets the table's full 30.
  EXPECT_EQ(restored->durable, 30);
  // Slots 1 to 3 were emptied by the mending, so slot 1 is the first free one. The sword from
  // entry 10 keeps its saved wear of 4.
  const auto* extraSword = dynamic_cast<const ToolItemData*>(bag->inUse[1].get());
  ASSERT_NE(extraSword, nullptr) << "the extra sword took the first free slot";
  EXPECT_EQ(extraSword->durable, 4);
  for (int slot : {2, 3}) EXPECT_EQ(bag->inUse[slot], nullptr) << "placeholders and unknown ids are empty";
  EXPECT_EQ(property->arm.Value(), 3) << "the worn helmet's armour is on";
  ASSERT_TRUE(record.uses);
  EXPECT_EQ(record.uses->size(), 9u) << "the record holds the mended lists";

  // Taking the helmet off takes its armour off.
  SlotArea equipment(bag->inEquip, "equipment"), main(bag->inBag, "bag");
  bag->UpdateItemData(equipment, 0, main, 0);
  EXPECT_EQ(property->arm.Value(), 0);
}

TEST_F(BagSystemTest, EveryFourthHitWearsTheWornEquipmentFromTheFirst) {
  bag->inEquip[0] = std::make_shared<ToolItemData>(kHelmet, 1, 5);
  bag->inEquip[3] = std::make_shared<ToolItemData>(kHelmet, 1, 1);
  // Casting to a reference throws if the item is not a tool, so a wrong kind cannot pass
  // unnoticed.
  const auto durable = [&](int slot) { return dynamic_cast<ToolItemData&>(*bag->inEquip[slot]).durable; };
  property->ApplyArm(0);
  property->ApplyHealth(-1);
  EXPECT_EQ(durable(0), 4);
  EXPECT_EQ(durable(3), 0);
  // Hits 2 to 4 wear nothing. The fifth does, so wear falls on hits 1, 5, 9 and so on.
  for (int hit = 2; hit <= 4; ++hit) property->ApplyHealth(-1);
  EXPECT_EQ(durable(0), 4);
  property->ApplyHealth(-1);
  EXPECT_EQ(durable(0), 3);
  // Durability may fall below zero here, from 1 to 0 to -1, and the slot still holds the item.
  EXPECT_EQ(durable(3), -1) << "worn out, still worn";
}

}  // namespace
}  // namespace Qub
