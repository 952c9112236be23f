#include "UITestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/OffscreenContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine::UITesting {
namespace {

using UIPictureTest = UITest;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A small screen laid out for 1920 x 1080 and drawn at a quarter of that: a backdrop, a button
// with a label, a bar filled halfway, a ring filled a quarter and a line of coloured text.
TEST_F(UIPictureTest, ASmallScreenDrawsScaledToTheTarget) {
  EngineTest::OffscreenContext context(480, 270);
  ASSERT_TRUE(context.Ready());
  Renderer::SetScreenSize(Int2(480, 270));
  RectTransform* backdrop = RectTransform::Create("Backdrop", Root());
  backdrop->Stretch();
  backdrop->gameObject()->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.3f);

  RectTransform* button = Box("Button", Root(), Rect(760, 440, 400, 200));
  button->GetComponent<Image>()->color = Color(0.5f, 0.5f, 0.5f);
  button->gameObject()->AddComponent<Button>();
  RectTransform* label = RectTransform::Create("Label", button->transform());
  label->Stretch();
  auto* text = label->gameObject()->AddComponent<Text>();
  text->SetFontSize(100);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("Play");

  Box("BarBack", Root(), Rect(100, 100, 800, 80))->GetComponent<Image>()->color = Color(0, 0, 0);
  auto* bar = Box("Bar", Root(), Rect(100, 100, 800, 80))->GetComponent<Image>();
  bar->color = Color(0.9f, 0.1f, 0.1f);
  bar->type = ImageType::Filled;
  bar->SetFillAmount(0.5f);

  auto* ring = Box("Ring", Root(), Rect(1620, 780, 200, 200))->GetComponent<Image>();
  ring->color = Color(0.1f, 0.9f, 0.1f);
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = FillOrigin::Top;
  ring->SetFillAmount(0.25f);

  RectTransform* line = RectTransform::Create("Line", Root());
  line->Place(Vec2(0, 1), Vec2(100, -60), Vec2(1200, 120));
  auto* title = line->gameObject()->AddComponent<Text>();
  title->SetFontSize(100);
  title->SetText("<color=#FFFF00>Qub</color> UI");

  Renderer::Clear(Color(0, 0, 0));
  Canvas::LayoutAll(Vec2(480, 270));
  SpriteBatch batch;
  batch.Begin();
  Canvas::DrawAll(batch);
  batch.End();
  const auto file = std::filesystem::temp_directory_path() / "qub-ui-test" / "screen.png";
  const Screenshot::Result shot = Screenshot::Capture(file);
  ASSERT_TRUE(shot.ok) << shot.error;
  auto picture = Texture2D::FromPNG(ReadBytes(file), file.string());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), 480);

  const auto near = [&](int x, int y, Color32 want) {
    const Color32 c = picture->GetPixel(x, y);
    return std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12;
  };
  EXPECT_TRUE(near(10, 135, Color32(26, 26, 77))) << "backdrop";
  EXPECT_TRUE(near(195, 115, Color32(128, 128, 128))) << "button, beside its label";
  EXPECT_TRUE(near(60, 35, Color32(230, 26, 26))) << "the filled half of the bar";
  EXPECT_TRUE(near(180, 35, Color32(0, 0, 0))) << "the empty half";
  EXPECT_TRUE(near(442, 232, Color32(26, 230, 26))) << "the ring's first quarter, clockwise from the top";
  EXPECT_TRUE(near(418, 208, Color32(26, 26, 77))) << "the rest of the ring is empty";
  // White label pixels inside the button, yellow title pixels at the top left.
  bool white = false, yellow = false;
  for (int y = 110; y < 160; ++y)
    for (int x = 190; x < 290; ++x) white = white || near(x, y, Color32(255, 255, 255));
  for (int y = 230; y < 262; ++y)
    for (int x = 25; x < 70; ++x) yellow = yellow || near(x, y, Color32(255, 255, 0));
  EXPECT_TRUE(white);
  EXPECT_TRUE(yellow);
}

// A graphic that only counts its draws.
class CountedGraphic : public Graphic {
public:
  int draws = 0;
  void Draw(SpriteBatch&, const Rect&, Vec2) override { ++draws; }
};

// What an opaque rectangle over the whole screen hides is not drawn (on a software rasteriser
// every hidden pixel costs): neither what comes before it in its tree nor the canvases under
// it; what comes after it, over it, is drawn.
TEST_F(UIPictureTest, WhatAnOpaqueRectangleOverTheScreenHidesIsNotDrawn) {
  EngineTest::OffscreenContext context(480, 270);
  ASSERT_TRUE(context.Ready());
  Renderer::SetScreenSize(Int2(480, 270));
  auto* lower = GameObject::Create("Lower")->AddComponent<Canvas>();
  lower->SetSortingOrder(-1);
  const auto counted = [](const char* name, Transform* parent) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(200, 100));
    return r->gameObject()->AddComponent<CountedGraphic>();
  };
  CountedGraphic* underAll = counted("UnderAll", lower->transform());
  CountedGraphic* before = counted("Before", Root());
  RectTransform* cover = RectTransform::Create("Cover", Root());
  cover->Stretch();
  Image* coverImage = cover->gameObject()->AddComponent<Image>();
  CountedGraphic* onCover = counted("OnCover", cover->transform());
  CountedGraphic* over = counted("Over", Root());

  const auto draw = [&] {
    for (CountedGraphic* g : {underAll, before, onCover, over}) g->draws = 0;
    Canvas::LayoutAll(Vec2(480, 270));
    SpriteBatch batch;
    batch.Begin();
    Canvas::DrawAll(batch);
    batch.End();
    return std::vector<int>{underAll->draws, before->draws, onCover->draws, over->draws};
  };
  EXPECT_EQ(draw(), (std::vector<int>{0, 0, 1, 1}));
  coverImage->color.a = 0.5f;  // the things under it show through
  EXPECT_EQ(draw(), (std::vector<int>{1, 1, 1, 1}));
  coverImage->color.a = 1;
  cover->transform()->SetLocalScale({0, 0, 0});  // hidden, with what it holds
  EXPECT_EQ(draw(), (std::vector<int>{1, 1, 0, 1}));
}

}  // namespace
}  // namespace Engine::UITesting
