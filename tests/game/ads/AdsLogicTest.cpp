/*
 * Drives the static ads logic by hand: a test picks a setting, feeds time in through
 * AdsLogic::OnUpdate instead of waiting, then asks the gates. UseSetting also restarts the logic,
 * so it has to come before the time and level steps that a test relies on. Play time, the
 * interstitial gap and the delayed loads all advance with the first argument of OnUpdate. That
 * same call drains the queue through which other threads hand work to the main thread, and the
 * last tests follow rewards and queued actions along that path.
 */
#include "game/ads/AdsLogic.h"

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace Qub {
namespace {

using AdsLogicTest = Testing::AdsTest;
using AdsSettingTest = Testing::AdsTest;

// Picks what opens the preinstall gates: minutes of play time when byMinutes is true, the level
// reached when it is false. The start values stay at the setting's defaults, so the tests below
// depend on those defaults.
AdsInfoSetting Preinstalled(bool byMinutes) {
  AdsInfoSetting s;
  s.preinstalled = true;
  s.adsStartModel = byMinutes;
  return s;
}

TEST_F(AdsSettingTest, ABadValueKeepsItsDefaultAndTheOtherKeysStillApply) {
  Engine::LogCapture log;
  // Two values have the wrong type: a string for a number and the number 1 for a bool. Neither is
  // converted, and parsing goes on with the remaining keys.
  const auto json = nlohmann::json::parse(
      R"({"interstitialAdsCd": "soon", "forceAdsCd": 12, "preinstalled": 1, "rewardId": "r-1",
          "appOpenAdsProtectionCd": 2.5, "adsStartModel": true})");
  const AdsInfoSetting s = AdsInfoSetting::FromJson(json, "test");
  EXPECT_EQ(s.interstitialAdsCd, 30);
  EXPECT_EQ(s.forceAdsCd, 12);
  EXPECT_FALSE(s.preinstalled);
  EXPECT_EQ(s.rewardId, "r-1");
  EXPECT_FLOAT_EQ(s.appOpenAdsProtectionCd, 2.5f);
  EXPECT_TRUE(s.adsStartModel);
  // A rejected key is named in the log exactly once, so a typo in the setting can be traced.
  EXPECT_EQ(log.Count("interstitialAdsCd"), 1);
  EXPECT_EQ(log.Count("preinstalled"), 1);
}

TEST_F(AdsSettingTest, TheShippedAssetLoadsWithoutAnError) {
  // SetUp has put a default setting in use. Taking it away makes the Setting() call below fall
  // back to the shipped asset, and the log capture has to exist before that call to see a loading
  // error.
  AdsInfoBase::Use(std::nullopt);
  Engine::LogCapture log;
  const AdsInfoSetting& s = AdsInfoBase::Setting();
  EXPECT_EQ(log.Count("Error Ads Setting"), 0);
  EXPECT_FALSE(s.rewardId.empty());
  EXPECT_GT(s.appOpenAdsProtectionCd, 0);
}

TEST_F(AdsLogicTest, WithoutPreinstallEveryGateIsOpenAndInterstitialsNeedOnlyTheGap) {
  UseSetting(AdsInfoSetting{});
  EXPECT_TRUE(AdsLogic::PreinstallAppOpenLogic());
  EXPECT_TRUE(AdsLogic::PreinstallBannerLogic());
  EXPECT_TRUE(AdsLogic::PreinstallInterstitialLogic());
  EXPECT_FALSE(AdsLogic::BannerCheck());  // until the first scene load asks for it
  AdsLogic::SetNormalBannerCondition(true);
  EXPECT_TRUE(AdsLogic::BannerCheck());
  // The default gap is 30 seconds: 29 is refused, and 2 more make 31, which passes.
  AdsLogic::OnUpdate(29, 29);
  EXPECT_FALSE(AdsLogic::InterstitialCheck());
  AdsLogic::OnUpdate(2, 2);
  EXPECT_TRUE(AdsLogic::InterstitialCheck());
  // InterstitialCheck is more than a query: a pass sets the timer back to 0, so it should be asked
  // only when an ad is about to show.
  EXPECT_EQ(AdsLogic::InterstitialTimer(), 0);
}

// Play time gates by minutes, the level by levels; each kind has its own start.
TEST_F(AdsLogicTest, PreinstalledGatesOpenAtTheirStartMinuteOrLevel) {
  UseSetting(Preinstalled(true));
  // The start minute is inclusive: 299 seconds keep the gate shut and second 300 opens it. The
  // interstitial gap, in contrast, must be exceeded.
  AdsLogic::OnUpdate(5 * 60 - 1, 0);
  EXPECT_FALSE(AdsLogic::PreinstallInterstitialLogic());
  AdsLogic::OnUpdate(1, 0);
  EXPECT_TRUE(AdsLogic::PreinstallInterstitialLogic());
  EXPECT_FALSE(AdsLogic::PreinstallBannerLogic());  // 6 minutes
  EXPECT_FALSE(AdsLogic::PreinstallAppOpenLogic());  // 15 minutes

  UseSetting(Preinstalled(false));
  // In level mode play time has no say, however long it is; only the level opens the gate, at 5
  // and not at 4.
  AdsLogic::OnUpdate(100000, 0);
  EXPECT_FALSE(AdsLogic::PreinstallInterstitialLogic());
  AdsLogic::SetCurrentLevel(4);
  EXPECT_FALSE(AdsLogic::PreinstallInterstitialLogic());
  AdsLogic::SetCurrentLevel(5);
  EXPECT_TRUE(AdsLogic::PreinstallInterstitialLogic());
  // SetCurrentLevel writes through to the stored settings at once, without a call to
  // GameTimeSaver.
  EXPECT_EQ(Lumo::PlayerPrefsHelp::GetInt("AdCurrentLevel", 0), 5);
}

TEST_F(AdsLogicTest, PlayTimeAndLevelComeBackFromTheStoredSettings) {
  AdsLogic::SetCurrentLevel(7);
  AdsLogic::OnUpdate(42, 42);
  // The play time is written here, whereas the level was stored when it was set. OnInit then has
  // to come up with both instead of starting from zero.
  AdsLogic::GameTimeSaver();
  AdsLogic::OnInit(AdsInfoSetting{});
  EXPECT_EQ(AdsLogic::CurrentLevel(), 7);
  EXPECT_FLOAT_EQ(AdsLogic::GameTime(), 42);
}

TEST_F(AdsLogicTest, AnInterstitialAtExactlyTheGapIsRefusedAndPassesAFrameLater) {
  AdsInfoSetting s;
  s.interstitialAdsCd = 2;
  UseSetting(s);
  AdsLogic::OnUpdate(1, 1);
  AdsLogic::OnUpdate(1, 1);
  // Comparing floats exactly works here because 1 + 1 has no rounding error. Without exactly 2.0
  // the refusal below would say nothing about the boundary.
  ASSERT_EQ(AdsLogic::InterstitialTimer(), 2.0f);
  EXPECT_FALSE(AdsLogic::InterstitialCheck());
  // One more frame gives about 2.017, which is greater than 2.
  AdsLogic::OnUpdate(1.0f / 60, 0);
  EXPECT_TRUE(AdsLogic::InterstitialCheck());
  EXPECT_FALSE(AdsLogic::InterstitialCheck());  // the pass restarted the gap
}

TEST_F(AdsLogicTest, NewPlayersOfASpecialBuildWaitTheFreshmanGap) {
  AdsInfoSetting s;
  s.preinstalledSp = true;
  UseSetting(s);
  // The long gap of 90 seconds holds for a new player and drops to the normal 30 once level 15 is
  // reached.
  EXPECT_EQ(AdsLogic::InterstitialCd(), 90);
  AdsLogic::SetCurrentLevel(15);
  EXPECT_EQ(AdsLogic::InterstitialCd(), 30);
  // The banner wants both conditions in such a build.
  AdsLogic::SetNormalBannerCondition(true);
  // The normal condition is already true, so the results below depend on the preinstall condition
  // alone.
  AdsLogic::SetPreinstallBannerCondition(false);
  EXPECT_FALSE(AdsLogic::BannerCheck());
  AdsLogic::SetPreinstallBannerCondition(true);
  EXPECT_TRUE(AdsLogic::BannerCheck());
}

TEST_F(AdsLogicTest, APauseRaisesTheAppOpenProtectionAndTheFirstSceneLoadLiftsIt) {
  EXPECT_TRUE(AdsLogic::AppOpenCheck());
  AdsLogic::ExperienceProtection(true);
  EXPECT_TRUE(AdsLogic::StopAppOpen());
  EXPECT_FALSE(AdsLogic::AppOpenCheck());
  // The scene load is stood for by the call it would make; no scene is loaded here.
  AdsLogic::ExperienceProtection(false);
  EXPECT_TRUE(AdsLogic::AppOpenCheck());

  // With the protection switched off in the setting, raising it no longer blocks app-open ads.
  AdsInfoSetting unprotected;
  unprotected.needAppOpenAdsProtection = false;
  UseSetting(unprotected);
  AdsLogic::ExperienceProtection(true);
  EXPECT_TRUE(AdsLogic::AppOpenCheck());
}

// A load may add another while the list is being worked through. The new entry has to survive the
// removal of the finished one and wait out its own full delay.
TEST_F(AdsLogicTest, DelayedLoadsRunOnceTheirTimeIsUpAndMayScheduleMore) {
  int first = 0, second = 0;
  AdsLogic::AddAdLoader(1.0f, [&] {
    ++first;
    AdsLogic::AddAdLoader(0.5f, [&] { ++second; });
  });
  AdsLogic::OnUpdate(0.5f, 0);
  EXPECT_EQ(first, 0);
  // 0.5 + 0.5 reaches the delay of 1.0 exactly, and that is enough for the load to run.
  AdsLogic::OnUpdate(0.5f, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(AdsLogic::LoadGroups().size(), 1u);
  AdsLogic::OnUpdate(0.5f, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(AdsLogic::LoadGroups().empty());
}

// The reward is granted on another thread; its callback runs on the main thread at the next
// step, exactly once, and the interstitial gap restarts there too.
TEST_F(AdsLogicTest, ARewardGrantedOnAnotherThreadRunsOnceOnTheMainThreadNextStep) {
  const std::thread::id mainThread = std::this_thread::get_id();
  int calls = 0;
  std::thread::id ranOn;
  // Moves the gap timer off zero, so that the 0 checked later proves a restart.
  AdsLogic::OnUpdate(10, 10);
  AdsLogic::SetReward([&] {
    ++calls;
    ranOn = std::this_thread::get_id();
  }, AdsRewardType::Revive);
  std::thread sdk([] { AdsLogic::SendReward(); });
  // Joining first makes reading calls free of a race, and a count of 0 then shows that SendReward
  // only queued the callback.
  sdk.join();
  EXPECT_EQ(calls, 0);
  // The pending reward is taken when it is granted, before its callback has run, so a second grant
  // finds nothing to hand over.
  EXPECT_EQ(AdsLogic::PendingRewardType(), AdsRewardType::Null);
  AdsLogic::OnUpdate(1.0f / 60, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, mainThread);
  // Exactly 0 and not 1/60: the restart comes after this step's own time has been added.
  EXPECT_EQ(AdsLogic::InterstitialTimer(), 0);
  AdsLogic::OnUpdate(1.0f / 60, 0);
  AdsLogic::SendReward();  // nothing pending any more
  AdsLogic::OnUpdate(1.0f / 60, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsLogicTest, ActionsQueuedFromManyThreadsEachRunOnceInTheirThreadsOrder) {
  constexpr int kThreads = 4, kEach = 200;
  // Sized before the threads start, so the inner vectors never move. The actions that write to
  // them run only where the queue is drained, on the main thread, which is why they need no lock.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &seen] {
      // t and i are captured by value because the action usually runs after the loop has moved on.
      for (int i = 0; i < kEach; ++i) ThreadedCallback::AddCallback([t, i, &seen] { seen[t].push_back(i); });
    });
  // The main thread drains while the others still queue.
  while (ThreadedCallback::PendingCount() < kThreads * kEach) {
    ThreadedCallback::ImplementRewardCallBack();
    // Draining keeps the pending count low, so the loop normally ends when all 800 actions have
    // been seen. If all 800 are pending at once, the loop condition ends it and the drain after
    // the joins runs them.
    int total = 0;
    for (const auto& s : seen) total += static_cast<int>(s.size());
    if (total == kThreads * kEach) break;
  }
  for (auto& thread : threads) thread.join();
  ThreadedCallback::ImplementRewardCallBack();
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
    // Order is promised only within one thread; how the threads interleave is left open.
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
  }
}

TEST_F(AdsLogicTest, TheForcedCountdownAsksEveryFrameWhileTheGateRefuses) {
  AdsInfoSetting s;
  s.forceAdsCd = 6;
  UseSetting(s);
  ForceInterstitialHelper::StartCountDown();
  // 6 - 5.5 leaves 0.5, and the two ticks of 1 second below take it to -0.5 and then -1.5. The
  // timer goes on below zero because no interstitial has passed the gate.
  ForceInterstitialHelper::Tick(5.5f);
  EXPECT_FLOAT_EQ(ForceInterstitialHelper::Timer(), 0.5f);
  ForceInterstitialHelper::Tick(1);
  ForceInterstitialHelper::Tick(1);
  EXPECT_FLOAT_EQ(ForceInterstitialHelper::Timer(), -1.5f);  // not restarted without a pass
  // Restarting the interstitial gap also refills the forced countdown to its full 6 seconds.
  AdsLogic::InterstitialAdsCdReset();
  EXPECT_FLOAT_EQ(ForceInterstitialHelper::Timer(), 6);
  ForceInterstitialHelper::StopCountDown();
  // A stopped countdown ignores ticks and keeps its value.
  ForceInterstitialHelper::Tick(1);
  EXPECT_FLOAT_EQ(ForceInterstitialHelper::Timer(), 6);
}

}  // namespace
}  // namespace Qub
