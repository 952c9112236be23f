// The walking player in a real game scene, on small test grounds built high above the generated
// terrain, driven through the virtual devices at 60 and at 30 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/GroundSceneTest.h"
#include "game/blocks/Block.h"
#include "game/core/GameSettings.h"
#include "game/ui/UI.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/player/InputComponent.h"
#include "game/player/PropertyComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BagMenu.h"
#include "game/ui/UI.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

using Engine::Int3;
using Engine::Vec2;
using Engine::Vec3;

class PlayerMovementTest : public Testing::GroundSceneTest, public ::testing::WithParamInterface<float> {
protected:
  void SetUp() override {
    GroundSceneTest::SetUp();
    loop.SetFrameTime(GetParam());
    StartGameScene();
    if (HasFatalFailure()) return;
    property = player->GetComponent<PropertyComponent>();
    player->SetLook(0, 0);
  }

  // A floor 9 wide running from z = -4 to z = 24.
  void BuildFloor() { Build(Box({-4, 0, -4}, {4, 0, 24}), Block::Stone); }

  // Stands the player on the floor at (x, z) relative to origin, at rest.
  void Stand(int x, int z, int above = 1) {
    player->PlaceOnCell(origin + Int3(x, above, z));
    RunFrames(Frames(0.5f));
  }

  int Frames(float seconds) const { return static_cast<int>(seconds / GetParam() + 0.5f); }
  void Run(float seconds) { RunFrames(Frames(seconds)); }
  Vec3 Position() const { return player->transform()->position(); }

  // Sets a virtual button or stick (a stick takes a 2D value).
  static void Set(const std::string& path, Vec2 value) {
    if (path.find("Stick") != std::string::npos) Engine::InputSystem::Main().SetVirtualControl(path, value);
    else Engine::InputSystem::Main().SetVirtualControl(path, value.x);
  }
  // Holds a virtual control for the seconds, then lets it go.
  void Hold(const std::string& path, Vec2 value, float seconds) {
    Set(path, value);
    Run(seconds);
    Set(path, Vec2(0));
    RunFrames(1);
  }
  // Presses and releases a key, a frame each way.
  void Tap(const std::string& path) {
    Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
    RunFrames(1);
  }
  // Speed along +z while the control is held, measured after a quarter second of start.
  float SpeedHolding(const std::string& path, Vec2 value) {
    Set(path, value);
    Run(0.25f);
    const float start = Position().z;
    Run(1);
    const float speed = Position().z - start;
    Set(path, Vec2(0));
    Run(0.5f);
    return speed;
  }

  PropertyComponent* property = nullptr;
};

TEST_P(PlayerMovementTest, WalksAboutFourBlocksASecondAndRunsTwiceAsFast) {
  BuildFloor();
  Stand(0, -3);
  const float walk = SpeedHolding("<Keyboard>/w", Vec2(1, 0));
  EXPECT_GT(walk, 3.5f);
  EXPECT_LT(walk, 4.5f);
  EXPECT_EQ(WorldCell::Round(Position()).y, kFloor + 1) << "walking keeps to the floor";

  Tap("<Keyboard>/leftCtrl");  // running is a toggle
  EXPECT_TRUE(player->run);
  Stand(0, -3);
  const float run = SpeedHolding("<Keyboard>/w", Vec2(1, 0));
  EXPECT_GT(run, 7.0f);
  EXPECT_LT(run, 9.0f);

  Tap("<Keyboard>/leftCtrl");
  EXPECT_FALSE(player->run);
  Stand(0, -3);
  // The gamepad's stick drives the same action.
  const float stick = SpeedHolding("<Gamepad>/leftStick", Vec2(0, 1));
  EXPECT_NEAR(stick, walk, 0.3f);
}

// The gamepad's south button runs, but while a menu is shown it taps the menu's slots instead.
TEST_P(PlayerMovementTest, TheRunButtonDoesNothingWhileAMenuIsShown) {
  BagMenu* menu = UI::Instance()->Get<BagMenu>();
  ASSERT_NE(menu, nullptr);
  menu->SetActive(true);
  RunFrames(2);
  Tap("<Gamepad>/buttonSouth");
  EXPECT_FALSE(player->run);
  menu->SetActive(false);
  RunFrames(2);
  Tap("<Gamepad>/buttonSouth");
  EXPECT_TRUE(player->run);
}

