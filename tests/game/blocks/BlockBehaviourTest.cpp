// What blocks do when the hand digs, uses and places them in a real game scene: torches, beds,
// doors, water, plants, food and boxes, driven through the virtual mouse and keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/Block_Door.h"
#include "game/blocks/ChristmasBase.h"
#include "game/blocks/EffectSystem.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/player/HandOperation.h"
#include "game/player/HandSceneTest.h"
#include "game/player/PropertyComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkSystem.h"
#include "game/tables/Table_ChristmasBlock.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

// Id, LookAt and SecondsToBreak work relative to origin, whereas the cell lists given to Build
// hold world cells, hence the origin + in them. Mixing the two would test a different place in the
// world.
class BlockBehaviourTest : public Testing::HandSceneTest {
protected:
  static constexpr uint32_t kFood = 312;  // restores 4 hunger points

  // One turn of held Put: held until the hand takes its turn, released before the next.
  void PutOnce() {
    // A change of lastOperateTime is the sign that the hand has acted. Releasing at once prevents
    // a second placement. If no turn comes within the limit the helper simply goes on, so callers
    // must check the result themselves.
    const double before = player->lastOperateTime;
    Hold(kPut, true);
    RunUntil([&] { return player->lastOperateTime != before; }, 60);
    Hold(kPut, false);
    RunFrames(2);
  }
  // Looks along yaw down at the point `ahead` cells away at height y above the floor cells.
  void LookAt(float yaw, float ahead, float y) {
    // The pitch is the angle of a right triangle with the height difference as one side and the
    // distance as the other: a drop of 2 at a distance of 2 gives 45 degrees. Positive pitch looks
    // down.
    const float eye = Engine::Camera::main()->transform()->position().y;
    const float drop = eye - (kFloor + y);
    player->SetLook(yaw, glm::degrees(std::atan2(drop, ahead)));
    RunFrames(5);
  }
  // Waits until the chunk build has made the model object of the object block at relative.
  void Settle(Int3 relative) {
    const Int3 cell = origin + relative;
    // Models are made some frames after the block itself is written, so a test that needs the
    // model has to wait here before it aims or interacts.
    RunUntil([cell] { return QubWorld::Entity->GetModelObject(cell) != nullptr; }, 60 * 120);
    RunFrames(2);
  }
  // Counts of the dropped items by id.
  static std::map<uint32_t, int> DroppedCounts() {
    std::map<uint32_t, int> counts;
    // One drop can stand for several pieces and one id can lie in several drops, so the counts are
    // added up, not the objects.
    for (const BlockPickComponent* drop : EffectSystem::Instance()->Drops()) counts[drop->id] += drop->count;
    return counts;
  }
  // Reads the first slot, the one HoldInHand fills; an empty slot is null and counts as 0.
  int HotbarCount() const {
    const auto& stack = BagSystem::Instance()->inUse[0];
    return stack ? stack->count : 0;
  }
};

TEST_F(BlockBehaviourTest, ATorchLeansOnAWallStandsOnAFloorAndIsRefusedUnderACeiling) {
  HoldInHand(BagSystem::NewStack(Block::Torch, 3));
  // The starting view meets the wall at z 2, so the torch takes the free cell in front of it, at z
  // 1.
  PutOnce();
  EXPECT_EQ(Id({0, 2, 1}), Block::Torch);
  // The stored forward is the normal of the face the torch was put on: -z for this wall, +y for
  // the floor below.
  EXPECT_EQ(Block::GetForward(origin + Int3(0, 2, 1)), Vec3(0, 0, -1)) << "the wall's face";
  EXPECT_EQ(HotbarCount(), 2);

  LookAt(90, 2, 0.5f);  // the floor at +x
  PutOnce();
  EXPECT_EQ(Id({2, 1, 0}), Block::Torch);
  EXPECT_EQ(Block::GetForward(origin + Int3(2, 1, 0)), Vec3(0, 1, 0)) << "upright";
  EXPECT_EQ(HotbarCount(), 1);

  // Builds a ceiling at y 4. A torch under it would take the cell at y 3, which is checked to be
  // still air.
  Build(Box({-3, 4, -3}, {3, 4, 1}), Block::Stone);
  player->SetLook(0, -89);
  RunFrames(20);
  PutOnce();
  EXPECT_EQ(Id({0, 3, 0}), Block::Air) << "no torch hangs from a ceiling";
  // A refused placement must not use up an item either.
  EXPECT_EQ(HotbarCount(), 1);
}

