/*
 * Checks where a following camera stands after one frame: two units ahead of the followed object,
 * raised by offsetY, and turned back to face it without tilting.
 */
#include "game/player/RenderCameraComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/GameTestSupport.h"

namespace Qub {
namespace {

class RenderCameraComponentTest : public Testing::GameTest {};

TEST_F(RenderCameraComponentTest, StandsTwoUnitsInFrontAndLooksBackLevel) {
  Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
  Engine::GameObject* figure = scene.CreateGameObject("Figure");
  figure->transform()->SetPosition({3, 70, -2});
  figure->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Engine::Vec3(0, 1, 0)));  // faces +x
  auto* camera = scene.CreateGameObject("Preview")->AddComponent<RenderCameraComponent>();
  camera->follow = figure;
  camera->offsetY = 0.8f;
  RunFrames(1);
  const Engine::Vec3 at = camera->transform()->position();
  // The figure stands at (3, 70, -2) facing +x, so x is 3 + 2 = 5, y is 70 + 0.8 and z is
  // unchanged; the tolerance absorbs the rounding of the rotation.
  EXPECT_NEAR(at.x, 5, 1e-4f);
  EXPECT_NEAR(at.y, 70.8f, 1e-4f);
  EXPECT_NEAR(at.z, -2, 1e-4f);
  const Engine::Vec3 look = camera->transform()->forward();
  EXPECT_NEAR(look.x, -1, 1e-4f);
  EXPECT_NEAR(look.y, 0, 1e-4f);
  EXPECT_NEAR(look.z, 0, 1e-4f);
}

}  // namespace
}  // namespace Qub