// The pause menu's sliders multiply the walking and running speeds, and the camera's turn.
TEST_P(PlayerMovementTest, TheSpeedSettingsMultiplyWalkingRunningAndTurning) {
  BuildFloor();
  GameSettings& settings = GameSettings::Current();
  const GameSettings saved = settings;
  settings.walkingSpeed = 0.5f;
  settings.runningSpeed = 1.5f;
  settings.Changed();
  Stand(0, -3);
  const float walk = SpeedHolding("<Keyboard>/w", Vec2(1, 0));
  EXPECT_GT(walk, 1.75f);
  EXPECT_LT(walk, 2.25f);
  Tap("<Keyboard>/leftCtrl");
  Stand(0, -3);
  const float run = SpeedHolding("<Keyboard>/w", Vec2(1, 0));
  EXPECT_GT(run, 10.5f);
  EXPECT_LT(run, 13.5f);
  Tap("<Keyboard>/leftCtrl");

  const auto turnOf = [&](float cameraSpeed) {
    settings.cameraSpeed = cameraSpeed;
    settings.Changed();
    player->SetLook(0, 0);
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualControl("<Mouse>/delta", Vec2(10, 0));
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualControl("<Mouse>/delta", Vec2(0, 0));
    RunFrames(1);
    return player->euler.y;
  };
  const float normal = turnOf(1);
  EXPECT_GT(normal, 0);
  EXPECT_NEAR(turnOf(2), 2 * normal, 1e-3f);
  settings = saved;
  settings.Changed();
}

TEST_P(PlayerMovementTest, AJumpClearsOneBlockButNotTwoAndNotTwiceInTheAir) {
  BuildFloor();
  Build(Box({-4, 1, 3}, {4, 1, 24}), Block::Stone);  // a step one block high from z = 3
  Stand(0, 1);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 1.0f);
  Run(0.5f);
  EXPECT_LT(Position().z, origin.z + 3.0f) << "the step stops the walk";
  Tap("<Keyboard>/space");
  Run(1.0f);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 0.0f);
  Run(0.5f);
  EXPECT_EQ(WorldCell::Round(Position()).y, kFloor + 2) << "on the step";
  EXPECT_GT(Position().z, origin.z + 3.0f);

  // Two blocks: from the step onto a wall one block higher still is fine; two higher is not.
  Build(Box({-4, 2, 8}, {4, 3, 24}), Block::Stone);
  Stand(0, 5, 2);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 1.0f);
  Run(0.5f);
  Tap("<Keyboard>/space");
  Run(1.0f);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 0.0f);
  Run(0.5f);
  EXPECT_EQ(WorldCell::Round(Position()).y, kFloor + 2) << "still below the wall";
  EXPECT_LT(Position().z, origin.z + 8.0f);

  // A second press at the top of the jump does nothing: no higher than one jump.
  Stand(0, -3);
  const float ground = Position().y;
  float single = ground;
  Tap("<Keyboard>/space");
  for (int i = 0; i < Frames(1.0f); ++i) {
    RunFrames(1);
    single = std::max(single, Position().y);
  }
  float twice = ground;
  Tap("<Keyboard>/space");
  for (int i = 0; i < Frames(1.0f); ++i) {
    if (i == Frames(0.25f)) Tap("<Keyboard>/space");
    RunFrames(1);
    twice = std::max(twice, Position().y);
  }
  EXPECT_GT(single - ground, 1.0f);
  EXPECT_LT(single - ground, 2.0f);
  EXPECT_NEAR(twice, single, 0.05f);
}

TEST_P(PlayerMovementTest, FallsOfFourBlocksCostAPointAndOfThreeNone) {
  BuildFloor();
  property->ApplyArm(0);
  const struct {
    int above;  // cells above the standing cell
    int damage;
  } cases[] = {{3, 0}, {4, 1}, {6, 3}};
  for (const auto& c : cases) {
    property->health.SetValue(20);
    player->PlaceOnCell(origin + Int3(0, 1 + c.above, 0));
    Run(2);
    EXPECT_EQ(WorldCell::Round(Position()).y, kFloor + 1);
    EXPECT_EQ(property->health.Value(), 20 - c.damage) << "a fall of " << c.above;
  }
}