TEST_F(BlockBehaviourTest, PlacementsThatTheBlocksRefuseWriteNothing) {
  ChunkSystem& chunks = *QubWorld::Entity;
  // These three are the unsuitable supports and neighbours that the cases below refer to.
  Build({origin + Int3(-2, 1, -2)}, Block::RedFlower);
  Build({origin + Int3(2, 1, -2)}, Block::Door);
  Build({origin + Int3(0, 0, -3)}, Block::Water);
  const struct {
    uint32_t id;
    Int3 cell;
    Vec3 normal;
    const char* why;
  } cases[] = {
      {Block::Bed, {1, 1, 1}, {0, 1, 0}, "a block at -x (the wall is at z 2, so use the floor by it)"},
      {Block::Bed, {2, 3, 0}, {0, 1, 0}, "over air"},
      {Block::Bed, {0, 1, -3}, {0, 1, 0}, "over water"},
      {Block::Bed, {-2, 2, -2}, {0, 1, 0}, "over a plant"},
      {Block::Door, {0, 1, -1}, {0, 1, 0}, "something above"},
      {Block::Door, {2, 3, 0}, {0, 1, 0}, "over air"},
      {Block::Door, {-2, 2, -2}, {0, 1, 0}, "over a plant"},
      {Block::Torch, {0, 1, -1}, {0, -1, 0}, "under a ceiling"},
      {Block::Torch, {-2, 1, -1}, {0, 0, -1}, "on a plant"},
      {Block::Torch, {2, 1, -1}, {0, 0, -1}, "on a door"},
      {Block::Box, {-2, 2, -2}, {0, 1, 0}, "over a plant"},
  };
  // Something above the door's cell, and a block at -x of the first bed's cell.
  Build({origin + Int3(0, 2, -1), origin + Int3(0, 1, 1)}, Block::Dirt);
  // The cells at -x and above are compared as well, because a bed also writes the first and a door
  // the second. A placement that fails halfway would leave its trace there.
  for (const auto& c : cases) {
    const Int3 cell = origin + c.cell;
    const uint32_t before = chunks.GetBlock(cell)->ID;
    const uint32_t side = chunks.GetBlock(cell + Int3(-1, 0, 0))->ID, above = chunks.GetBlock(cell + Int3(0, 1, 0))->ID;
    // Calls OnPlaced directly, without the hand, so cells the player could not aim at or reach can
    // be tried too.
    EXPECT_FALSE(Block::Create(c.id)->OnPlaced(cell, {0, 0, -1}, c.normal)) << c.id << ": " << c.why;
    EXPECT_EQ(chunks.GetBlock(cell)->ID, before) << c.id << ": " << c.why;
    EXPECT_EQ(chunks.GetBlock(cell + Int3(-1, 0, 0))->ID, side) << c.id << ": " << c.why;
    EXPECT_EQ(chunks.GetBlock(cell + Int3(0, 1, 0))->ID, above) << c.id << ": " << c.why;
  }
}

