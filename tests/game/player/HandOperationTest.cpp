// The hand in a real game scene: digging, placing, the shared timer, the crack and the
// highlight, driven through the virtual mouse at 60 frames a second on a test ground built
// high above the generated terrain.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/CrackEntity.h"
#include "game/core/Initialization.h"
#include "game/player/HandSceneTest.h"
#include "game/data/ToolItemData.h"
#include "game/player/HandComponent.h"
#include "game/player/InputComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec3;

using HandOperationTest = Testing::HandSceneTest;

TEST_F(HandOperationTest, DigTimesFollowTheToolAndTheSamplesComeEveryOperateInterval) {
  // The log: Time [3, 1.5, 0.75, ...] with an axe. Samples come 19 frames (0.317 s) apart, and
  // the first one starts the dig.
  const struct {
    uint32_t tool;  // 255: bare hand
    float total;
  } cases[] = {{Block::Air, 3.0f}, {kAxeGrade2, 0.75f}, {kAxeGrade1, 1.5f}};
  int x = -2;
  for (const auto& c : cases) {
    HoldInHand(c.tool == Block::Air ? nullptr : BagSystem::NewStack(c.tool, 1));
    player->SetLook(0, 0);
    player->PlaceOnCell(origin + Int3(x, 1, 0));
    RunFrames(20);
    const auto seconds = SecondsToBreak({x, 2, 2});
    ASSERT_TRUE(seconds.has_value()) << "tool " << c.tool;
    EXPECT_GE(*seconds, c.total) << "tool " << c.tool;
    EXPECT_LT(*seconds, c.total + 19 * kFrame + 2 * kFrame) << "tool " << c.tool;
    x += 2;
  }
}

TEST_F(HandOperationTest, AToolWearsOnePointPerBlockAndLeavesTheHotbarWhenWornOut) {
  HoldInHand(std::make_shared<ToolItemData>(kAxeGrade2, 1, 2));
  ASSERT_TRUE(SecondsToBreak(kAimed).has_value());
  const auto* axe = dynamic_cast<const ToolItemData*>(BagSystem::Instance()->inUse[0].get());
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->durable, 1);
  player->SetLook(0, 30);  // the log below
  RunFrames(5);
  ASSERT_TRUE(SecondsToBreak({0, 1, 2}).has_value());
  EXPECT_EQ(BagSystem::Instance()->inUse[0], nullptr);
  EXPECT_EQ(BagBarElement::OfPlayScreen()->GetCurrentHighlighted(), Block::Air);
  RunFrames(2);
  EXPECT_EQ(HandComponent::HandID.Value(), Block::Air);
}

TEST_F(HandOperationTest, TheCrackShowsTheDigAndLookingAwayRestartsIt) {
  CrackEntity* crack = player->crackEntity.Get();
  ASSERT_NE(crack, nullptr);
  Engine::GameObject* highlight = player->highlight.Get();
  EXPECT_TRUE(highlight->activeSelf());
  EXPECT_EQ(WorldCell::Round(highlight->transform()->position()), origin + kAimed);

  Hold(kDig, true);
  RunFrames(static_cast<int>(1.5f / kFrame));
  EXPECT_TRUE(crack->gameObject()->activeSelf());
  EXPECT_EQ(WorldCell::Round(crack->transform()->position()), origin + kAimed);
  EXPECT_GT(player->OperateProgress, 0.3f);
  EXPECT_LT(player->OperateProgress, 0.6f);

  player->SetLook(0, -80);  // the sky: nothing within reach
  RunFrames(30);
  EXPECT_FALSE(crack->gameObject()->activeSelf());
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_EQ(player->OperateProgress, 0);

  player->SetLook(0, 0);
  RunFrames(static_cast<int>(2.5f / kFrame));
  EXPECT_EQ(Id(kAimed), Block::Log_OAk) << "4 s of digging in all, but only 2.5 s since it restarted";
  RunFrames(static_cast<int>(0.8f / kFrame));
  EXPECT_EQ(Id(kAimed), Block::Air);
  EXPECT_FALSE(crack->gameObject()->activeSelf());
  Hold(kDig, false);
}