TEST_P(PlayerMovementTest, WaterLetsThePlayerSwimUpAndDrownsItInTheEnd) {
  BuildFloor();
  Build(Box({-1, 1, -1}, {1, 8, 1}), Block::Water);
  property->ApplyArm(0);
  player->PlaceOnCell(origin + Int3(0, 2, 0));
  Run(0.5f);
  EXPECT_TRUE(player->isInWater);

  // Held Jump keeps rising; the landing in water after a fall does no harm.
  const float before = Position().y;
  Hold("<Keyboard>/space", Vec2(1, 0), 1.0f);
  EXPECT_GT(Position().y - before, 0.5f);
  Run(3);
  EXPECT_EQ(property->health.Value(), 20);

  // Oxygen lasts about 27 s under water, then health goes a point every 2.7 s.
  Run(20);
  EXPECT_GT(property->oxygen.Value(), 0);
  Run(10);
  EXPECT_EQ(property->oxygen.Value(), 0);
  EXPECT_LT(property->health.Value(), 20);
}

TEST_P(PlayerMovementTest, SpectatorFliesAtEightAndSixteen) {
  QubWorld::Instance()->Mode.SetValue(WorldMode::Spectator);
  Run(0.5f);
  EXPECT_TRUE(player->body()->isKinematic);
  EXPECT_NEAR(SpeedHolding("<Keyboard>/w", Vec2(1, 0)), 8, 0.05f);
  Tap("<Keyboard>/leftCtrl");
  EXPECT_NEAR(SpeedHolding("<Keyboard>/w", Vec2(1, 0)), 16, 0.05f);
  const float y = Position().y;
  Hold("<Keyboard>/space", Vec2(1, 0), 1.0f);
  EXPECT_NEAR(Position().y - y, 8, 0.2f);
  Hold("<Keyboard>/leftShift", Vec2(1, 0), 0.5f);
  EXPECT_NEAR(Position().y - y, 4, 0.2f);
}

TEST_P(PlayerMovementTest, AFreePointerOrALostFocusHoldsThePlayerAndTheSaveFollowsItsCell) {
  BuildFloor();
  Stand(0, -3);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/leftAlt", 1.0f);
  Run(0.2f);
  const Vec3 still = Position();
  Hold("<Keyboard>/w", Vec2(1, 0), 0.5f);
  EXPECT_NEAR(glm::length(Position() - still), 0, 0.01f);
  Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/leftAlt", 0.0f);
  Engine::InputSystem::Main().SetFocused(false);  // the window lost the focus
  Hold("<Keyboard>/w", Vec2(1, 0), 0.5f);
  EXPECT_NEAR(glm::length(Position() - still), 0, 0.01f);
  EXPECT_TRUE(Engine::InputSystem::Main().GetMouse().IsCursorVisible());
  Engine::InputSystem::Main().SetFocused(true);
  // Back in focus the game stays paused until the pause menu is closed.
  RunFrames(1);
  ASSERT_NE(UI::Instance()->pauseMenu.Get(), nullptr);
  EXPECT_TRUE(UI::Instance()->pauseMenu.Get()->Active());
  EXPECT_TRUE(Engine::InputSystem::Main().GetMouse().IsCursorVisible());
  UI::Instance()->pauseMenu.Get()->SetActive(false);
  Hold("<Keyboard>/w", Vec2(1, 0), 1.0f);
  EXPECT_FALSE(Engine::InputSystem::Main().GetMouse().IsCursorVisible());
  const PlayerData* data = SaveDataManager::Instance()->LoadPlayerData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->savePos, WorldCell::Round(Position()));
  EXPECT_EQ(data->savePos.y, kFloor + 1);
}

TEST_P(PlayerMovementTest, AFarJumpWaitsForTheGroundInsteadOfFallingThroughIt) {
  const Vec3 far(4000.5f, 100, 4000.5f);
  player->Teleport(far);
  RunFrames(Frames(0.2f));
  EXPECT_FALSE(player->IsGroundReady());
  EXPECT_NEAR(Position().y, far.y, 1e-3f) << "held while nothing is built there";
  ASSERT_TRUE(RunUntil([&] { return player->IsGroundReady(); }, 60 * 30));
  Run(3);
  const ChunkSystem& chunks = *QubWorld::Entity;
  const Int3 feet = WorldCell::Round(Position() - Vec3(0, 1, 0));
  EXPECT_LT(Position().y, far.y);
  EXPECT_NE(chunks.GetBlock(feet)->ID, Block::Air) << "standing on the ground";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerMovementTest, ::testing::Values(1.0f / 60, 1.0f / 30),
                         [](const auto& test) { return test.param > 0.02f ? "At30" : "At60"; });

}  // namespace
}  // namespace Qub