TEST_F(BlockBehaviourTest, ABedTakesItsCellAndTheOneAtMinusXAndUsingItSetsTheRevivePoint) {
  // Facing -x, so the bed's second half lies beyond the bed.
  HoldInHand(BagSystem::NewStack(Block::Bed, 2));
  // Blocks the cell for the second half while the bed's own cell stays free, so a refusal can come
  // only from the second half.
  Build({origin + Int3(-3, 1, 0)}, Block::Dirt);
  LookAt(-90, 2, 0.5f);  // the floor at (-2, 0, 0)
  PutOnce();
  EXPECT_EQ(Id({-2, 1, 0}), Block::Air) << "the cell at -x is taken";
  EXPECT_EQ(HotbarCount(), 2);

  // With the obstacle gone, the same aim and the same key press now place both halves.
  Build({origin + Int3(-3, 1, 0)}, Block::Air);
  LookAt(-90, 2, 0.5f);
  PutOnce();
  EXPECT_EQ(Id({-2, 1, 0}), Block::Bed);
  EXPECT_EQ(Id({-3, 1, 0}), Block::BedUp);
  EXPECT_EQ(HotbarCount(), 1);
  // The models of both halves must exist before the bed is aimed at and used.
  Settle({-2, 1, 0});
  Settle({-3, 1, 0});

  HoldInHand(nullptr);
  // The floor cells end at height 0.5, so the top of a full cell standing on them is at 1.5.
  LookAt(-90, 2, 1.5f);  // the bed's top
  PutOnce();
  EXPECT_EQ(SaveDataManager::Instance()->saveAllData.PlayerRevivePos, origin + Int3(-2, 1, 0)) << "also by day";
  EXPECT_EQ(Id({-2, 2, 0}), Block::Air);

  // By night the bed is slept in: a held block is not put on it.
  QubWorld::Environment->JumpTo(EnvironmentSystem::Phase::Night);
  RunFrames(5);
  // If the jump to night had not worked, the check below would prove nothing about sleeping.
  ASSERT_EQ(QubWorld::Environment->Weather, Weather::Neight);
  // By day a block in the hand could go on top of the bed; at night using the bed comes first and
  // the block stays in the hand.
  HoldInHand(BagSystem::NewStack(Block::Dirt, 1));
  PutOnce();
  EXPECT_EQ(Id({-2, 2, 0}), Block::Air);
  EXPECT_EQ(HotbarCount(), 1);
  HoldInHand(nullptr);

  // Breaking the second half takes the bed with it.
  LookAt(-90, 3, 1.5f);
  // An empty result means the block did not break, and the checks below would then fail for the
  // wrong reason.
  ASSERT_TRUE(SecondsToBreak({-3, 1, 0}).has_value());
  RunFrames(2);
  EXPECT_EQ(Id({-2, 1, 0}), Block::Air);
  EXPECT_EQ(DroppedCounts()[Block::Bed], 1) << "one bed comes back, not two";
}

