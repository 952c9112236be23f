/*
 * Checks where UI elements end up on the screen. Tests set anchors, pivots, sizes, scales or
 * layout components, call Layout on the canvas with a screen size, and compare the resulting
 * screen rectangles with worked-out ones. Changes to the tree are read back only after another
 * Layout call, so a test lays out again after each round of changes. The canvas scale formulas are
 * checked on their own without a tree, and the last test asks whether the UI covers the screen
 * completely. Rectangles are given by their lower left corner, with y pointing up.
 */
#include "UITestSupport.h"

#include <functional>
#include <memory>

#include "engine/core/Destroy.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectMask.h"

namespace Engine::UITesting {
namespace {

using LayoutTest = UITest;

// The tolerance absorbs rounding from scale factors such as 2/3; the label tells which case of a
// table failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  constexpr float kEps = 0.01f;
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.width, want.width, kEps) << what;
  EXPECT_NEAR(got.height, want.height, kEps) << what;
}

// Match 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms.
// For 2400 x 1080 the ratios are 1.25 and 1, so a match of 0.5 gives the square root of 1.25,
// about 1.118, and not the plain average 1.125. An empty screen gives 1.
TEST(CanvasScale, MatchesWidthHeightOrABlendInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float factor;
  };
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1},
      {{1280, 720}, 0, 2.0f / 3},
      {{1280, 720}, 1, 2.0f / 3},
      {{2400, 1080}, 0, 1.25f},            // a wide phone by width
      {{2400, 1080}, 1, 1},                // and by height
      {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
      {{3840, 2160}, 0.5f, 2},             // a high-DPI screen draws twice as many pixels
      {{0, 0}, 0.5f, 1},                   // no screen yet
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Vec2(1920, 1080), c.match), c.factor, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// Expanding fits the whole reference rectangle on the screen, whatever its shape.
TEST(CanvasScale, ExpandingFitsTheReferenceOnEveryShape) {
  const struct {
    Vec2 screen;
    float factor;
  } cases[] = {
      {{1920, 1080}, 1},
      {{1280, 720}, 2.0f / 3},
      {{2400, 1080}, 1},      // a wide phone: room at the sides
      {{1024, 768}, 0.5333333f},  // a squarer screen: room above and below
      {{1080, 2400}, 0.5625f},  // a phone held upright
      {{0, 0}, 1},
  };
  // The factor is the smaller of the two ratios. For 1024 x 768 these are 1024/1920 = 0.533 and
  // 768/1080 = 0.711, so the width decides.
  for (const auto& c : cases) {
    const float factor = Canvas::ExpandScaleFactorFor(c.screen, Vec2(1920, 1080));
    EXPECT_NEAR(factor, c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
    // The empty screen falls back to a factor of 1, with which the reference cannot fit, so the
    // fit is checked for real sizes only.
    if (c.screen.x > 0) {
      EXPECT_LE(1920 * factor, c.screen.x + 1e-3f);
      EXPECT_LE(1080 * factor, c.screen.y + 1e-3f);
    }
  }
}

// One element under the canvas, placed by anchors, pivot, position and size, at several
// screens: the screen rectangle is the reference layout scaled by the canvas's factor (the
// canvas is the whole screen, so stretched and corner-pinned elements follow its shape).
TEST_F(LayoutTest, AnchorsAndPivotPlaceElementsOnEveryScreen) {
  // Position and size are in reference units, while the wanted rectangle is in screen pixels. Size
  // is added to the span between the anchors: with equal anchors it is the size itself, but the
  // bottom strip's -100 on a 2400 wide span gives 2300.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 screen;
    float match;
    Rect want;
  };
  // For the top right case the factor is 1280/1920 = 2/3. The pivot lies 10 left of and 20 below
  // the corner, and the element reaches another 200 and 100 units from there, so its lower left
  // corner is 210 and 120 units in, at 1140, 640.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1920, 1080}, 0.5f,
       {860, 490, 200, 100}},
      {"top right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {1280, 720}, 0,
       {1280 - 210 * 2.0f / 3, 720 - 120 * 2.0f / 3, 200 * 2.0f / 3, 100 * 2.0f / 3}},
      {"bottom centre, pivot at bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 100}, {2400, 1080}, 1,
       {1200 - 450, 30, 900, 100}},
      {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 80}, {2400, 1080}, 1,
       {50, 0, 2300, 80}},
      {"stretched over all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {2400, 1080}, 0,
       {0, 0, 2400, 1080}},
      {"pivot off-centre moves by the pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100},
       {1920, 1080}, 0.5f, {960, 440, 100, 100}},
  };
  // One element serves all the cases, so each must set every placement field or it would inherit
  // the previous one's.
  RectTransform* r = RectTransform::Create("Element", Root());
  for (const Case& c : cases) {
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    canvas->matchWidthOrHeight = c.match;
    canvas->Layout(c.screen);
    ExpectRect(r->GetScreenRect(), c.want, c.what);
  }
}

