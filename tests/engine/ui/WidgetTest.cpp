/*
 * Drives a button, a slider and a drop-down with simulated mouse frames and checks their state,
 * callbacks and geometry; an image's fill amount is checked by direct calls. The widgets are built
 * under the fixture's canvas, which is laid out again before rectangles are read. At the fixture's
 * 1920 x 1080 screen one canvas unit is one pixel, so the numbers given to Box are also mouse
 * coordinates, with y growing upwards.
 */
#include "UITestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine::UITesting {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

using WidgetTest = UITest;

TEST_F(WidgetTest, ButtonClicksOnlyWhileInteractableAndTintsItsGraphicByState) {
  RectTransform* r = Box("Button", Root(), Rect(100, 100, 200, 80));
  auto* button = r->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  const Graphic* g = r->GetComponent<Image>();
  EXPECT_EQ(button->GetState(), SelectionState::Normal);
  EXPECT_EQ(g->GetTint(), button->colors.normal);
  MouseTo(Vec2(150, 150));
  EXPECT_EQ(button->GetState(), SelectionState::Highlighted);
  EXPECT_EQ(g->GetTint(), button->colors.highlighted);
  MouseLeft(true);
  EXPECT_EQ(button->GetState(), SelectionState::Pressed);
  EXPECT_EQ(g->GetTint(), button->colors.pressed);
  MouseLeft(false);
  EXPECT_EQ(clicks, 1);
  // The pointer still rests on the button after the release, so it goes back to highlighted and
  // not to normal.
  EXPECT_EQ(button->GetState(), SelectionState::Highlighted);
  MouseTo(Vec2(900, 900));
  EXPECT_EQ(button->GetState(), SelectionState::Normal);

  button->SetInteractable(false);
  EXPECT_EQ(g->GetTint(), button->colors.disabled);
  Click(Vec2(150, 150));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->GetState(), SelectionState::Disabled);
  button->SetInteractable(true);
  Click(Vec2(160, 150));
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, SliderFollowsThePointerAtOnceAndMovesItsFillAndHandle) {
  RectTransform* r = Box("Slider", Root(), Rect(100, 100, 400, 40));
  auto* slider = r->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Box("Fill", r->transform(), Rect());
  RectTransform* handle = Box("Handle", r->transform(), Rect(0, 0, 20, 0));
  // With the pivot in the middle, the handle is centred on the value: at 10 its centre is at x 500
  // and its left edge at 490.
  handle->pivot = Vec2(0.5f, 0.5f);
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  slider->SetRange(0, 10);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  MouseTo(Vec2(200, 120));  // a quarter along
  MouseLeft(true);
  // The press alone sets the value, before any release: (200 - 100) / 400 of the range 0 to 10 is
  // 2.5.
  EXPECT_FLOAT_EQ(slider->GetValue(), 2.5f);
  MouseTo(Vec2(203, 120));  // no drag threshold for a slider
  EXPECT_FLOAT_EQ(slider->GetValue(), 2.575f);
  MouseTo(Vec2(900, 300));  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->GetValue(), 10);
  MouseLeft(false);
  EXPECT_THAT(seen, ElementsAre(FloatEq(2.5f), FloatEq(2.575f), FloatEq(10)));
  canvas->Layout(screen);
  EXPECT_EQ(fill->GetScreenRect(), Rect(100, 100, 400, 40));
  EXPECT_NEAR(handle->GetScreenRect().x, 490, 1e-3f);

  slider->SetWholeNumbers(true);
  seen.clear();
  Click(Vec2(100 + 400 * 0.33f, 120));
  // 0.33 of the range is 3.3, which becomes 3.
  EXPECT_FLOAT_EQ(slider->GetValue(), 3);
  slider->SetValue(3);  // no change, no call
  slider->SetValueWithoutNotify(7);
  // Just the click reports: setting 3 again changes nothing, and the silent setter moves the value
  // to 7 without a call, which makes the fill 0.7 * 400 = 280 wide.
  EXPECT_THAT(seen, ElementsAre(3.0f));
  canvas->Layout(screen);
  EXPECT_NEAR(fill->GetScreenRect().width, 280, 1e-3f);

  // Reversed and vertical directions measure from the other end and along y.
  slider->direction = SliderDirection::TopToBottom;
  r->sizeDelta = Vec2(40, 400);
  canvas->Layout(screen);
  Click(Vec2(120, 100 + 400 * 0.9f));
  // y 460 is 0.9 of the way up, so 0.1 from the top, where this direction starts; the fill then
  // hangs from the top edge with its lower side at 460.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
  canvas->Layout(screen);
  EXPECT_NEAR(fill->GetScreenRect().y, 100 + 400 * 0.9f, 1e-3f);

  slider->SetInteractable(false);
  Click(Vec2(120, 110));
  // Had it been heard, this press near the bottom would have given 10.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
}

