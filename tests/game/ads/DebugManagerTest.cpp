#include "game/ads/DebugManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FPS.h"
#include "game/ads/TestAdsSdk.h"
#include "game/ads/TestFullScreen.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace Qub {
namespace {

// Provides both components, already started: the single frame in SetUp runs after AdsManager and
// DebugManager have been added.
class DebugManagerTest : public Testing::AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    Engine::GameObject* ads = Engine::GameObject::Create("Ads");
    manager = ads->AddComponent<AdsManager>();
    Engine::GameObject* debugObject = Engine::GameObject::Create("DebugManager");
    debug = debugObject->AddComponent<DebugManager>();
    RunFrames(1);
  }
  AdsManager* manager = nullptr;
  DebugManager* debug = nullptr;
};

// Creates only the AdsManager. The test adds the DebugManager itself, after asking the SDK whether
// it is ready.
class TestSdkTest : public Testing::AdsTest {
protected:
  void SetUp() override {
    AdsTest::SetUp();
    Engine::GameObject* ads = Engine::GameObject::Create("Ads");
    auto* m = ads->AddComponent<AdsManager>();
    (void)m;
  }
};

TEST_F(DebugManagerTest, ASecondFullScreenWaitsUntilTheFirstIsClosed) {
  debug->ShowTestInterstitial();
  TestFullScreen* first = debug->FullScreen();
  ASSERT_NE(first, nullptr);
  debug->ShowTestAppOpen();
  // The second request is dropped rather than queued: after the close no screen appears until it
  // is asked for again.
  EXPECT_EQ(debug->FullScreen(), first);
  first->close->onClick.Invoke();
  RunFrames(1);
  EXPECT_EQ(debug->FullScreen(), nullptr);
  debug->ShowTestAppOpen();
  EXPECT_NE(debug->FullScreen(), nullptr);
}

TEST_F(DebugManagerTest, TheTestBannerIsReusedAndRemoved) {
  debug->ShowTestBanner(true);
  debug->ShowTestBanner(true);
  RunFrames(1);
  // Counts the children by name because HasBanner() could not tell one banner from two.
  int banners = 0;
  for (int i = 0; i < debug->transform()->childCount(); ++i)
    if (debug->transform()->GetChild(i)->gameObject()->name() == "Banner") ++banners;
  EXPECT_EQ(banners, 1);
  debug->ShowTestBanner(false);
  RunFrames(1);
  EXPECT_FALSE(debug->HasBanner());
}

// The test reward screen's button grants the pending reward through the main-thread queue: the
// callback runs in the next frame, once.
TEST_F(DebugManagerTest, TheRewardButtonRunsThePendingRewardNextFrameOnce) {
  int calls = 0;
  AdsLogic::SetReward([&] { ++calls; }, AdsRewardType::Test);
  debug->ShowTestReward();
  TestFullScreen* screen = debug->FullScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->reward.Get(), nullptr);
  screen->reward->onClick.Invoke();
  // The click only queues the callback, so nothing has run before the next frame.
  EXPECT_EQ(calls, 0);
  RunFrames(1);
  EXPECT_EQ(calls, 1);
  // The screen stays open after the reward, so its button can be clicked again. No reward is
  // pending by then and the click grants nothing.
  screen->reward->onClick.Invoke();
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(DebugManagerTest, ThePanelShowsTheSettingsLimitsAndThePlatform) {
  debug->OnClickDebugPanel();
  EXPECT_TRUE(debug->PanelShown());
  // The defaults of the setting chosen in SetUp, shown as text.
  EXPECT_EQ(debug->forceCdText, "60");
  EXPECT_EQ(debug->interCdText, "30");
  EXPECT_EQ(debug->AdsProvider, "Admob");
  // The same click handler closes the panel again.
  debug->OnClickDebugPanel();
  EXPECT_FALSE(debug->PanelShown());
  debug->AddLevel();
  debug->AddLevel();
  EXPECT_EQ(debug->level, "Level2");
  // The button changes the level of the real ads logic, not just the text on the panel.
  EXPECT_EQ(AdsLogic::CurrentLevel(), 2);
}

// The frame counter averages the frames' rates; a frame of zero length has none and is skipped
// (it would divide by zero).
TEST(FPSTest, TheCounterAveragesFrameRatesAndSkipsFramesOfZeroLength) {
  FPS counter;
  // Start gives the reference time, so the first sample already measures a frame: 1 / 0.25 = 4.
  counter.Start(10);
  counter.Sample(10.25);  // 4 a second
  counter.Sample(10.25);  // zero length
  counter.Sample(10.5);   // 4
  counter.Sample(11.0);   // 2, and the second is full
  // The mean of the rates, 10 / 3, is not the number of frames over the elapsed second, which
  // would be 3.
  EXPECT_FLOAT_EQ(counter.Value(), (4 + 4 + 2) / 3.0f);
  EXPECT_EQ(counter.Text(), "FPS:3.33");
}

TEST_F(TestSdkTest, TheTestSdkIsAlwaysReadyAndShowsItsScreensThroughTheDebugManager) {
  TestAdsSdk sdk;
  EXPECT_TRUE(sdk.RewardAdsReady());
  Engine::GameObject* debugObject = Engine::GameObject::Create("DebugManager");
  auto* debug = debugObject->AddComponent<DebugManager>();
  // Even the test SDK asks the interstitial gate, and the timer still stands at 0 here.
  sdk.ShowInterstitial();  // the gap is not over
  EXPECT_EQ(debug->FullScreen(), nullptr);
  // 31 seconds exceed the default gap of 30.
  AdsLogic::OnUpdate(31, 31);
  sdk.ShowInterstitial();
  ASSERT_NE(debug->FullScreen(), nullptr);
  EXPECT_EQ(debug->FullScreen()->hint->GetText(), "This is a test Interstitial");
  // Without this condition the banner gate would refuse, as it does before the first scene load.
  AdsLogic::SetNormalBannerCondition(true);
  sdk.ShowBanner();
  EXPECT_TRUE(debug->HasBanner());
}

}  // namespace
}  // namespace Qub