TEST_F(LayoutTest, ScaleActsAroundThePivotOnTheElementAndEverythingBelow) {
  canvas->Layout(kScreen);
  RectTransform* panel = RectTransform::Create("Panel", Root());
  // The panel is centred at 960, 540, and half scale shrinks it to 200 x 100 around that point.
  // The child's insets (left 10, bottom 20, right 30, top 40) leave 360 x 140 units, which are
  // drawn as 180 x 70 pixels starting 5 and 10 pixels inside the panel.
  panel->Place(Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(400, 200));
  RectTransform* child = RectTransform::Create("Child", panel->transform());
  child->Stretch(Vec4(10, 20, 30, 40));
  panel->transform()->SetLocalScale(Vec3(0.5f, 0.5f, 1));
  canvas->Layout(kScreen);
  ExpectRect(panel->GetScreenRect(), Rect(960 - 100, 540 - 50, 200, 100), "panel at half size");
  ExpectRect(child->GetScreenRect(), Rect(860 + 5, 490 + 10, 180, 70), "child inset, halved");
  EXPECT_EQ(child->GetScreenScale(), Vec2(0.5f, 0.5f));

  Vec2 local;
  // The point is 90 and 35 pixels from the child's lower left corner; dividing by the scale of 0.5
  // gives 180 and 70 in local units.
  ASSERT_TRUE(child->ScreenToLocal(Vec2(865 + 90, 500 + 35), local));
  EXPECT_NEAR(local.x, 180, 1e-3f);  // the middle of a 360 x 140 child, in its own units
  EXPECT_NEAR(local.y, 70, 1e-3f);

  // A screen hidden by scale 0 hides what is below it too.
  panel->transform()->SetLocalScale(Vec3(0, 0, 0));
  canvas->Layout(kScreen);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(child->IsShown());
  EXPECT_FALSE(child->ScreenToLocal(Vec2(960, 540), local));
  panel->transform()->SetLocalScale(Vec3(1, 1, 1));
  canvas->Layout(kScreen);
  EXPECT_TRUE(child->IsShown());

  // An inactive object is not laid out and does not keep its old rectangle.
  panel->gameObject()->SetActive(false);
  canvas->Layout(kScreen);
  EXPECT_FALSE(child->IsShown());
  EXPECT_EQ(child->GetScreenRect(), Rect());
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeftAndSkipsInactiveChildren) {
  RectTransform* grid = Box("Grid", Root(), Rect(100, 100, 430, 300));
  auto* layout = grid->gameObject()->AddComponent<GridLayout>();
  layout->cellSize = Vec2(100, 50);
  layout->spacing = Vec2(10, 5);
  layout->padding = Vec4(5, 0, 0, 10);  // left, bottom, right, top
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(Box("Cell" + std::to_string(i), grid->transform(), Rect()));
  cells[1]->gameObject()->SetActive(false);
  // A fourth column would need 4 x 100 + 3 x 10 = 430 units, which the grid has only before its
  // left padding of 5 is taken off. The first cell's bottom is at 100 + 300 - 10 - 50 = 340, and
  // the next row lies 50 + 5 lower, at 285.
  canvas->Layout(kScreen);
  // 425 units of width hold 3 cells of 100 with gaps of 10; the inactive one takes no cell.
  ExpectRect(cells[0]->GetScreenRect(), Rect(105, 340, 100, 50), "first");
  ExpectRect(cells[2]->GetScreenRect(), Rect(215, 340, 100, 50), "second place");
  ExpectRect(cells[3]->GetScreenRect(), Rect(325, 340, 100, 50), "third place");
  ExpectRect(cells[4]->GetScreenRect(), Rect(105, 285, 100, 50), "next row");

  // A set column count replaces the one found from the width. The block starts (425 - 210) / 2 =
  // 107.5 units in, and cell 4, the fourth active child, now falls in the second column of the
  // second row.
  layout->columns = 2;
  layout->alignment = Vec2(0.5f, 1);
  canvas->Layout(kScreen);
  // Two columns of 210 centred in 425 units.
  ExpectRect(cells[0]->GetScreenRect(), Rect(105 + 107.5f, 340, 100, 50), "centred block");
  ExpectRect(cells[4]->GetScreenRect(), Rect(105 + 107.5f + 110, 285, 100, 50), "row two, column two");
}

