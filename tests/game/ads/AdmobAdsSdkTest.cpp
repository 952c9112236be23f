#include "game/ads/AdmobAdsSdk.h"

#include <memory>
#include <thread>

#include "engine/log/Log.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace Qub {
namespace {

// Loads and shows that finish in a few milliseconds of real time.
SimulatedAdNetwork::Options Quick() {
  SimulatedAdNetwork::Options o;
  o.initSeconds = 0.001;
  o.loadSeconds = 0.002;
  o.watchSeconds = 0.005;
  o.closeSeconds = 0.002;
  return o;
}

AdsInfoSetting WithIds() {
  AdsInfoSetting s;
  s.bannerId = "banner";
  s.interstitialId = "interstitial";
  s.rewardId = "reward";
  s.appOpenId = "appopen";
  return s;
}

class AdmobAdsSdkTest : public Testing::AdsTest {
protected:
  // The app-open protection is raised, so the first app-open ad does not show by itself.
  void Start(const AdsInfoSetting& setting) {
    UseSetting(setting);
    AdsLogic::ExperienceProtection(true);
    network = std::make_shared<SimulatedAdNetwork>(Quick());
    sdk = std::make_shared<AdmobAdsSdk>(setting, network, AdRequestOptions{});
    sdk->OnInit();
    Settle();
  }
  // Lets the network report everything it was asked and runs the hand-over on this thread.
  void Settle() {
    for (int round = 0; round < 20; ++round) {
      ASSERT_TRUE(WaitFor([this] { return network->IsIdle(); }));
      if (ThreadedCallback::PendingCount() == 0) return;
      ThreadedCallback::ImplementRewardCallBack();
    }
    ADD_FAILURE() << "the network and the hand-over never settled";
  }
  // The delay of the one scheduled reload, then lets it run.
  float RunScheduledReload() {
    EXPECT_EQ(AdsLogic::LoadGroups().size(), 1u);
    if (AdsLogic::LoadGroups().empty()) return 0;
    const float delay = AdsLogic::LoadGroups().front().Time;
    AdsLogic::OnUpdate(delay, delay);
    Settle();
    return delay;
  }

  std::shared_ptr<SimulatedAdNetwork> network;
  std::shared_ptr<AdmobAdsSdk> sdk;
};

TEST_F(AdmobAdsSdkTest, TheFourKindsLoadAtStart) {
  Start(WithIds());
  EXPECT_TRUE(network->GetState().initialized);
  EXPECT_EQ(network->GetState().loads, 4);
  EXPECT_TRUE(sdk->RewardAdsReady());
  EXPECT_TRUE(sdk->HasAd(AdFormat::Interstitial));
  EXPECT_TRUE(sdk->HasAd(AdFormat::Banner));
  EXPECT_EQ(sdk->ReloadTimes(), 0);
}

// A rewarded ad that fails to load is tried again with the back-off, so revive-with-ad and the
// lucky draw come back once the network fills again.
TEST_F(AdmobAdsSdkTest, FailedRewardedLoadsRetryWithADoublingBackOffUpTo64Seconds) {
  AdsInfoSetting s = WithIds();
  s.rewardId.clear();  // every rewarded load fails
  Start(s);
  std::vector<float> delays;
  for (int i = 0; i < 8; ++i) delays.push_back(RunScheduledReload());
  EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
  EXPECT_FALSE(sdk->RewardAdsReady());
}

TEST_F(AdmobAdsSdkTest, ARetriedRewardedLoadServesOnceTheNetworkFillsAgain) {
  UseSetting(WithIds());
  AdsLogic::ExperienceProtection(true);
  network = std::make_shared<SimulatedAdNetwork>(Quick());
  network->FailNextLoads(4);  // every first load
  sdk = std::make_shared<AdmobAdsSdk>(WithIds(), network, AdRequestOptions{});
  sdk->OnInit();
  Settle();
  EXPECT_FALSE(sdk->RewardAdsReady());
  ASSERT_EQ(AdsLogic::LoadGroups().size(), 4u);
  for (int i = 0; i < 4 && !AdsLogic::LoadGroups().empty(); ++i) {
    AdsLogic::OnUpdate(64, 64);
    Settle();
  }
  EXPECT_TRUE(sdk->RewardAdsReady());
  EXPECT_TRUE(sdk->HasAd(AdFormat::Interstitial));
}

// The network grants the reward on its own thread: nothing runs there but the hand-over; the
// callback runs once, on the main thread, and the back-off counter restarts.
TEST_F(AdmobAdsSdkTest, ARewardFromTheNetworksThreadRunsOnceOnTheMainThread) {
  AdsInfoSetting s = WithIds();
  s.bannerId.clear();  // one failure, so the counter has something to reset
  Start(s);
  ASSERT_EQ(sdk->ReloadTimes(), 1);
  const std::thread::id mainThread = std::this_thread::get_id();
  int calls = 0;
  std::thread::id ranOn;
  AdsLogic::SetReward([&] {
    ++calls;
    ranOn = std::this_thread::get_id();
  }, AdsRewardType::Revive);
  sdk->ShowReward();
  ASSERT_TRUE(WaitFor([this] { return network->GetState().rewards == 1 && network->IsIdle(); }));
  EXPECT_EQ(calls, 0);
  ThreadedCallback::ImplementRewardCallBack();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, mainThread);
  Settle();
  EXPECT_EQ(calls, 1);
  // The closed ad was reloaded after the back-off restarted at 0.
  EXPECT_EQ(sdk->ReloadTimes(), 1);
  EXPECT_FLOAT_EQ(AdsLogic::LoadGroups().back().Time, 2);
}

