#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TestScene.h"

namespace {

using namespace Engine;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A small world: the day sky, a textured cube half lost in fog, a blended quad in front of it
// and a line of text, drawn to the screen and saved as a screenshot.
TEST(SceneRenderTest, ScreenshotShowsSkyFoggedCubeBlendedQuadAndText) {
  EngineTest::OffscreenContext context(160, 120);
  ASSERT_TRUE(context.Ready());
  ShaderGlobals::SetColor("_SkyColorTop", Color(0.7692239f, 0.7906416f, 0.8113208f, 1));
  ShaderGlobals::SetColor("_SkyColorHorizon", Color(0.3632075f, 0.6424405f, 1, 1));
  ShaderGlobals::SetColor("_SkyColorBottom", Color(0.1632253f, 0.2146282f, 0.2641509f, 1));
  RenderSettings::Reset();
  RenderSettings::SetFogEnabled(true);
  RenderSettings::SetFogColor(Color(0.8f, 0.8f, 0.8f));
  RenderSettings::SetFogRange(1, 5);

  // A 4 x 4 orange and brown checker.
  auto checker = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      checker->SetPixel(x, y, (x + y) % 2 ? Color32(230, 120, 20) : Color32(110, 60, 20));
  checker->SetFilterMode(FilterMode::Point);
  Material crate(Shader::Find("Qub/Standard"));
  crate.SetMainTexture(checker);
  auto cube = EngineTest::MakeCube();

  Material glass(Shader::Find("Qub/Unlit"));
  glass.SetColor(Color(0.1f, 0.9f, 0.2f, 0.5f));
  glass.SetRenderMode(RenderMode::Transparent);
  auto pane = EngineTest::MakeQuad(-0.6f, -0.6f, 0.6f, 0.6f);

  CameraView view;
  view.position = {0, 1.2f, -3.2f};
  view.rotation = glm::angleAxis(glm::radians(18.0f), Vec3(1, 0, 0));  // a little down
  view.fieldOfView = 60;
  // The cube turned to show three faces; the pane in front of its right half.
  const Mat4 cubeAt = glm::rotate(glm::translate(Mat4(1), Vec3(-0.3f, 0, 0)), glm::radians(35.0f),
                                  Vec3(0, 1, 0));
  const Mat4 paneAt = glm::translate(Mat4(1), Vec3(0.55f, 0.1f, -1.2f));
  const std::vector<DrawItem> items = {{pane.get(), 0, &glass, paneAt},
                                       {cube.get(), 0, &crate, cubeAt}};
  const RenderStats stats =
      Renderer::RenderView(view, CameraClearFlags::Skybox, Color(), nullptr, items);
  EXPECT_EQ(stats.drawn, 2);

  SpriteBatch batch;
  batch.Begin();
  TextSettings text;
  text.size = 16;
  text.color = Color(1, 1, 0.2f);
  text.anchor = TextAnchor::LowerLeft;
  Font* font = Font::GetDefault();
  ASSERT_NE(font, nullptr);
  batch.DrawText(*font, "Qub 0.1", Rect(4, 2, 150, 20), text);
  batch.End();

  const auto file = std::filesystem::temp_directory_path() / "qub-render-test" / "scene.png";
  const Screenshot::Result shot = Screenshot::Capture(file);
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.width, 160);
  EXPECT_EQ(shot.height, 120);
  auto picture = Texture2D::FromPNG(ReadFile(file), file.string());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), 160);

  // Sky: the camera looks a little down, so the top row is near the horizon's blue, slightly
  // lighter towards the top colour.
  const Color32 sky = picture->GetPixel(150, 118);
  EXPECT_GT(sky.b, 230);
  EXPECT_GT(sky.r, 92);
  EXPECT_LT(sky.r, 160);
  // Fog pulls the crate towards grey: no pure dark brown is left.
  const Color32 fogged = picture->GetPixel(60, 70);
  EXPECT_GT(fogged.b, 60);
  // The cube's top face, near the middle: orange or brown, pulled towards the fog's grey.
  bool sawCrate = false, sawPane = false, sawText = false;
  for (int y = 40; y < 100; ++y)
    for (int x = 20; x < 80; ++x) {
      const Color32 c = picture->GetPixel(x, y);
      if (c.r > c.b + 40 && c.r > c.g) sawCrate = true;
    }
  // The pane: greener than anything else in the picture.
  for (int y = 30; y < 100; ++y)
    for (int x = 90; x < 150; ++x) {
      const Color32 c = picture->GetPixel(x, y);
      if (c.g > c.r + 40 && c.g > c.b) sawPane = true;
    }
  // Text: yellow pixels along the bottom left.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      const Color32 c = picture->GetPixel(x, y);
      if (c.r > 200 && c.g > 200 && c.b < 120) sawText = true;
    }
  EXPECT_TRUE(sawCrate);
  EXPECT_TRUE(sawPane);
  EXPECT_TRUE(sawText);
  ShaderGlobals::Clear();
  RenderSettings::Reset();
}

TEST(SceneRenderTest, RequestedScreenshotsAreServedAfterRendering) {
  EngineTest::OffscreenContext context(32, 16);
  ASSERT_TRUE(context.Ready());
  Renderer::Clear(Color(1, 0, 0));
  const auto file = std::filesystem::temp_directory_path() / "qub-render-test" / "request.png";
  std::filesystem::remove(file);
  Screenshot::Result seen;
  Screenshot::Request(file, [&](const Screenshot::Result& r) { seen = r; });
  EXPECT_TRUE(Screenshot::HasRequests());
  Screenshot::ServeRequests();
  EXPECT_FALSE(Screenshot::HasRequests());
  ASSERT_TRUE(seen.ok);
  EXPECT_EQ(seen.width, 32);
  auto picture = Texture2D::FromPNG(ReadFile(file), "request");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetPixel(5, 5), Color32(255, 0, 0, 255));
}

TEST(SceneRenderTest, ScreenshotUnderTheNullRendererSaysToStartOffscreen) {
  ASSERT_TRUE(Renderer::Initialize(RendererKind::Null));
  const Screenshot::Result r = Screenshot::Capture(std::filesystem::temp_directory_path() / "x.png");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("--offscreen"), std::string::npos);
}

}  // namespace