TEST_F(LayoutTest, HorizontalRowKeepsOrSharesWidthsAndAligns) {
  RectTransform* row = Box("Row", Root(), Rect(0, 0, 500, 100));
  auto* layout = row->gameObject()->AddComponent<HorizontalLayout>();
  layout->spacing = 10;
  layout->padding = Vec4(20, 10, 20, 10);
  RectTransform* a = Box("A", row->transform(), Rect(0, 0, 100, 40));
  RectTransform* b = Box("B", row->transform(), Rect(0, 0, 50, 60));
  // Padding leaves 460 x 80 units from 20, 10. Both children are centred on y = 50, so the 40 tall
  // one starts at 30 and the 60 tall one at 20; B follows at 20 + 100 + 10 = 130.
  canvas->Layout(kScreen);
  ExpectRect(a->GetScreenRect(), Rect(20, 30, 100, 40), "own size, middle");
  ExpectRect(b->GetScreenRect(), Rect(130, 20, 50, 60), "after the gap");

  // The row as a whole moves right until B ends at the padding, 500 - 20 = 480, and children sit
  // on the bottom padding.
  layout->alignment = Vec2(1, 0);
  canvas->Layout(kScreen);
  ExpectRect(b->GetScreenRect(), Rect(480 - 50, 10, 50, 60), "right and bottom");

  // Stretching shares what the gap leaves, (460 - 10) / 2 = 225 each, whatever the children's own
  // widths. The row is then full, so the alignment set above no longer moves anything.
  layout->stretchWidth = layout->stretchHeight = true;
  canvas->Layout(kScreen);
  ExpectRect(a->GetScreenRect(), Rect(20, 10, 225, 80), "shared width, full height");
  ExpectRect(b->GetScreenRect(), Rect(255, 10, 225, 80), "second half");
}

// Whether the UI hides what is drawn under it (the world is then not drawn): only a whole,
// opaque plain rectangle over every pixel of the screen does, wherever it sits in the tree.
TEST_F(LayoutTest, OnlyAnOpaqueRectangleOverTheWholeScreenCoversIt) {
  struct Case {
    const char* what;
    // Alters the holder, the cover or its image before the layout; without a change the cover
    // fills the screen.
    std::function<void(RectTransform& holder, RectTransform& cover, Image& image)> change;
    bool covers;
  };
  const Case cases[] = {
      {"stretched over the screen", [](RectTransform&, RectTransform&, Image&) {}, true},
      {"larger than the screen",
       [](RectTransform&, RectTransform& r, Image&) { r.Place({0.5f, 0.5f}, {0, 0}, {4000, 3000}); }, true},
      {"flipped by a negative scale",
       [](RectTransform&, RectTransform& r, Image&) { r.transform()->SetLocalScale({-1, 1, 1}); }, true},
      {"a pixel short of the top",
       [](RectTransform&, RectTransform& r, Image&) { r.Stretch(Vec4(0, 0, 0, 1)); }, false},
      {"moved off one edge",
       [](RectTransform&, RectTransform& r, Image&) { r.anchoredPosition = {5, 0}; }, false},
      {"a little transparent", [](RectTransform&, RectTransform&, Image& i) { i.color.a = 0.99f; }, false},
      {"tinted transparent", [](RectTransform&, RectTransform&, Image& i) { i.SetTint(Color(1, 1, 1, 0.5f)); },
       false},
      {"a sprite, which may have holes",
       [](RectTransform&, RectTransform&, Image& i) { i.sprite = std::make_shared<Sprite>(); }, false},
      {"filled in part", [](RectTransform&, RectTransform&, Image& i) { i.type = ImageType::Filled; }, false},
      {"hidden by scale 0",
       [](RectTransform&, RectTransform& r, Image&) { r.transform()->SetLocalScale({0, 0, 0}); }, false},
      {"its parent hidden by scale 0",
       [](RectTransform& h, RectTransform&, Image&) { h.transform()->SetLocalScale({0, 0, 0}); }, false},
      {"inactive", [](RectTransform&, RectTransform& r, Image&) { r.gameObject()->SetActive(false); }, false},
      {"its graphic disabled", [](RectTransform&, RectTransform&, Image& i) { i.SetEnabled(false); }, false},
      {"clipped by its parent's mask",
       [](RectTransform& h, RectTransform&, Image&) {
         h.gameObject()->AddComponent<RectMask>();
         h.Stretch(Vec4(100, 0, 0, 0));
       },
       false},
      {"inside a mask that holds the screen",
       [](RectTransform& h, RectTransform&, Image&) { h.gameObject()->AddComponent<RectMask>(); }, true},
  };
  for (const Case& c : cases) {
    // A fresh pair is built for each case, so that no change leaks into the next one.
    RectTransform* holder = RectTransform::Create("Holder", Root());
    holder->Stretch();
    RectTransform* cover = RectTransform::Create("Cover", holder->transform());
    cover->Stretch();
    Image* image = cover->gameObject()->AddComponent<Image>();
    c.change(*holder, *cover, *image);
    // The layout must come after the change and before the question, since the answer depends on
    // where elements now lie.
    canvas->Layout(screen);
    EXPECT_EQ(Canvas::CoversScreen(), c.covers) << c.what;
    // Destroyed at once, together with the cover below it, so that an old cover cannot answer for
    // the next case.
    DestroyImmediate(holder->gameObject());
  }
  // The last case did cover the screen, so this also shows that its result does not linger once
  // the cover is gone.
  canvas->Layout(screen);
  EXPECT_FALSE(Canvas::CoversScreen()) << "an empty canvas";
}

}  // namespace
}  // namespace Engine::UITesting
