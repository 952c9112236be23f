/*
 * Draws sprites, fills, sliced frames and text through a SpriteBatch into a 100 x 100 render
 * texture and checks single pixels. Start opens the batch on a black base, the test adds its own
 * drawing and calls End, and only then does Read fetch the picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace Engine;

class SpriteBatchTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(context.Ready()); }

  std::unique_ptr<Texture2D> Read() {
    auto picture = std::make_unique<Texture2D>(1, 1);
    EXPECT_TRUE(picture->ReadPixels(&target));
    return picture;
  }
  // Leaves the batch open for the caller to end. The opaque rectangle hides what an earlier pass
  // drew, and counts as a draw of its own.
  void Start() {
    batch.Begin(&target);
    batch.DrawRect(Rect(0, 0, 100, 100), Color(0, 0, 0, 1));
  }

  // Declared first so that it is destroyed last, after the batch and target.
  EngineTest::OffscreenContext context;
  RenderTexture target{100, 100};
  SpriteBatch batch;
};

// The threshold sits well between the white fills and the black base, so slight rounding does not
// matter.
bool IsWhite(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

TEST_F(SpriteBatchTest, TintedSpriteShowsItsTextureRegion) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      texture->SetPixel(x, y, x < 2 ? Color32(255, 255, 255, 255) : Color32(255, 0, 0, 255));
  texture->SetFilterMode(FilterMode::Point);
  // Selects the red right half of the texture. The tint multiplies the texel, so red becomes 0.5 *
  // 255, about 128, and green stays 0.
  Sprite right{texture, Rect(2, 0, 2, 4), {}};
  Start();
  batch.DrawSprite(right, Rect(10, 10, 30, 30), Color(0.5f, 1, 1, 1));
  batch.End();
  const auto picture = Read();
  const Color32 c = picture->GetPixel(25, 25);
  EXPECT_NEAR(c.r, 128, 2);  // red texel, tinted by half
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(picture->GetPixel(50, 50), Color32(0, 0, 0, 255));
}

TEST_F(SpriteBatchTest, FillsCoverTheirShare) {
  // With no texture the sprite draws as plain white, so the pixels show the fill shape alone.
  Sprite white{};
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    bool clockwise;
    Vec2 filled, empty;  // sample points in a 0..100 rect
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.3f, true, {20, 50}, {40, 50}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.3f, true, {80, 50}, {60, 50}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, true, {50, 30}, {50, 70}},
      {FillMethod::Vertical, FillOrigin::Top, 0.25f, true, {50, 90}, {50, 60}},
      // From the top, clockwise, a quarter: the upper-right quadrant.
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, true, {75, 75}, {25, 75}},
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, false, {25, 75}, {75, 75}},
      // From the bottom, clockwise, three quarters: all but the lower-right quadrant.
      {FillMethod::Radial360, FillOrigin::Bottom, 0.75f, true, {80, 80}, {80, 20}},
  };
  for (const Case& c : cases) {
    // Repainting black for each case keeps the previous fill from showing at the empty sample
    // point.
    Start();
    batch.DrawFilled(white, Rect(0, 0, 100, 100), Color(1, 1, 1), c.method, c.amount, c.origin,
                     c.clockwise);
    batch.End();
    const auto picture = Read();
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " +
                 std::to_string(static_cast<int>(c.origin)) + " amount " + std::to_string(c.amount));
    EXPECT_TRUE(IsWhite(picture->GetPixel(int(c.filled.x), int(c.filled.y))));
    EXPECT_FALSE(IsWhite(picture->GetPixel(int(c.empty.x), int(c.empty.y))));
  }
}

TEST_F(SpriteBatchTest, NineSliceKeepsCornersAndStretchesTheCentre) {
  // 8 x 8: a 2-pixel red frame around a green centre.
  auto texture = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool frame = x < 2 || y < 2 || x >= 6 || y >= 6;
      texture->SetPixel(x, y, frame ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
    }
  texture->SetFilterMode(FilterMode::Point);
  // The empty rectangle selects the whole texture; the four border widths are 2 pixels each.
  Sprite framed{texture, {}, Vec4(2, 2, 2, 2)};
  Start();
  batch.DrawSliced(framed, Rect(10, 10, 80, 60), Color(1, 1, 1));
  batch.End();
  const auto picture = Read();
  EXPECT_EQ(picture->GetPixel(11, 11).r, 255);  // corner, 2 pixels wide as in the sprite
  // Plain stretching would widen the frame to 2 * 80 / 8 = 20 pixels and make this pixel red.
  // Sliced, the border covers only 10 and 11.
  EXPECT_EQ(picture->GetPixel(13, 40).g, 255);  // just past the left border
  EXPECT_EQ(picture->GetPixel(50, 40).g, 255);  // stretched centre
  EXPECT_EQ(picture->GetPixel(88, 68).r, 255);  // upper-right corner
}

TEST_F(SpriteBatchTest, ClipRectLimitsDrawingAndTextureChangesSplitDraws) {
  Start();
  batch.SetClipRect(Rect(0, 0, 50, 100));
  batch.DrawRect(Rect(0, 0, 100, 100), Color(1, 1, 1));
  // The text starts at x = 60, outside the clip, so the clip must be lifted first.
  batch.SetClipRect(std::nullopt);
  Font* font = Font::GetDefault();
  ASSERT_NE(font, nullptr);
  TextSettings settings;
  batch.DrawText(*font, "x", Rect(60, 60, 40, 40), settings);
  batch.End();
  const auto picture = Read();
  EXPECT_TRUE(IsWhite(picture->GetPixel(25, 50)));
  // Right of the clip edge and below the text, so only an unclipped rectangle could whiten it.
  EXPECT_FALSE(IsWhite(picture->GetPixel(75, 20)));
  // The two rectangles cannot share a draw because the clip changed between them.
  EXPECT_EQ(batch.GetDrawCallCount(), 3);  // black, clipped white, text atlas
}

}  // namespace
