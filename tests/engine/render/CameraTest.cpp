/*
 * Checks which cameras count as active, how they map between screen and world, and what they draw.
 * The fixture empties the scene around each test, because the camera lookups and RenderAll work on
 * the cameras present in it. Drawing tests need an offscreen context first; they then render, read
 * the target back into a Texture2D and compare single pixels. Quads of plain colours show by the
 * pixel's colour which object was in front, or whether a target was drawn into.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TestScene.h"

namespace {

using namespace Engine;

class CameraTest : public ::testing::Test {
protected:
  void SetUp() override { SceneManager::Reset(); }
  void TearDown() override { SceneManager::Reset(); }

  static Camera* MakeCamera(const char* name, Vec3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    Camera* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 90;
    camera->nearClipPlane = 0.1f;
    return camera;
  }

  // Makes a quad from -2 to 2 facing the cameras at z = -5, whose 90 degree view reaches 5 units
  // up and down there, so the quad covers the middle of the picture but not its edges. Each quad
  // has a material of its own, so colouring one leaves the others alone.
  static MeshRenderer* MakeQuadObject(Color color, int layer = 0) {
    GameObject* object = GameObject::Create("Quad");
    object->SetLayer(layer);
    object->AddComponent<MeshFilter>()->SetMesh(EngineTest::MakeQuad(-2, -2, 2, 2));
    auto material = std::make_shared<Material>(Shader::Find("Qub/Unlit"));
    material->SetColor(color);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
};

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  Camera* other = MakeCamera("Other", {0, 0, 0});
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* player = MakeCamera("Player", {0, 0, 0});
  player->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), player);
  // A disabled camera drops out of both lookups: it is no longer main, and allCameras() holds only
  // the untagged one.
  player->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::allCameras()[0], other);
}

TEST_F(CameraTest, RaysAndScreenPointsFollowTheTransform) {
  Camera* camera = MakeCamera("Eye", {3, 4, 5});
  // A quarter turn about +Y makes the camera look along +X. The ray through the screen's centre
  // starts on the near plane, so its origin is at x = 3 + 0.1.
  camera->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  Renderer::SetScreenSize({200, 100});
  const Ray ray = camera->ScreenPointToRay({100, 50, 0});
  EXPECT_NEAR(ray.direction.x, 1, 1e-4f);
  EXPECT_NEAR(ray.origin.x, 3.1f, 1e-4f);
  // Ten units straight ahead gives the screen's middle, and z holds the distance along the view
  // direction, here 10.
  const Vec3 p = camera->WorldToScreenPoint({13, 4, 5});
  EXPECT_NEAR(p.x, 100, 1e-2f);
  EXPECT_NEAR(p.z, 10, 1e-3f);
  // This box lies behind the turned camera.
  EXPECT_FALSE(camera->GetFrustum().TestBox(Bounds(Vec3(-10, 4, 5), Vec3(1))));
}

TEST_F(CameraTest, RendersEnabledRenderersOnItsLayersIntoItsTargetTexture) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  Camera* camera = MakeCamera("Eye", {0, 0, -5});
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0, 0, 0);
  auto target = std::make_shared<RenderTexture>(32, 32);
  camera->SetTargetTexture(target);
  MeshRenderer* red = MakeQuadObject(Color(1, 0, 0));
  MeshRenderer* hidden = MakeQuadObject(Color(0, 1, 0), /*layer=*/5);
  hidden->transform()->SetPosition({0, 0, -1});  // nearer: would cover the red one
  // One bit stands for one layer, so this lets through every layer except 5. The green quad must
  // then not hide the red one, although it is nearer.
  camera->cullingMask = ~(1u << 5);

  // The size given here doesn't matter: ReadPixels takes on the size of what it reads, which is
  // why pixel (16, 16) exists afterwards.
  Texture2D picture(1, 1);
  EXPECT_EQ(camera->Render().drawn, 1);
  ASSERT_TRUE(picture.ReadPixels(target.get()));
  EXPECT_EQ(picture.GetPixel(16, 16), Color32(255, 0, 0, 255));

  camera->cullingMask = 0xFFFFFFFFu;
  Camera::RenderAll();
  ASSERT_TRUE(picture.ReadPixels(target.get()));
  EXPECT_EQ(picture.GetPixel(16, 16), Color32(0, 255, 0, 255));

  // The two quads are taken out in different ways, one by its object and one by its renderer. The
  // target must still be cleared to black, or the green of the last picture would stay.
  hidden->gameObject()->SetActive(false);
  red->SetEnabled(false);
  EXPECT_EQ(camera->Render().drawn, 0);
  ASSERT_TRUE(picture.ReadPixels(target.get()));
  EXPECT_EQ(picture.GetPixel(16, 16), Color32(0, 0, 0, 255));
}

// A screen the UI covers whole is not drawn into; a camera that draws into a texture still is.
TEST_F(CameraTest, AHiddenScreenLeavesOutOnlyTheCamerasThatDrawIntoIt) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  // The camera without a target draws to the screen, so the screen size has to match the window
  // that is read back.
  Renderer::SetScreenSize(context.GetWindow().GetDrawableSize());
  MakeQuadObject(Color(1, 0, 0));
  Camera* onScreen = MakeCamera("Screen", {0, 0, -5});
  Camera* intoTexture = MakeCamera("Texture", {0, 0, -5});
  auto target = std::make_shared<RenderTexture>(32, 32);
  intoTexture->SetTargetTexture(target);
  for (Camera* camera : {onScreen, intoTexture}) {
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0);
  }
  const Int2 middle = Renderer::GetScreenSize() / 2;
  Texture2D screen(1, 1), texture(1, 1);

  // Blue marks the screen as untouched: the screen camera would leave red in the middle, or black
  // if it only cleared.
  Renderer::Clear(Color(0, 0, 1));
  Camera::RenderAll(/*screenHidden=*/true);
  // A null target reads the screen itself.
  ASSERT_TRUE(screen.ReadPixels(nullptr));
  ASSERT_TRUE(texture.ReadPixels(target.get()));
  EXPECT_EQ(screen.GetPixel(middle.x, middle.y), Color32(0, 0, 255, 255));
  EXPECT_EQ(texture.GetPixel(16, 16), Color32(255, 0, 0, 255));

  // The same scene with the default argument draws to the screen, so the blue above came from the
  // flag and not from a camera that failed to draw.
  Camera::RenderAll();
  ASSERT_TRUE(screen.ReadPixels(nullptr));
  EXPECT_EQ(screen.GetPixel(middle.x, middle.y), Color32(255, 0, 0, 255));
}

}  // namespace