TEST_F(HandOperationTest, CreativeBreaksAtTheFirstSampleAndAPlantWithoutGroundGoesNext) {
  Build({origin + kAimed + Int3(0, 1, 0)}, Block::Weeds);
  QubWorld::Instance()->Mode.SetValue(WorldMode::Creative);
  const auto seconds = SecondsToBreak(kAimed);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_LE(*seconds, 2 * kFrame);
  EXPECT_EQ(Id(kAimed + Int3(0, 1, 0)), Block::Air) << "the weeds lost their ground";
  EXPECT_TRUE(EffectSystem::Instance()->Drops().empty()) << "nothing drops in Creative";
}

TEST_F(HandOperationTest, ADroppedItemFallsRestsAndFliesIntoTheHotbarWhenThePlayerComes) {
  BlockPickComponent* drop = EffectSystem::Instance()->DropBlockEntity(Block::Dirt, Vec3(origin + Int3(0, 2, 1)), 2);
  ASSERT_NE(drop, nullptr);
  const Engine::Handle<BlockPickComponent> pickup(drop);
  RunFrames(10);
  EXPECT_EQ(drop->GetState(), BlockPickComponent::State::Floating);
  RunFrames(90);
  EXPECT_EQ(drop->GetState(), BlockPickComponent::State::Resting);
  EXPECT_NEAR(drop->transform()->position().y, kFloor + 0.6f, 0.02f) << "on the floor";

  Hold("<Keyboard>/w", true);
  RunFrames(40);
  Hold("<Keyboard>/w", false);
  RunFrames(30);
  EXPECT_FALSE(pickup) << "collected";
  ASSERT_NE(BagSystem::Instance()->inUse[0], nullptr);
  EXPECT_EQ(BagSystem::Instance()->inUse[0]->id, Block::Dirt);
  EXPECT_EQ(BagSystem::Instance()->inUse[0]->count, 2);
}

TEST_F(HandOperationTest, WithAFullBagADroppedItemFliesToThePlayerAndFallsAgain) {
  BagSystem& bag = *BagSystem::Instance();
  for (auto* slots : {&bag.inUse, &bag.inBag})
    for (auto& slot : *slots) slot = BagSystem::NewStack(kAxeGrade1, 1);
  const Engine::Handle<BlockPickComponent> pickup(
      EffectSystem::Instance()->DropBlockEntity(Block::Dirt, Vec3(origin + Int3(0, 1, 0)), 1));
  ASSERT_TRUE(pickup);
  RunFrames(120);
  ASSERT_TRUE(pickup) << "the bag had no room";
  EXPECT_NE(pickup->GetState(), BlockPickComponent::State::Flying);
  EXPECT_LT(glm::distance(pickup->transform()->position(), player->transform()->position()), 1.0f);
  for (const auto& slot : bag.inUse) EXPECT_EQ(slot->id, kAxeGrade1);
}

// A dropped item and the item in the hand take the light of their cell, as models do: by night
// they darken with the world round them.
TEST_F(HandOperationTest, DroppedAndHeldItemsDarkenWithTheNight) {
  HoldInHand(BagSystem::NewStack(Block::Dirt, 2));
  BlockPickComponent* drop = EffectSystem::Instance()->DropBlockEntity(Block::Dirt, Vec3(origin + Int3(2, 1, 0)), 1);
  ASSERT_NE(drop, nullptr);
  Engine::GameObject* held = Engine::GameObject::Find("Main Camera/HandEntity");
  ASSERT_NE(held, nullptr);
  const auto red = [](const Engine::GameObject& shown) {
    return shown.GetComponent<Engine::MeshRenderer>()->GetSharedMaterial()->GetColor().r;
  };
  RunFrames(3);
  const float dropByDay = red(*drop->gameObject()), heldByDay = red(*held);
  QubWorld::Environment->JumpTo(EnvironmentSystem::Phase::Night);
  // The chunks are lit anew for the night over the next builds; both follow within them.
  RunUntil([&] { return red(*drop->gameObject()) < 0.8f * dropByDay && red(*held) < 0.8f * heldByDay; }, 60 * 20);
}