TEST_F(AdmobAdsSdkTest, TheFirstAppOpenAdShowsAsSoonAsItLoadsUnlessProtected) {
  UseSetting(WithIds());
  network = std::make_shared<SimulatedAdNetwork>(Quick());
  sdk = std::make_shared<AdmobAdsSdk>(WithIds(), network, AdRequestOptions{});
  sdk->OnInit();
  Settle();
  EXPECT_EQ(network->GetState().shows, 1);
  // Closed, it loads the next one at once; a pause's protection keeps that one back.
  EXPECT_TRUE(sdk->HasAd(AdFormat::AppOpen));
  AdsLogic::ExperienceProtection(true);
  sdk->ShowAppOpen(true);
  Settle();
  EXPECT_EQ(network->GetState().shows, 1);
  AdsLogic::ExperienceProtection(false);
  sdk->ShowAppOpen(false);
  EXPECT_EQ(network->GetState().shows, 1);  // only the game's own request may show it
  sdk->ShowAppOpen(true);
  Settle();
  EXPECT_EQ(network->GetState().shows, 2);
}

TEST_F(AdmobAdsSdkTest, TheBannerShowsOnlyWhenItsGatePasses) {
  Start(WithIds());
  sdk->ShowBanner();
  EXPECT_FALSE(sdk->BannerShown());
  AdsLogic::SetNormalBannerCondition(true);
  sdk->ShowBanner();
  EXPECT_TRUE(sdk->BannerShown());
  Settle();
  EXPECT_EQ(network->GetState().paid, 1);
}

TEST_F(AdmobAdsSdkTest, AnInterstitialShowsOnlyPastTheGapAndIsReloadedAfterClosing) {
  Start(WithIds());
  sdk->ShowInterstitial();
  EXPECT_EQ(network->GetState().shows, 0);
  AdsLogic::OnUpdate(31, 31);
  sdk->ShowInterstitial();
  Settle();
  EXPECT_EQ(network->GetState().shows, 1);
  EXPECT_FALSE(sdk->HasAd(AdFormat::Interstitial));
  RunScheduledReload();
  EXPECT_TRUE(sdk->HasAd(AdFormat::Interstitial));
}

// Callbacks that arrive after the SDK is gone reach nothing.
TEST_F(AdmobAdsSdkTest, CallbacksAfterTheSdkIsGoneDoNothing) {
  UseSetting(WithIds());
  network = std::make_shared<SimulatedAdNetwork>(Quick());
  sdk = std::make_shared<AdmobAdsSdk>(WithIds(), network, AdRequestOptions{});
  sdk->OnInit();
  ASSERT_TRUE(WaitFor([this] { return network->IsIdle(); }));
  sdk.reset();
  ThreadedCallback::ImplementRewardCallBack();
  EXPECT_EQ(network->GetState().loads, 0);
  EXPECT_TRUE(AdsLogic::LoadGroups().empty());
}

TEST(SimulatedAdNetworkTest, NoCallbackRunsOnceTheNetworkIsDestroyed) {
  auto calls = std::make_shared<std::atomic<int>>(0);
  {
    SimulatedAdNetwork::Options o;
    o.loadSeconds = 10;
    SimulatedAdNetwork network(o);
    AdCallbacks callbacks;
    callbacks.loaded = [calls](const std::string&) { ++*calls; };
    callbacks.loadFailed = [calls](const std::string&) { ++*calls; };
    network.Load(AdFormat::Rewarded, "unit", callbacks);
    EXPECT_EQ(network.GetState().waiting, 1);
  }
  EXPECT_EQ(calls->load(), 0);
}

TEST(SimulatedAdNetworkTest, ConsentDecidesWhetherRequestsArePersonalised) {
  for (const bool personalized : {false, true}) {
    SimulatedAdNetwork network(Quick());
    std::atomic<bool> done = false;
    network.Initialize(AdRequestOptions{personalized}, [&done] { done = true; });
    ASSERT_TRUE(Testing::AdsTest::WaitFor([&done] { return done.load(); }));
    EXPECT_EQ(network.GetState().personalized, personalized);
  }
}

}  // namespace
}  // namespace Qub