TEST_F(BlockBehaviourTest, ADoorTogglesLetsThePlayerThroughOnlyWhenOpenAndGoesWhole) {
  // Opens a wide gap in the wall, so the door alone stands in the way.
  Build(Box({-3, 1, 2}, {3, 2, 2}), Block::Air);
  // Ground for the player to walk on behind the door.
  Build(Box({-3, 0, 5}, {3, 0, 7}), Block::Stone);
  HoldInHand(BagSystem::NewStack(Block::Door, 1));
  LookAt(0, 2, 0.5f);
  PutOnce();
  ASSERT_EQ(Id({0, 1, 2}), Block::Door);
  ASSERT_EQ(Id({0, 2, 2}), Block::DoorUp);
  EXPECT_EQ(Block::GetForward(origin + Int3(0, 1, 2)), Vec3(0, 0, -1)) << "it faces the player";
  Settle({0, 1, 2});
  const Int3 door = origin + Int3(0, 1, 2);
  EXPECT_FALSE(Block_Door::IsDoorOpen(door));

  // Walks forward for the given time, waits ten frames for the movement to end and returns how far
  // along z the player stands from origin.
  const auto walk = [&](float seconds) {
    Hold("<Keyboard>/w", true);
    RunFrames(static_cast<int>(seconds * 60));
    Hold("<Keyboard>/w", false);
    RunFrames(10);
    return player->transform()->position().z - static_cast<float>(origin.z);
  };
  player->SetLook(0, 0);
  // Cells are centred on whole coordinates, so the door's cell spans z 1.5 to 2.5. A shut door
  // keeps the player below 1.6; past 2.5 he is through.
  EXPECT_LT(walk(1.5f), 1.6f) << "the shut door stops the player";

  // With the hand empty, the next Put can only use the door. The level view meets its upper half,
  // which has to pass the use on to the lower one.
  HoldInHand(nullptr);
  PutOnce();  // the upper half is aimed at: it opens the door below
  EXPECT_TRUE(Block_Door::IsDoorOpen(door));
  EXPECT_EQ(Id({0, 1, 1}), Block::Air) << "nothing is placed";
  EXPECT_GT(walk(0.6f), 2.9f) << "through the open door";

  // Turns the player round behind the door, so the same Put closes it from the far side.
  player->SetLook(180, 0);
  RunFrames(5);
  PutOnce();
  EXPECT_FALSE(Block_Door::IsDoorOpen(door));
  // Staying beyond 2.7 means that the walk back did not get into the door's cell.
  EXPECT_GT(walk(1.0f), 2.7f) << "shut again, from the other side";

  ASSERT_TRUE(SecondsToBreak({0, 2, 2}).has_value()) << "the upper half";
  RunFrames(2);
  EXPECT_EQ(Id({0, 1, 2}), Block::Air) << "the lower half goes with it";
  // Both halves are gone but only one item may drop, or breaking doors would multiply them.
  EXPECT_EQ(DroppedCounts()[Block::Door], 1);
}

TEST_F(BlockBehaviourTest, WaterOnStoneSpreadsOneCellAFrameAndReplacesAFlowerThatDrops) {
  Build({origin + Int3(0, 1, -2)}, Block::RedFlower);
  // The source is at x -2, so the water reaches x -1, 0 and 1 in turn, with the flower at 0.
  QubWorld::Entity->ModifyAndUpdateBlock(origin + Int3(-2, 1, -2), Block::Water);
  // The cells 1, 2 and 3 along +x, the flower in the middle.
  std::vector<int> frameOf(3, -1);
  // Steps one frame at a time, because a longer step would hide the order. It stops at the third
  // cell or after 30 frames.
  for (int frame = 1; frame <= 30 && frameOf[2] < 0; ++frame) {
    RunFrames(1);
    for (int d = 0; d < 3; ++d)
      if (frameOf[d] < 0 && Id({-1 + d, 1, -2}) == Block::Water) frameOf[d] = frame;
  }
  // The frame of the first spread is left open; only the spacing is fixed, for example frames 2, 3
  // and 4. The flower must not slow the water down.
  ASSERT_GT(frameOf[0], 0);
  EXPECT_EQ(frameOf[1], frameOf[0] + 1);
  EXPECT_EQ(frameOf[2], frameOf[1] + 1);
  EXPECT_EQ(Id({-2, 2, -2}), Block::Air) << "water stays on the floor";
  EXPECT_EQ(DroppedCounts()[Block::RedFlower], 1);
}

TEST_F(BlockBehaviourTest, AFlowerWhoseGroundIsDugAwayDropsInTheNextStep) {
  // The flower stands on the block that the starting view aims at.
  Build({origin + kAimed + Int3(0, 1, 0)}, Block::RedFlower);
  HoldInHand(BagSystem::NewStack(kAxeGrade2, 1));
  ASSERT_TRUE(SecondsToBreak(kAimed).has_value());
  // A single frame is allowed, so the flower has to react to the change below it at once.
  RunFrames(1);
  EXPECT_EQ(Id(kAimed + Int3(0, 1, 0)), Block::Air);
  const auto dropped = DroppedCounts();
  EXPECT_EQ(dropped.count(Block::RedFlower), 1u);
  // The log is the dug block itself; it drops along with the flower, not instead of it.
  EXPECT_EQ(dropped.count(Block::Log_OAk), 1u);
}

