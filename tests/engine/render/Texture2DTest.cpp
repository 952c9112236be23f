/*
 * Checks textures both in plain memory and through the GPU. PNG coding and pixel setting run
 * without a graphics context, while sampling and read-back need an OffscreenContext that is
 * created first and stays alive for the whole test body. The sampling test goes through DrawStrip,
 * which draws a two-texel texture on a quad into a render target and copies the result back, so
 * the checks see what was drawn and not just the stored settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TestScene.h"

namespace {

using namespace Engine;

TEST(Texture2DTest, PngRoundTripKeepsPixelsAndOrientation) {
  Texture2D original(3, 2);
  original.SetPixel(0, 0, Color32(255, 0, 0, 255));   // lower left
  original.SetPixel(2, 1, Color32(0, 0, 255, 128));   // upper right
  // Alpha 0 with a colour: the comparison of all pixels below fails if coding drops the colour of
  // a transparent pixel.
  original.SetPixel(1, 1, Color32(10, 20, 30, 0));
  const std::vector<std::uint8_t> png = original.EncodeToPNG();
  // A PNG starts with an eight-byte signature whose second byte is 'P'; the size is asserted first
  // because png[1] is read next.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto decoded = Texture2D::FromPNG(png, "round trip");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->GetWidth(), 3);
  EXPECT_EQ(decoded->GetHeight(), 2);
  EXPECT_EQ(decoded->GetPixels(), original.GetPixels());
}

TEST(Texture2DTest, BadBytesAndWrongPixelCountsAreLoggedAndRefused) {
  LogCapture log;
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture2D::FromPNG(junk, "Icons/broken.png"), nullptr);
  EXPECT_EQ(log.Count("Icons/broken.png"), 1);

  Texture2D texture(2, 2);
  // Three pixels for four places: the whole set is refused, so even (0, 0) keeps its cleared
  // value.
  texture.SetPixels(std::vector<Color32>(3, Color32(1, 2, 3, 4)));
  EXPECT_EQ(texture.GetPixel(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(texture.GetPixel(5, 5), Color32(0, 0, 0, 0));
  EXPECT_EQ(log.Count("3 pixels given for a 2x2 texture"), 1);
}

// Samples a 2 x 1 texture (black, white) across a quad with uv 0..2 and reads the picture.
std::unique_ptr<Texture2D> DrawStrip(FilterMode filter, WrapMode wrap) {
  auto texture = std::make_shared<Texture2D>(2, 1);
  texture->SetPixel(0, 0, Color32(0, 0, 0, 255));
  texture->SetPixel(1, 0, Color32(255, 255, 255, 255));
  texture->SetFilterMode(filter);
  texture->SetWrapMode(wrap);
  auto quad = EngineTest::MakeQuad(-5, -5, 5, 5);
  // Same corner order as AddQuad. The quad fills the 64 pixel view, so u = 0..2 puts one copy of
  // the texture on each 32 pixels.
  quad->SetUV0({{0, 0}, {0, 1}, {2, 1}, {2, 0}});
  Material material(Shader::Find("Qub/Unlit"));
  material.SetMainTexture(texture);
  RenderTexture target(64, 64);
  DrawItem item{quad.get(), 0, &material, Mat4(1)};
  Renderer::RenderView(EngineTest::FrontView(), CameraClearFlags::SolidColor, Color(1, 0, 0),
                       &target, std::span(&item, 1));
  // The 1x1 size is only a start: ReadPixels gives the texture the size of its source.
  auto picture = std::make_unique<Texture2D>(1, 1);
  // EXPECT and not ASSERT, since a gtest ASSERT needs a function returning void.
  EXPECT_TRUE(picture->ReadPixels(&target));
  return picture;
}

TEST(Texture2DTest, FilterAndWrapModesChangeSampling) {
  EngineTest::OffscreenContext context;
  ASSERT_TRUE(context.Ready());
  // Pixel x covers uv (x + 0.5) / 32: x = 3 is uv 0.11 (first texel), x = 40 is uv 1.27.
  auto pointRepeat = DrawStrip(FilterMode::Point, WrapMode::Repeat);
  EXPECT_EQ(pointRepeat->GetPixel(3, 32).r, 0);
  EXPECT_EQ(pointRepeat->GetPixel(20, 32).r, 255);
  EXPECT_EQ(pointRepeat->GetPixel(40, 32).r, 0);  // repeated: first texel again
  auto pointClamp = DrawStrip(FilterMode::Point, WrapMode::Clamp);
  EXPECT_EQ(pointClamp->GetPixel(40, 32).r, 255);  // clamped: stays on the last texel
  auto bilinear = DrawStrip(FilterMode::Bilinear, WrapMode::Clamp);
  // The texel centres lie at u = 0.25 and 0.75, so u = 0.453 mixes in about 41% white, near 104 of
  // 255; the wide bounds leave room for rounding.
  const int between = bilinear->GetPixel(14, 32).r;  // uv 0.45: between the texel centres
  EXPECT_GT(between, 60);
  EXPECT_LT(between, 200);
}

TEST(Texture2DTest, ScreenReadBackHasTheScreenSize) {
  EngineTest::OffscreenContext context(40, 30);
  ASSERT_TRUE(context.Ready());
  Renderer::Clear(Color(0, 1, 0));
  Texture2D screen(1, 1);
  // A null target means the screen.
  ASSERT_TRUE(screen.ReadPixels(nullptr));
  EXPECT_EQ(screen.GetWidth(), 40);
  EXPECT_EQ(screen.GetHeight(), 30);
  EXPECT_EQ(screen.GetPixel(39, 29), Color32(0, 255, 0, 255));
}

}  // namespace
