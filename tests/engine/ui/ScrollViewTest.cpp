#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

namespace Engine::UITesting {
namespace {

class ScrollViewTest : public UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
    // A 400 x 300 view on a list 400 x 1000, its top at the view's top.
    view = Box("View", Root(), Rect(100, 100, 400, 300));
    view->gameObject()->AddComponent<RectMask>();
    scroll = view->gameObject()->AddComponent<ScrollView>();
    content = RectTransform::Create("Content", view->transform());
    content->anchorMin = content->anchorMax = content->pivot = Vec2(0, 1);
    content->sizeDelta = Vec2(400, 1000);
    scroll->SetContent(content);
    RectTransform* entry = Box("Entry", content->transform(), Rect(0, 900, 400, 100));
    entry->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    canvas->Layout(screen);
  }
  float ContentTop() {
    canvas->Layout(screen);
    const Rect r = content->GetScreenRect();
    return r.y + r.height;
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithThePointerNoFurtherThanItReaches) {
  EXPECT_EQ(ContentTop(), 400);
  EXPECT_FLOAT_EQ(scroll->GetNormalizedPosition().y, 1);
  // The drag starts on a button, so it scrolls and does not click.
  MouseTo(Vec2(300, 350));
  MouseLeft(true);
  MouseTo(Vec2(300, 370));
  MouseTo(Vec2(300, 500));
  EXPECT_EQ(ContentTop(), 550);
  MouseTo(Vec2(300, 350));
  MouseTo(Vec2(300, 2000));  // far past the end: the bottom of the list stops at the view's
  EXPECT_EQ(ContentTop(), 100 + 1000);
  EXPECT_FLOAT_EQ(scroll->GetNormalizedPosition().y, 0);
  MouseLeft(false);
  EXPECT_EQ(clicks, 0);
  MouseTo(Vec2(300, -2000));
  EXPECT_EQ(ContentTop(), 1100);  // no press, no drag

  // Sideways it does not move: the view scrolls vertically only.
  MouseTo(Vec2(300, 300));
  MouseLeft(true);
  MouseTo(Vec2(500, 200));
  MouseLeft(false);
  canvas->Layout(screen);
  EXPECT_EQ(content->GetScreenRect().x, 100);
  EXPECT_EQ(ContentTop(), 1000);
}

TEST_F(ScrollViewTest, TheWheelScrollsByStepsAndPositionsAreSetByFraction) {
  MouseTo(Vec2(300, 300));
  Frame([](InputSystem& in) { in.GetMouse().AddScroll(Vec2(0, -2)); });  // towards the player
  EXPECT_EQ(ContentTop(), 400 + 80);
  Frame([](InputSystem& in) { in.GetMouse().AddScroll(Vec2(0, 5)); });
  EXPECT_EQ(ContentTop(), 400);  // the top does not come down into the view

  scroll->SetNormalizedPosition(Vec2(0, 0.5f));
  EXPECT_EQ(ContentTop(), 400 + 350);
  EXPECT_FLOAT_EQ(scroll->GetNormalizedPosition().y, 0.5f);

  // Content shorter than the view stays at its top whatever is asked.
  content->sizeDelta = Vec2(400, 100);
  Frame([](InputSystem& in) { in.GetMouse().AddScroll(Vec2(0, -3)); });
  EXPECT_EQ(ContentTop(), 400);
}

}  // namespace
}  // namespace Engine::UITesting