TEST_F(WidgetTest, DropdownOpensAListOverTheCanvasAndChoosesOrCloses) {
  FrameLoop loop;
  RectTransform* r = Box("Dropdown", Root(), Rect(100, 800, 300, 60));
  auto* dropdown = r->gameObject()->AddComponent<Dropdown>();
  RectTransform* label = RectTransform::Create("Caption", r->transform());
  auto* caption = label->gameObject()->AddComponent<Text>();
  dropdown->SetCaption(caption);
  dropdown->SetOptions({"Survival", "Creative", "Spectator"});
  // A button drawn after the drop-down, where the list will open.
  RectTransform* under = Box("Under", Root(), Rect(100, 650, 300, 100));
  int underClicks = 0;
  under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });
  std::vector<int> seen;
  dropdown->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  EXPECT_EQ(caption->GetText(), "Survival");

  Click(Vec2(200, 830));
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->GetList();
  ASSERT_EQ(list->transform()->childCount(), 3);
  canvas->Layout(screen);
  // Below the drop-down, as wide, one item height per option.
  EXPECT_EQ(list->GetComponent<RectTransform>()->GetScreenRect(), Rect(100, 620, 300, 180));
  // The second option lies over the other button, and wins.
  Click(Vec2(200, 710));
  // Items are 60 high from 800 down, so the second covers y 680 to 740; the click at 710 is also
  // inside Under, which spans 650 to 750.
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->GetValue(), 1);
  EXPECT_EQ(caption->GetText(), "Creative");
  EXPECT_EQ(underClicks, 0);
  loop.RunFrame();  // the list goes at the end of the frame

  // A click anywhere else only closes the list.
  Click(Vec2(200, 830));
  ASSERT_TRUE(dropdown->IsExpanded());
  Click(Vec2(1500, 200));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->GetValue(), 1);
  loop.RunFrame();
  Click(Vec2(200, 700));
  EXPECT_EQ(underClicks, 1);  // the blocker is gone with the list
  // Closing the list by a click elsewhere reports no choice.
  EXPECT_THAT(seen, ElementsAre(1));

  // A drop-down at the bottom opens upwards; values are kept within the options.
  r->anchoredPosition = Vec2(100, 20);
  canvas->Layout(screen);
  dropdown->Show();
  canvas->Layout(screen);
  // Below y 20 there is no room for 180, so the list rises from the top edge at 20 + 60 = 80.
  EXPECT_EQ(dropdown->GetList()->GetComponent<RectTransform>()->GetScreenRect(), Rect(100, 80, 300, 180));
  dropdown->Hide();
  dropdown->SetValue(9);
  // An index past the end becomes the last one, 2 of three options; cutting the options to one
  // then pulls the value down to 0 and refreshes the caption.
  EXPECT_EQ(dropdown->GetValue(), 2);
  dropdown->SetOptions({"Only"});
  EXPECT_EQ(dropdown->GetValue(), 0);
  EXPECT_EQ(caption->GetText(), "Only");
}

TEST_F(WidgetTest, FillAmountIsKeptWithinZeroAndOne) {
  auto* image = Box("Bar", Root(), Rect())->GetComponent<Image>();
  EXPECT_EQ(image->GetFillAmount(), 1);
  for (const auto& [set, want] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
    image->SetFillAmount(set);
    EXPECT_EQ(image->GetFillAmount(), want) << set;
  }
}

}  // namespace
}  // namespace Engine::UITesting
