// One slot element in a bare canvas: presses, the Selected element and the selection frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestSupport.h"
#include "game/ui/BlockElement.h"

namespace Qub {
namespace {

class BlockElementTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::GameObject* root = Engine::SceneManager::GetActiveScene().CreateGameObject("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    // The element is not moved after it is made, so it sits at the centre of the canvas, where
    // Down and Up place the finger.
    element = Engine::Instantiate(BlockElement::Build, root->transform())->GetComponent<BlockElement>();
  }
  void Down() {
    // A virtual finger takes effect when a frame runs, so each press and release is followed by
    // one.
    Engine::InputSystem::Main().SetVirtualFinger(1, Engine::TouchPhase::Began, {960, 540});
    RunFrames(1);
  }
  void Up() {
    Engine::InputSystem::Main().SetVirtualFinger(1, Engine::TouchPhase::Ended, {960, 540});
    RunFrames(1);
  }

  BlockElement* element = nullptr;
};

TEST_F(BlockElementTest, APressCallsTheActionAndSelectsOnlyASlotThatTakesPartInMoves) {
  struct Case {
    bool canInput, isDrop, selected;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    int presses = 0;
    // The action adds the index 4 to the sum, so a total of 4 proves exactly one call with the
    // right element; two calls would give 8.
    element->Initialize(4, [&presses](BlockElement& e) { presses += e.Index; }, c.canInput);
    element->IsDropElement = c.isDrop;
    Down();
    EXPECT_EQ(presses, 4);
    // Either flag is enough to make the slot selectable; with both off the action still runs but
    // nothing is selected.
    EXPECT_EQ(BlockElement::Selected.Get() == element, c.selected) << c.canInput << c.isDrop;
    Up();
    EXPECT_EQ(BlockElement::Selected.Get(), nullptr) << "released";
  }
}

TEST_F(BlockElementTest, TheFrameGrowsInOnUnscaledTimeAndGoesAtOnce) {
  EXPECT_TRUE(element->IsVirtual());
  Engine::Transform& frame = *element->selectedHighLight->transform();
  EXPECT_EQ(frame.localScale(), Engine::Vec3(0));
  Engine::Time::SetTimeScale(0);  // a paused game still shows the selection
  element->OnSelected(true);
  // Six frames catch the growth part way, and eight more finish it.
  RunFrames(6);
  EXPECT_GT(frame.localScale().x, 0.2f);
  EXPECT_LT(frame.localScale().x, 1.0f);
  RunFrames(8);
  EXPECT_EQ(frame.localScale(), Engine::Vec3(1));
  element->OnSelected(false);
  // No frame runs in between, so hiding is immediate and not animated.
  EXPECT_EQ(frame.localScale(), Engine::Vec3(0));
  // The time scale is global and would stay at 0 for later tests.
  Engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace Qub
