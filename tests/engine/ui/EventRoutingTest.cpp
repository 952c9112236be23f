#include "UITestSupport.h"

#include "engine/ui/RectMask.h"

namespace Engine::UITesting {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using EventRoutingTest = UITest;

PointerRecorder* Hear(RectTransform* r, Journal& journal, const std::string& label) {
  return r->gameObject()->AddComponent<PointerRecorder>(journal, label);
}

TEST_F(EventRoutingTest, TheTopmostElementUnderThePointerGetsThePress) {
  RectTransform* back = Box("Back", Root(), Rect(100, 100, 300, 300));
  RectTransform* front = Box("Front", Root(), Rect(200, 200, 100, 100));
  Hear(back, journal, "back");
  Hear(front, journal, "front");
  // A later sibling is drawn over an earlier one and so is hit first.
  Click(Vec2(250, 250));
  EXPECT_THAT(Take(), ElementsAre("front.Enter", "front.Down", "front.Up", "front.Click"));
  Click(Vec2(150, 150));
  EXPECT_THAT(Take(), ElementsAre("front.Exit", "back.Enter", "back.Down", "back.Up", "back.Click"));

  // A canvas of a higher sorting order lies over this one.
  GameObject* top = GameObject::Create("Top");
  auto* overlay = top->AddComponent<Canvas>();
  overlay->SetSortingOrder(5);
  Hear(Box("Popup", top->transform(), Rect(0, 0, 200, 200)), journal, "popup");
  // One enabled later with the default order still lies below it.
  Hear(Box("Late", GameObject::Create("Later")->AddComponent<Canvas>()->transform(), Rect(0, 0, 200, 200)),
       journal, "late");
  Click(Vec2(150, 150));
  EXPECT_THAT(Take(), ElementsAre("back.Exit", "popup.Enter", "popup.Down", "popup.Up", "popup.Click"));
  // Lowered below the rest, it is hit last.
  overlay->SetSortingOrder(-1);
  Click(Vec2(150, 150));
  EXPECT_THAT(Take(), ElementsAre("popup.Exit", "late.Enter", "late.Down", "late.Up", "late.Click"));
}

TEST_F(EventRoutingTest, EventsGoToTheNearestHandlerUpTheTreeAndSkipWhatCannotBeHit) {
  RectTransform* button = Box("Button", Root(), Rect(100, 100, 200, 100));
  Hear(button, journal, "button");
  // The label has a graphic but no handler: its parent hears the press.
  RectTransform* label = Box("Label", button->transform(), Rect(10, 10, 50, 50));
  Click(Vec2(120, 120));
  EXPECT_THAT(Take(), ElementsAre("button.Enter", "button.Down", "button.Up", "button.Click"));
  EXPECT_EQ(EventSystem::Main().GetHovered(EventSystem::kMousePointerId), label->gameObject());

  // Not a raycast target, a disabled graphic, a hidden screen, an area clipped by a mask: all
  // let the pointer through to nothing.
  MouseTo(Vec2(1000, 1000));
  Take();
  button->GetComponent<Image>()->raycastTarget = false;
  label->GetComponent<Image>()->SetEnabled(false);
  Click(Vec2(250, 150));
  EXPECT_THAT(Take(), IsEmpty());
  button->GetComponent<Image>()->raycastTarget = true;
  button->transform()->SetLocalScale(Vec3(0, 0, 0));
  Click(Vec2(250, 150));
  EXPECT_THAT(Take(), IsEmpty());
  button->transform()->SetLocalScale(Vec3(1, 1, 1));

  RectTransform* viewport = Box("Viewport", Root(), Rect(500, 500, 100, 100));
  viewport->GetComponent<Image>()->raycastTarget = false;
  viewport->gameObject()->AddComponent<RectMask>();
  Hear(Box("Content", viewport->transform(), Rect(0, -100, 100, 300)), journal, "content");
  Click(Vec2(550, 450));  // content, but outside the viewport
  EXPECT_THAT(Take(), IsEmpty());
  Click(Vec2(550, 550));
  EXPECT_THAT(Take(), ElementsAre("content.Enter", "content.Down", "content.Up", "content.Click"));
}

TEST_F(EventRoutingTest, EnterAndExitFollowThePointerAcrossParentsAndChildren) {
  RectTransform* panel = Box("Panel", Root(), Rect(100, 100, 400, 400));
  RectTransform* item = Box("Item", panel->transform(), Rect(100, 100, 100, 100));
  Hear(panel, journal, "panel");
  Hear(item, journal, "item");
  MouseTo(Vec2(150, 150));
  EXPECT_THAT(Take(), ElementsAre("panel.Enter"));
  // Onto the child: the parent is still under the pointer and hears no exit.
  MouseTo(Vec2(250, 250));
  EXPECT_THAT(Take(), ElementsAre("item.Enter"));
  MouseTo(Vec2(260, 260));
  EXPECT_THAT(Take(), IsEmpty());
  MouseTo(Vec2(450, 450));
  EXPECT_THAT(Take(), ElementsAre("item.Exit"));
  MouseTo(Vec2(800, 800));
  EXPECT_THAT(Take(), ElementsAre("panel.Exit"));
}

TEST_F(EventRoutingTest, AClickNeedsTheReleaseOverTheElementThePressBeganOn) {
  Hear(Box("A", Root(), Rect(0, 0, 100, 100)), journal, "a");
  Hear(Box("B", Root(), Rect(200, 0, 100, 100)), journal, "b");
  MouseTo(Vec2(50, 50));
  MouseLeft(true);
  MouseTo(Vec2(250, 50));
  MouseLeft(false);
  // The press's owner hears the release wherever it happens, but nobody is clicked.
  EXPECT_THAT(Take(), ElementsAre("a.Enter", "a.Down", "a.Exit", "b.Enter", "a.Up"));

  // Leaving and coming back before the release still clicks.
  MouseTo(Vec2(50, 50));
  MouseLeft(true);
  MouseTo(Vec2(500, 500));
  MouseTo(Vec2(60, 60));
  MouseLeft(false);
  EXPECT_THAT(Take(), ElementsAre("b.Exit", "a.Enter", "a.Down", "a.Exit", "a.Enter", "a.Up", "a.Click"));
}

TEST_F(EventRoutingTest, ADragBeginsPastTheThresholdAndTakesThePressFromAnotherHandler) {
  RectTransform* list = Box("List", Root(), Rect(0, 0, 400, 400));
  list->gameObject()->AddComponent<DragRecorder>(journal, "list");
  Hear(Box("Entry", list->transform(), Rect(0, 0, 100, 100)), journal, "entry");
  MouseTo(Vec2(50, 50));
  Take();
  MouseLeft(true);
  MouseTo(Vec2(55, 50));  // under the threshold: no drag yet
  EXPECT_THAT(Take(), ElementsAre("entry.Down"));
  MouseTo(Vec2(50, 70));
  // The drag's owner differs from the press's: the press ends and no click will come.
  EXPECT_THAT(Take(), ElementsAre("entry.Up", "list.BeginDrag", "list.Drag"));
  MouseTo(Vec2(50, 90));
  MouseLeft(false);
  EXPECT_THAT(Take(), ElementsAre("list.Drag", "list.EndDrag"));

  // A still press and release over the entry is a click as usual.
  MouseLeft(true);
  MouseLeft(false);
  EXPECT_THAT(Take(), ElementsAre("entry.Down", "entry.Up", "entry.Click"));
}

TEST_F(EventRoutingTest, SeveralFingersPressDragAndClickEachOnTheirOwn) {
  screen = Vec2(2400, 1080);
  canvas->matchWidthOrHeight = 1;
  EventSystem::Main().SetMouseEnabled(false);  // the touch layout
  RectTransform* stick = Box("Stick", Root(), Rect(0, 0, 400, 400));
  stick->gameObject()->AddComponent<DragRecorder>(journal, "stick");
  Hear(Box("Jump", Root(), Rect(2000, 100, 200, 200)), journal, "jump");
  Frame([](InputSystem& in) {
    in.GetTouchscreen().FingerDown(1, Vec2(200, 200));
    in.GetTouchscreen().FingerDown(2, Vec2(2100, 200));
  });
  EXPECT_THAT(Take(), ElementsAre("stick.Enter#1", "stick.Down#1", "jump.Enter#2", "jump.Down#2"));
  EXPECT_TRUE(EventSystem::Main().IsPointerOverUI(1));
  EXPECT_TRUE(EventSystem::Main().IsPointerOverUI(2));

  // The stick finger drags (its press stays the stick's own) while the jump finger lets go over
  // its button.
  Frame([](InputSystem& in) {
    in.GetTouchscreen().FingerMove(1, Vec2(260, 200));
    in.GetTouchscreen().FingerUp(2, Vec2(2100, 200));
  });
  EXPECT_THAT(Take(), ElementsAre("stick.BeginDrag#1", "stick.Drag#1", "jump.Up#2",
                                  "jump.Click#2", "jump.Exit#2"));
  // The stick keeps the finger even off its rectangle; a new finger is a new pointer.
  Frame([](InputSystem& in) {
    in.GetTouchscreen().FingerMove(1, Vec2(1200, 700));
    in.GetTouchscreen().FingerDown(3, Vec2(2100, 150));
  });
  EXPECT_THAT(Take(), ElementsAre("stick.Exit#1", "stick.Drag#1", "jump.Enter#3", "jump.Down#3"));
  EXPECT_TRUE(EventSystem::Main().IsPointerOverUI(1));  // its press began on the stick
  Frame([](InputSystem& in) { in.GetTouchscreen().FingerUp(1, Vec2(1200, 700)); });
  EXPECT_THAT(Take(), ElementsAre("stick.Up#1", "stick.EndDrag#1"));
  Frame();
  EXPECT_FALSE(EventSystem::Main().IsPointerOverUI(1));
  EXPECT_TRUE(EventSystem::Main().IsPointerOverUI(3));
}

TEST_F(EventRoutingTest, OverUIIsReportedForHitsAndForPressesThatBeganOnUI) {
  Box("Hotbar", Root(), Rect(600, 0, 720, 80));
  const auto over = [] { return EventSystem::Main().IsPointerOverUI(EventSystem::kMousePointerId); };
  MouseTo(Vec2(900, 500));
  EXPECT_FALSE(over());
  EXPECT_FALSE(EventSystem::Main().IsAnyPointerOverUI());
  MouseTo(Vec2(900, 40));
  EXPECT_TRUE(over());
  // A press that began in the world stays the world's when it moves over the hotbar...
  MouseTo(Vec2(900, 500));
  MouseLeft(true);
  MouseTo(Vec2(900, 40));
  EXPECT_TRUE(over());  // ...though the pointer itself is over the hotbar now.
  MouseTo(Vec2(900, 500));
  EXPECT_FALSE(over());
  MouseLeft(false);
  // One that began on the hotbar stays the UI's while held.
  MouseTo(Vec2(900, 40));
  MouseLeft(true);
  MouseTo(Vec2(900, 500));
  EXPECT_TRUE(over());
  MouseLeft(false);
  EXPECT_FALSE(over());

  // With the cursor hidden for mouse look, the mouse is no pointer at all.
  MouseTo(Vec2(900, 40));
  input.GetMouse().SetRelativeMode(true);
  Frame();
  EXPECT_FALSE(over());
  input.GetMouse().SetRelativeMode(false);
  Frame();
  EXPECT_TRUE(over());
  EventSystem::Main().SetMouseEnabled(false);
  Frame();
  EXPECT_FALSE(over());
}

TEST_F(EventRoutingTest, APointerThatGoesAwayLetsGoWithoutAClick) {
  Hear(Box("Button", Root(), Rect(0, 0, 100, 100)), journal, "button");
  MouseTo(Vec2(50, 50));
  MouseLeft(true);
  Take();
  input.GetMouse().SetCursorVisible(false);
  Frame();
  EXPECT_THAT(Take(), ElementsAre("button.Up", "button.Exit"));
  input.GetMouse().SetCursorVisible(true);
  Frame([](InputSystem& in) { in.GetMouse().SetButton(Engine::MouseButton::Left, false); });
  EXPECT_THAT(Take(), ElementsAre("button.Enter"));

  Frame([](InputSystem& in) { in.GetTouchscreen().FingerDown(4, Vec2(50, 50)); });
  Take();
  Frame([](InputSystem& in) { in.GetTouchscreen().CancelAll(); });
  EXPECT_THAT(Take(), ElementsAre("button.Up#4", "button.Exit#4"));
}

}  // namespace
}  // namespace Engine::UITesting
