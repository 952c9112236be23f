// The fly-over of a moved stack between two drawn slots, in a bare canvas.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTestSupport.h"
#include "game/blocks/Block.h"
#include "game/ui/BagSystem.h"
#include "game/ui/BlockElement.h"
#include "game/ui/IBlockArea.h"

namespace Qub {
namespace {

// One slot, drawn by one element (or by none), counting its refreshes.
class OneSlotArea : public IBlockArea {
public:
  // Starts with one null slot, which is an empty one.
  BagItemData::Slots slots = BagItemData::Slots(1);
  BlockElement* element = nullptr;
  int rebuilds = 0;

  bool Active() const override { return true; }
  BagItemData::Slots& Reference() override { return slots; }
  void Rebuild() override {
    ++rebuilds;
    // An empty slot hands over null, which blanks the element.
    if (element) element->FreshData(slots[0].get());
  }
  // Null means that the area draws nothing for this slot, so a copy has no place to fly from or
  // to.
  BlockElement* Element(int index) override { return index == 0 ? element : nullptr; }
  std::string ToString() const override { return "OneSlotArea"; }
};

class FlyOverTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    bag = scene.CreateGameObject("BagSystem")->AddComponent<BagSystem>();
    Engine::GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    canvas = root->transform();
    // The slots sit 300 units left and right of the canvas centre and become its first two
    // children, which Copy() relies on.
    left.element = Slot(-300);
    right.element = Slot(300);
  }
  // The slots looked their item up without tables: the registry must not keep those blocks.
  void TearDown() override {
    Block::ClearRegistry();
    GameTest::TearDown();
  }
  BlockElement* Slot(float x) {
    auto* element = Engine::Instantiate(BlockElement::Build, canvas)->GetComponent<BlockElement>();
    element->GetComponent<Engine::RectTransform>()->anchoredPosition = {x, 0};
    return element;
  }
  // The copy in flight: the canvas's children after the two slots.
  Engine::RectTransform* Copy() const {
    // Both slots stay children for the whole test, so a third child can only be the flying copy;
    // null means nothing is in flight.
    return canvas->childCount() > 2 ? canvas->GetChild(2)->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
  }

  BagSystem* bag = nullptr;
  Engine::Transform* canvas = nullptr;
  OneSlotArea left, right;
};

TEST_F(FlyOverTest, AMovedStackFliesOverOnUnscaledTimeAndTheAreasRefreshWhenItLands) {
  left.slots[0] = std::make_shared<BagItemData>(2, 5);
  left.Rebuild();
  RunFrames(1);  // laid out
  // Forgets the refresh made while setting up, so that only those caused by the move are counted.
  left.rebuilds = 0;
  Engine::Time::SetTimeScale(0);  // a paused game still shows the move

  bag->UpdateItemData(left, 0, right, 0);
  EXPECT_EQ(right.slots[0]->count, 5) << "the data moves at once";
  ASSERT_NE(Copy(), nullptr);
  EXPECT_TRUE(left.element->IsVirtual()) << "the source is blanked while its copy flies";
  EXPECT_FALSE(Copy()->GetComponent<BlockElement>()->IsVirtual()) << "the copy shows the stack";
  // The copy is placed from the canvas's left edge, not its centre: the centre of the 1920-wide
  // canvas is 960, so the left slot lies at 660.
  EXPECT_FLOAT_EQ(Copy()->anchoredPosition.x, 960 - 300);
  // A refresh now would draw the stack in the target slot while its copy is still on the way.
  EXPECT_EQ(left.rebuilds + right.rebuilds, 0);

  // After four frames the copy is between 660 and 1260, the two slots' positions.
  RunFrames(4);
  ASSERT_NE(Copy(), nullptr);
  EXPECT_GT(Copy()->anchoredPosition.x, 960 - 300);
  EXPECT_LT(Copy()->anchoredPosition.x, 960 + 300);
  // The target's data already holds the stack, but its element stays blank until Rebuild runs.
  EXPECT_TRUE(right.element->IsVirtual()) << "the target shows it once it lands";

  // Twelve frames in all are enough to land, and each area is then refreshed exactly once.
  RunFrames(8);
  EXPECT_EQ(Copy(), nullptr) << "landed and gone";
  EXPECT_EQ(left.rebuilds, 1);
  EXPECT_EQ(right.rebuilds, 1);
  EXPECT_FALSE(right.element->IsVirtual());
  // The time scale is global, so it is put back for later tests.
  Engine::Time::SetTimeScale(1);
}

TEST_F(FlyOverTest, AnAreaThatDrawsNoSlotRefreshesAtOnce) {
  right.element = nullptr;
  left.slots[0] = std::make_shared<BagItemData>(2, 5);
  RunFrames(1);
  // With no target element there is no flight to wait for, so both areas refresh within this call.
  bag->UpdateItemData(left, 0, right, 0);
  EXPECT_EQ(Copy(), nullptr);
  EXPECT_EQ(left.rebuilds, 1);
  EXPECT_EQ(right.rebuilds, 1);
}

}  // namespace
}  // namespace Qub
