/*
 * Checks when a world's picture is taken and what format it has. The first test sets up an
 * offscreen renderer and a main camera, waits for start-up to complete, reads SaveDataManager's
 * screenshot on both sides of the one-second mark and decodes the PNG. The second calls Generate
 * directly with neither renderer nor camera and expects null.
 */
#include "game/core/WorldScreenshot.h"

#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using WorldScreenshotTest = Testing::GameTest;

// The first picture comes one second after start-up, a quarter of the screen each way, of what
// the main camera sees; under the null renderer there is none.
TEST_F(WorldScreenshotTest, FirstPictureComesOneSecondAfterStartUp) {
  EngineTest::OffscreenContext context(128, 64);
  ASSERT_TRUE(context.Ready());
  GameScenes::Register(GameScenes::DirectWorld{"Shots", 5u});
  Engine::SceneManager::LoadScene(GameScenes::kMenu);
  RunFrames(2);
  Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
  eye->SetTag(Engine::Camera::kMainCameraTag);
  eye->AddComponent<Engine::Camera>();

  RunUntil(Initialization::InitCompleted);
  ASSERT_TRUE(Initialization::InitCompleted());
  SaveDataManager* save = SaveDataManager::Instance();
  ASSERT_NE(save, nullptr);
  // At 60 frames a second, 50 frames are about 0.83 s and 70 are about 1.17 s, one on either side
  // of the mark.
  RunFrames(50);
  EXPECT_EQ(save->screenshot, nullptr);
  RunFrames(20);
  ASSERT_NE(save->screenshot, nullptr);

  auto picture = Engine::Texture2D::FromPNG(std::span<const std::uint8_t>(*save->screenshot), "screenshot");
  ASSERT_NE(picture, nullptr);
  // A quarter of 128 by 64.
  EXPECT_EQ(picture->GetWidth(), 32);
  EXPECT_EQ(picture->GetHeight(), 16);
  EXPECT_EQ(picture->GetFormat(), Engine::TextureFormat::RGB24) << "8-bit RGB, no alpha";
}

TEST_F(WorldScreenshotTest, NothingIsDrawnWithoutARendererOrCamera) {
  EXPECT_EQ(WorldScreenshot::Generate(), nullptr);
}

}  // namespace
}  // namespace Qub
