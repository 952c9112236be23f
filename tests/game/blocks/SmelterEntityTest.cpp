/*
 * Steps a smelter by hand and checks how its three slots, its burning fuel and its smelting
 * progress act on each other. Fuel is lit only when the raw item can be smelted and the product
 * slot can take the result; finished products land in that slot and in the world's saved blocks.
 * Tests fill the slots directly, advance time with Burn, then read the live slots or the stored
 * ones.
 */
#include "game/blocks/SmelterEntity.h"

#include "engine/core/Time.h"
#include "game/ui/BagModelFixture.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

using namespace Testing;

// Grass smelts to dirt in 5 s; a door burns for 10 s.
class SmelterEntityTest : public BagModelTest {
protected:
  void SetUp() override {
    BagModelTest::SetUp();
    // Saves a record for the cell's chunk before Init, so the chunk that holds the slots is
    // already there.
    SaveDataManager::Instance()->SaveChunkSaveData(ChunkSaveDate(WorldCell::ChunkOf(kCell)));
    smelter = Engine::SceneManager::GetActiveScene().CreateGameObject("Smelter")->AddComponent<SmelterEntity>();
    smelter->Init(kCell);
  }

  // Replaces whatever the slot held and does not ask AcceptsRaw or AcceptsFuel, so a test can also
  // place items that those refuse.
  void Put(int slot, std::uint32_t id, int count) {
    smelter->Slots()[static_cast<std::size_t>(slot)] = BagSystem::NewStack(id, count);
  }
  // Runs seconds of physics steps on the entity directly.
  void Burn(float seconds) {
    // Adding 0.5 rounds to the nearest step; the cast alone would turn a quotient of 254.99 into
    // 254.
    const int steps = static_cast<int>(seconds / Engine::Time::kDefaultFixedDeltaTime + 0.5f);
    for (int i = 0; i < steps; ++i) smelter->Burn(Engine::Time::kDefaultFixedDeltaTime);
  }
  static int Count(const BagItemData::Slots& slots, int slot) {
    const auto& stack = slots[static_cast<std::size_t>(slot)];
    return stack ? stack->count : 0;
  }
  // The slots as the world's block storage holds them now.
  BagItemData::Slots Stored() const {
    // Reads the save data afresh on each call, so it shows what was stored and not the entity's
    // live slots.
    return SaveDataManager::Instance()->ReadBlock(WorldCell::ChunkOf(kCell), kCell, SmelterEntity::Length);
  }

  static constexpr Engine::Int3 kCell{3, 70, -5};
  SmelterEntity* smelter = nullptr;
};

TEST_F(SmelterEntityTest, OneFuelOfTenSecondsSmeltsTwoItemsOfFiveAndStoresThem) {
  Put(SmelterEntity::Raw, Ids::kGrass, 2);
  Put(SmelterEntity::Fuel, Ids::kDoor, 1);
  // Two items of 5 s use up the door's 10 s exactly; the extra 0.2 s leaves room for rounding in
  // the summed steps.
  Burn(10.2f);
  const BagItemData::Slots& slots = smelter->Slots();
  EXPECT_EQ(Count(slots, SmelterEntity::Raw), 0);
  EXPECT_EQ(Count(slots, SmelterEntity::Fuel), 0);
  ASSERT_NE(slots[SmelterEntity::Product], nullptr);
  EXPECT_EQ(slots[SmelterEntity::Product]->id, Ids::kDirt);
  EXPECT_EQ(Count(slots, SmelterEntity::Product), 2);
  const BagItemData::Slots stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[SmelterEntity::Raw], nullptr) << "the used-up raw slot is stored empty";
  EXPECT_EQ(stored[SmelterEntity::Fuel], nullptr);
  ASSERT_NE(stored[SmelterEntity::Product], nullptr) << "products reach storage without a panel";
  EXPECT_EQ(stored[SmelterEntity::Product]->count, 2);
}