TEST_F(HandOperationTest, PutPlacesFacingThePlayerButNeverIntoThePlayer) {
  HoldInHand(BagSystem::NewStack(Block::Dirt, 3));
  // Against the wall: the cell in front of it, which faces back at the player (-z).
  Hold(kPut, true);
  RunFrames(2);
  Hold(kPut, false);
  RunFrames(2);
  EXPECT_EQ(Id({0, 2, 1}), Block::Dirt);
  EXPECT_EQ(Block::GetForward(origin + Int3(0, 2, 1)), Vec3(0, 0, -1));
  EXPECT_EQ(BagSystem::Instance()->inUse[0]->count, 2);

  // Down at the floor by the feet: the cell would hold the player.
  player->SetLook(0, 89);
  RunFrames(20);
  Hold(kPut, true);
  RunFrames(40);
  Hold(kPut, false);
  RunFrames(2);
  EXPECT_EQ(Id({0, 1, 0}), Block::Air);
  EXPECT_EQ(BagSystem::Instance()->inUse[0]->count, 2) << "a refused placement takes nothing";

  // An empty hand places nothing.
  HoldInHand(nullptr);
  player->SetLook(90, 30);  // the floor at +x, beside the player
  RunFrames(20);
  Hold(kPut, true);
  RunFrames(40);
  Hold(kPut, false);
  RunFrames(2);
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(Id({x, 1, 0}), Block::Air);
}

// The highlight outlines what the aim meets: a cube's cell, or the collider of a model (a torch
// leaning on the wall is a thin box low in its cell).
TEST_F(HandOperationTest, TheHighlightFitsTheCubeOrTheModelAimedAt) {
  Engine::GameObject* highlight = player->highlight.Get();
  ASSERT_TRUE(highlight->activeSelf());
  EXPECT_EQ(highlight->transform()->position(), Vec3(origin + kAimed));
  EXPECT_NEAR(highlight->transform()->localScale().x, 1, 0.02f);
  EXPECT_NEAR(highlight->transform()->localScale().y, 1, 0.02f);

  HoldInHand(BagSystem::NewStack(Block::Torch, 1));
  Hold(kPut, true);
  RunFrames(2);
  Hold(kPut, false);
  ASSERT_EQ(Id({0, 2, 1}), Block::Torch);
  // The torch's object comes with its chunk's next build.
  RunUntil([&] { return QubWorld::Entity->GetModelObject(origin + Int3(0, 2, 1)) != nullptr; }, 60 * 120);
  // Down at the torch's foot from where the player stands.
  const Vec3 eye = Engine::Camera::main()->transform()->position();
  const Vec3 foot = Vec3(origin + Int3(0, 2, 1)) + Vec3(0, -0.2f, 0.3f);
  player->SetLook(0, glm::degrees(std::atan2(eye.y - foot.y, foot.z - eye.z)));
  RunFrames(3);
  ASSERT_TRUE(highlight->activeSelf());
  const Vec3 size = highlight->transform()->localScale();
  const Vec3 centre = highlight->transform()->position();
  EXPECT_LT(size.x, 0.5f);
  EXPECT_LT(size.y, 1);
  EXPECT_LT(size.z, 1);
  EXPECT_EQ(WorldCell::Round(centre), origin + Int3(0, 2, 1));
  EXPECT_LT(centre.y, origin.y + 2) << "the torch stands low in its cell";
}

TEST_F(HandOperationTest, NumberKeysAndTheWheelChooseTheSlotInHand) {
  BagBarElement& bar = *BagBarElement::OfPlayScreen();
  HoldInHand(nullptr);
  BagSystem::Instance()->inUse[2] = BagSystem::NewStack(Block::Dirt, 1);
  Hold("<Keyboard>/3", true);
  RunFrames(1);
  Hold("<Keyboard>/3", false);
  RunFrames(2);
  EXPECT_EQ(bar.Selected(), 2);
  EXPECT_EQ(HandComponent::HandID.Value(), Block::Dirt);
  const struct {
    float steps;  // away from the player is positive
    int selected;
  } wheel[] = {{1, 1}, {-3, 4}, {5, 8}, {-1, 0}};
  for (const auto& w : wheel) {
    Engine::InputSystem::Main().SetVirtualControl("<Mouse>/scroll", Engine::Vec2(0, w.steps));
    RunFrames(2);
    EXPECT_EQ(bar.Selected(), w.selected) << w.steps;
  }
}

}  // namespace
}  // namespace Qub