TEST_F(BlockBehaviourTest, HoldingPutOnFoodForOneAndAHalfSecondsEatsOne) {
  PropertyComponent* property = player->GetComponent<PropertyComponent>();
  HoldInHand(BagSystem::NewStack(kFood, 2));
  // Leaves the button pressed on purpose, so that a caller can continue the same hold by running
  // more frames.
  const auto holdPut = [&](float seconds) {
    Hold(kPut, true);
    RunFrames(static_cast<int>(seconds * 60));
  };
  // 20 is a full stomach, so even 2 seconds, longer than a meal takes, must change nothing.
  property->hungry.SetValue(20);
  holdPut(2);
  Hold(kPut, false);
  RunFrames(2);
  EXPECT_EQ(HotbarCount(), 2) << "a full player does not eat";
  EXPECT_EQ(Id({0, 2, 1}), Block::Air) << "food is never placed";

  property->hungry.SetValue(10);
  // 72 frames fall short of the 1.5 seconds. The 36 frames that follow with the button still down
  // bring the hold to 1.8 seconds: one meal, 10 + 4 = 14, and not yet a second.
  holdPut(1.2f);
  EXPECT_EQ(property->hungry.Value(), 10);
  EXPECT_EQ(HotbarCount(), 2);
  RunFrames(static_cast<int>(0.6f * 60));
  EXPECT_EQ(property->hungry.Value(), 14);
  EXPECT_EQ(HotbarCount(), 1);

  // Letting go starts the next meal afresh.
  Hold(kPut, false);
  RunFrames(2);
  // Two holds of 1.2 seconds add up to 2.4. If the time carried over the release, the last food
  // would be eaten, yet one must remain.
  holdPut(1.2f);
  Hold(kPut, false);
  RunFrames(2);
  holdPut(1.2f);
  Hold(kPut, false);
  EXPECT_EQ(HotbarCount(), 1);
}

TEST_F(BlockBehaviourTest, ABoxKeepsItsContentsAcrossARestartAndDropsThemWhenBroken) {
  const Int3 box = origin + Int3(0, 2, 1);
  Build({box}, Block::Box);
  ChunkSystem& chunks = *QubWorld::Entity;
  const Int3 chunk = chunks.GetNearestChunkPos(box);
  BagItemData::Slots contents(6);
  // Slots 0 and 3 are filled with a gap between them, so the restart has to keep the positions and
  // not just the items.
  contents[0] = BagSystem::NewStack(Block::Dirt, 5);
  contents[3] = BagSystem::NewStack(kFood, 2);
  // The contents are filed under the chunk and the cell of the box, and both are needed again to
  // read them back.
  SaveDataManager::Instance()->SaveBlock(chunk, box, contents);
  // A torch on the wall beside it: its facing is kept with the world too.
  const Int3 torch = origin + Int3(1, 2, 1);
  ASSERT_TRUE(Block::Create(Block::Torch)->OnPlaced(torch, {0, 0, -1}, {0, 0, -1}));
  // Taken while the world is still loaded; the path is what leads the second load to the same
  // save.
  const auto file = SaveDataManager::Instance()->FilePath();

  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(2);
  // Must be set before the game scene loads, since the scene picks its world from it.
  WorldSaveInfo::file = file;
  Engine::SceneManager::LoadScene(GameScenes::kGame);
  // The entity is tested first because it can be null while the scene loads. The box's model comes
  // last and shows that its chunk has been built.
  RunUntil([&] {
    return QubWorld::Entity != nullptr && Initialization::InitCompleted() && QubWorld::Entity->GetModelObject(box) != nullptr;
  }, 60 * 60);
  // RunUntil can also end by running out of frames, so the condition is checked again here.
  ASSERT_NE(QubWorld::Entity->GetModelObject(box), nullptr);
  // The earlier player went away with the old scene; the fixture's helpers need the new one.
  player = Engine::GameObject::FindWithTag("Player")->GetComponent<InputComponent>();
  const auto kept = SaveDataManager::Instance()->ChunkRecords()->ReadItems(chunk, box);
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), 6u);
  ASSERT_NE((*kept)[0], nullptr);
  EXPECT_EQ((*kept)[0]->count, 5);
  ASSERT_NE((*kept)[3], nullptr);
  EXPECT_EQ((*kept)[3]->id, kFood);
  EXPECT_EQ(chunks.GetBlock(torch)->ID, Block::Torch);
  EXPECT_EQ(Block::GetForward(torch), Vec3(0, 0, -1));

  // Puts the player back in front of the box, wherever the loaded world placed him.
  player->PlaceOnCell(origin + Int3(0, 1, 0));
  player->SetLook(0, 0);
  RunFrames(30);
  ASSERT_TRUE(SecondsToBreak({0, 2, 1}).has_value());
  RunFrames(2);
  // A const copy, so that at() fails for a missing id where operator[] would quietly add a 0.
  const auto dropped = DroppedCounts();
  EXPECT_EQ(dropped.at(Block::Box), 1);
  EXPECT_EQ(dropped.at(Block::Dirt), 5);
  EXPECT_EQ(dropped.at(kFood), 2);
  // The record must go once the items lie on the ground, or they would exist twice.
  EXPECT_FALSE(SaveDataManager::Instance()->ChunkRecords()->ReadItems(chunk, box).has_value()) << "moved out, not copied";
}