TEST_F(SmelterEntityTest, AProductSlotHoldingAnotherItemStopsItUntilEmptied) {
  Put(SmelterEntity::Raw, Ids::kGrass, 1);
  Put(SmelterEntity::Fuel, Ids::kDoor, 1);
  Put(SmelterEntity::Product, Ids::kLog, 1);
  // Longer than the 5 s grass needs, so an unblocked smelter would have finished by now.
  Burn(6);
  EXPECT_FALSE(smelter->IsBurning());
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Fuel), 1) << "no fuel is burnt for a blocked output";
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Raw), 1);
  smelter->Slots()[SmelterEntity::Product].reset();
  Burn(5.2f);
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Raw), 0);
  ASSERT_NE(smelter->Slots()[SmelterEntity::Product], nullptr);
  EXPECT_EQ(smelter->Slots()[SmelterEntity::Product]->id, Ids::kDirt);
}

TEST_F(SmelterEntityTest, ProgressFallsBackWhileNoFuelBurns) {
  Put(SmelterEntity::Raw, Ids::kCobble, 1);   // needs 10 s
  Put(SmelterEntity::Fuel, Ids::kStick, 1);  // burns for 5 s
  Burn(5.1f);
  EXPECT_FALSE(smelter->IsBurning());
  // CreatNeedTime holds the progress made, not the time left: one stick gives 5 of the 10 s.
  EXPECT_NEAR(smelter->CreatNeedTime(), 5, 0.1f);
  Burn(2);
  // Progress is lost as fast as it was gained: 5 - 2 = 3.
  EXPECT_NEAR(smelter->CreatNeedTime(), 3, 0.1f);
  // About 7 s are still missing. The first stick covers 5 of them and the second must be lit for
  // the rest, so both are gone after 8 s.
  Put(SmelterEntity::Fuel, Ids::kStick, 2);
  Burn(8);
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Product), 1);
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Fuel), 0);
}

TEST_F(SmelterEntityTest, OnlyBurningFuelAndSmeltableRawItemsAreAccepted) {
  struct Case {
    std::uint32_t id;
    bool raw, fuel;
  };
  // The log is in both groups, so neither check may rule out the other.
  for (const Case c : {Case{Ids::kGrass, true, false}, Case{Ids::kDirt, false, false}, Case{Ids::kDoor, false, true},
                       Case{Ids::kLog, true, true}, Case{Ids::kCobble, true, false}}) {
    const auto stack = BagSystem::NewStack(c.id, 1);
    EXPECT_EQ(SmelterEntity::AcceptsRaw(stack.get()), c.raw) << c.id;
    EXPECT_EQ(SmelterEntity::AcceptsFuel(stack.get()), c.fuel) << c.id;
  }
  EXPECT_TRUE(SmelterEntity::AcceptsFuel(nullptr)) << "a slot may always be emptied";
}

TEST_F(SmelterEntityTest, ARawItemWithoutARowNeverIgnites) {
  Put(SmelterEntity::Raw, Ids::kDirt, 3);
  Put(SmelterEntity::Fuel, Ids::kDoor, 2);
  // Dirt can't be smelted, so both doors must still be there after these steps.
  Burn(3);
  EXPECT_FALSE(smelter->IsBurning());
  EXPECT_EQ(Count(smelter->Slots(), SmelterEntity::Fuel), 2);
}

TEST_F(SmelterEntityTest, ItsSlotsComeBackFromStorageWithTheClocksAtZero) {
  Put(SmelterEntity::Raw, Ids::kGrass, 4);
  Put(SmelterEntity::Fuel, Ids::kDoor, 1);
  smelter->Store();
  auto* again = Engine::SceneManager::GetActiveScene().CreateGameObject("Again")->AddComponent<SmelterEntity>();
  // A second entity on the same cell gets its slots from storage, as it shares nothing else with
  // the first.
  again->Init(kCell);
  EXPECT_EQ(Count(again->Slots(), SmelterEntity::Raw), 4);
  EXPECT_EQ(again->LeftBurnTime(), 0);
  EXPECT_EQ(again->CreatNeedTime(), 0);
}

}  // namespace
}  // namespace Qub
