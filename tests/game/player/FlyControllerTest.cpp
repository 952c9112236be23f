/*
 * Drives the player of the real game scene with virtual keys and mouse, and checks flight, looking
 * and the saved position. Input is set, frames are run, and the result is read from the player,
 * its camera or the save data. Expected distances rest on 60 frames a second, so 30 frames are
 * half a second.
 */
#include "game/player/FlyController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

using Engine::Vec3;
using Testing::GameTest;

class FlyControllerTest : public GameTest {
protected:
  // The scenes must be registered before one is loaded, and the player is looked up only once
  // initialization has completed. A fatal assertion here keeps the test body from running with a
  // null player.
  void SetUp() override {
    GameTest::SetUp();
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    RunUntil(Initialization::InitCompleted);
    ASSERT_TRUE(Initialization::InitCompleted());
    Engine::GameObject* object = Engine::GameObject::FindWithTag("Player");
    ASSERT_NE(object, nullptr);
    player = object->GetComponent<FlyController>();
    ASSERT_NE(player, nullptr);
  }

  // Holds the keys for the frames, then lets them go; returns how far the player moved.
  Vec3 Hold(std::initializer_list<const char*> keys, int frames) {
    auto& input = Engine::InputSystem::Main();
    const Vec3 before = player->transform()->position();
    for (const char* key : keys) input.SetVirtualControl(std::string("<Keyboard>/") + key, 1.0f);
    RunFrames(frames);
    for (const char* key : keys) input.SetVirtualControl(std::string("<Keyboard>/") + key, 0.0f);
    // The released keys get a frame of their own before the position is read. It must add nothing:
    // one more frame at 8 units a second would show as 0.13.
    RunFrames(1);
    return player->transform()->position() - before;
  }

  FlyController* player = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(FlyControllerTest, KeysFlyAlongTheViewAtEightUnitsPerSecond) {
  // Two keys at once must not fly faster than one: 4 / sqrt(2) = 2.83 on each axis is still 4
  // along the diagonal.
  const float diagonal = 4 / std::sqrt(2.0f);
  // At yaw 90 forward is +x and right is -z. leftCtrl doubles flight along the view, from 4 to 8,
  // but leaves the climb at 4.
  const struct {
    float yaw;
    std::initializer_list<const char*> keys;
    Vec3 moved;  // in half a second
  } cases[] = {
      {0, {"w"}, {0, 0, 4}},
      {0, {"s"}, {0, 0, -4}},
      {0, {"d"}, {4, 0, 0}},
      {0, {"w", "a"}, {-diagonal, 0, diagonal}},
      {0, {"w", "s"}, {0, 0, 0}},
      {90, {"w"}, {4, 0, 0}},
      {90, {"d"}, {0, 0, -4}},
      {0, {"space"}, {0, 4, 0}},
      {0, {"leftShift"}, {0, -4, 0}},
      {0, {"space", "leftShift"}, {0, 0, 0}},
      {0, {"w", "leftCtrl"}, {0, 0, 8}},
      {0, {"space", "leftCtrl"}, {0, 4, 0}},
  };
  for (const auto& c : cases) {
    player->SetLook(c.yaw, 30);  // looking down does not tilt the flight
    std::string what = "yaw " + std::to_string(c.yaw);
    for (const char* key : c.keys) what += std::string(" ") + key;
    ExpectNear(Hold(c.keys, 30), c.moved, what);
  }
}

TEST_F(FlyControllerTest, MouseTurnsTheCameraAndPitchStopsShortOfStraightDown) {
  auto& input = Engine::InputSystem::Main();
  player->SetLook(0, 0);
  input.SetVirtualControl("<Mouse>/delta", Engine::Vec2(100, -40));
  RunFrames(2);  // the delta counts for one frame only
  // 100 * 0.15 degrees to the right; counted in both frames it would be 30. The -40 gives a pitch
  // of +6, so positive pitch looks down.
  EXPECT_NEAR(player->Yaw(), 15, 1e-4f);
  EXPECT_NEAR(player->Pitch(), 6, 1e-4f);
  const Vec3 forward = player->GetCamera()->transform()->forward();
  EXPECT_GT(forward.x, 0);
  EXPECT_LT(forward.y, 0);

  // Far past the limit: at the same rate this asks for 1500 degrees.
  input.SetVirtualControl("<Mouse>/delta", Engine::Vec2(0, -10000));
  RunFrames(1);
  EXPECT_FLOAT_EQ(player->Pitch(), FlyController::kPitchLimit);
  EXPECT_EQ(Engine::Camera::main(), player->GetCamera());
  ExpectNear(player->GetCamera()->transform()->position() - player->transform()->position(),
             {0, FlyController::kEyeHeight, 0}, "eye height");
}

TEST_F(FlyControllerTest, VisiblePointerHoldsThePlayerAndTheSaveFollowsItsCell) {
  auto& mouse = Engine::InputSystem::Main().GetMouse();
  EXPECT_TRUE(mouse.IsRelativeMode());
  mouse.SetCursorVisible(true);
  ExpectNear(Hold({"w"}, 10), {0, 0, 0}, "pointer visible");
  mouse.SetCursorVisible(false);

  player->SetLook(0, 0);
  player->transform()->SetPosition({10.5f, 90, 0});
  Hold({"w"}, 30);
  const PlayerData* data = SaveDataManager::Instance()->LoadPlayerData();
  ASSERT_NE(data, nullptr);
  // Half a second at yaw 0 takes z from 0 to 4, and x = 10.5, midway between two whole numbers, is
  // saved as 10.
  EXPECT_EQ(data->savePos, Engine::Int3(10, 90, 4));
  EXPECT_EQ(WorldCell::Round(player->transform()->position()), data->savePos);
}

}  // namespace
}  // namespace Qub
