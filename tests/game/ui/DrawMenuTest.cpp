#include "game/ui/DrawMenu.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ThreadedCallback.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

Table_Ads::DrawConfig Row(int id, int weight) {
  Table_Ads::DrawConfig row;
  row.ID = id;
  row.Item = 1;
  row.Count = 1;
  row.Weight = weight;
  return row;
}

// Weights 70, 20 and 10 (listed out of order): draws 0-69 give the first, 70-89 the second,
// 90-99 the third; a row of no weight never wins.
TEST(DrawMenuPickTest, TheDrawLandsOnTheFirstRunningSumAboveIt) {
  const auto items = DrawMenu::BuildItemData({Row(3, 10), Row(9, 0), Row(1, 70), Row(2, 20)});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items.back().first, 100);
  struct Case {
    int r;
    std::int32_t id;
  };
  for (const Case& c : {Case{0, 1}, Case{69, 1}, Case{70, 2}, Case{89, 2}, Case{90, 3}, Case{99, 3}})
    EXPECT_EQ(DrawMenu::Pick(items, c.r), c.id) << c.r;
  EXPECT_EQ(DrawMenu::Pick({}, 0), 0);
}

class DrawMenuTest : public Testing::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Engine::GameObject* ui = Engine::GameObject::Create("UI");
    ui->AddComponent<Engine::Canvas>();
    Engine::RectTransform* play = Engine::RectTransform::Create("PlayMenu", ui->transform());
    play->Stretch();
    menu = DrawMenu::Create(ui->transform(), play->transform());
    menu->itemData = DrawMenu::BuildItemData({Row(1, 70), Row(2, 30)});
    menu->totalWeight = 100;
    menu->firstDrawBtnTime = 10;
    menu->lastingTimes = 5;
    menu->showDrawBtnTime = 20;
    menu->curShowDrawTime = menu->firstDrawBtnTime;
  }
  bool GiftShown() { return menu->btn.Get() && menu->btn->activeSelf(); }
  void Tick(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds); ++i) menu->TickTimers(1);
  }
  DrawMenu* menu = nullptr;
};

// Without an ads manager the gift button keeps its schedule: hidden 10 s, shown 5 (counted from
// the frame it shows in), hidden 20.
TEST_F(DrawMenuTest, WithoutAnAdsManagerTheGiftButtonKeepsItsSchedule) {
  Tick(9);
  EXPECT_FALSE(GiftShown());
  Tick(1);
  EXPECT_TRUE(GiftShown());
  Tick(3);
  EXPECT_TRUE(GiftShown());
  Tick(1);
  EXPECT_FALSE(GiftShown());
  Tick(19);
  EXPECT_FALSE(GiftShown());
  Tick(1);
  EXPECT_TRUE(GiftShown());
}

// While the menu is open the button's shown time stands still.
TEST_F(DrawMenuTest, TheShownTimeWaitsWhileTheMenuIsOpen) {
  Tick(10);
  ASSERT_TRUE(GiftShown());
  menu->OpenPanel();
  ASSERT_TRUE(menu->Active());
  Tick(30);
  EXPECT_TRUE(GiftShown());
  menu->SetActive(false);
  Tick(4);
  EXPECT_FALSE(GiftShown());
}

// A failed ad check keeps the button hidden and puts its next chance first + show seconds away.
TEST_F(DrawMenuTest, AFailedAdCheckDelaysTheNextChanceByFirstPlusShowSeconds) {
  Engine::LogCapture log;
  Engine::GameObject* ads = Engine::GameObject::Create("Ads");
  ads->AddComponent<AdsManager>();  // its network has loaded nothing yet
  ASSERT_FALSE(AdsManager::Instance()->RewardAdsIsReady());
  Tick(10);
  EXPECT_FALSE(GiftShown());
  EXPECT_EQ(log.Count("抽奖：拉不到广告，重置时间"), 1);
  Tick(9);
  EXPECT_FALSE(GiftShown());
  EXPECT_FLOAT_EQ(menu->curShowDrawTime, 20);
  Tick(19);
  EXPECT_FALSE(GiftShown());
  EXPECT_FLOAT_EQ(menu->curShowDrawTime, 1);
}

TEST_F(DrawMenuTest, NoPrizesNoGiftButton) {
  menu->itemData.clear();
  Tick(100);
  EXPECT_FALSE(GiftShown());
}

// The reward draws a prize, runs the strip and the flying icon, then closes the menu and
// restarts the hidden time; the close button is held while it runs.
TEST_F(DrawMenuTest, ARewardDrawsRunsTheAnimationAndClosesTheMenu) {
  Tick(10);
  menu->OpenPanel();
  menu->GetReward();
  EXPECT_NE(menu->LastPrize(), 0);
  EXPECT_FALSE(menu->closedBtn->IsInteractable());
  RunUntil([this] { return !menu->Active(); }, 300);
  EXPECT_TRUE(menu->closedBtn->IsInteractable());
  EXPECT_FALSE(GiftShown());
  EXPECT_FLOAT_EQ(menu->curShowDrawTime, 20);
}

}  // namespace
}  // namespace Qub