TEST_F(BlockBehaviourTest, ARarityTwoTreeDropsItsGuaranteedGroupsFillersAndSometimesTwoExtras) {
  const auto* tree = dynamic_cast<const ChristmasBase*>(Block::Create(Block::ChristmasTree_C));
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->RarityIndex, 2);
  const auto* row = Lumo::TableCollection::Get<Table_ChristmasBlock>()->OnGetChristmasBlockConfig(Block::ChristmasTree_C);
  ASSERT_NE(row, nullptr);
  // Read from the table row, so the test follows the shipped data when the number of groups
  // changes.
  const size_t guaranteed = row->mustDrop.size();
  ASSERT_GT(guaranteed, 0u);
  const auto isFiller = [](uint32_t id) {
    return std::find(ChristmasBase::garbageIDs.begin(), ChristmasBase::garbageIDs.end(), id) != ChristmasBase::garbageIDs.end();
  };
  int withExtras = 0;
  // About 300 * 0.4 = 120 runs should have extras, with a standard deviation near 8.5, so both
  // bounds lie more than four deviations away.
  constexpr int kRuns = 300;
  for (int run = 0; run < kRuns; ++run) {
    const auto drops = tree->DropItems(2);
    // The guaranteed groups come first in the list, and at least one filler stack follows them.
    ASSERT_GE(drops.size(), guaranteed + 1);
    for (size_t i = 0; i < guaranteed; ++i) {
      EXPECT_GE(drops[i].second, 5);
      EXPECT_LE(drops[i].second, 9);
    }
    // The rest: two extras or none, then one or two filler stacks of 1 or 2.
    const size_t rest = drops.size() - guaranteed;
    ASSERT_LE(rest, 4u);
    // Without extras the rest is 1 or 2 stacks, with them it is 3 or 4. The ranges do not overlap,
    // so the length alone tells which case occurred.
    const size_t extras = rest >= 3 ? 2 : 0;
    withExtras += extras > 0;
    // Skips the extras, whose ids and counts are not checked, and looks only at the fillers at the
    // end.
    for (size_t i = guaranteed + extras; i < drops.size(); ++i) {
      EXPECT_TRUE(isFiller(drops[i].first)) << drops[i].first;
      EXPECT_GE(drops[i].second, 1);
      EXPECT_LE(drops[i].second, 2);
    }
  }
  // Probability 0.4: 300 runs fall outside 80..160 about once in a million.
  EXPECT_GT(withExtras, 80);
  EXPECT_LT(withExtras, 160);
}

}  // namespace
}  // namespace Qub
