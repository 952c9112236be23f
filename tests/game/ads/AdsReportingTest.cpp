/*
 * Checks what the ads layer reports and how it takes in outside values. Revenue amounts and device
 * categories are computed by static functions and tested from plain inputs. The other tests attach
 * VantuGAManager or AdsManager to a game object, run frames where start-up or updates matter, and
 * then read the posted messages, the captured log or the shared setting in AdsLogic.
 */
#include "game/ads/VantuGAManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "game/ads/AdsManager.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace Qub {
namespace {

using AdsReportingTest = Testing::AdsTest;

TEST(RevenueAmountTest, ThePrecisionCodeDecidesTheAmount) {
  struct Case {
    std::int64_t value;
    int precision;
    std::int32_t amount;
  };
  // Precision 2 divides by 1000, so 123456 becomes 123. Codes 0, 1 and 3 keep the value and the
  // unknown code 7 gives 0. The amount has 32 bits, so 2^32 + 5 keeps only its low part, 5.
  for (const Case& c : {Case{123456, 2, 123}, Case{123456, 3, 123456}, Case{123456, 0, 123456},
                        Case{99, 1, 99}, Case{123456, 7, 0}, Case{(1LL << 32) + 5, 3, 5}}) {
    EXPECT_EQ(VantuGAManager::RevenueAmount(c.value, c.precision), c.amount) << c.value << " " << c.precision;
  }
}

TEST(DeviceCategoryTest, HandHeldIPadsAreTabletsOtherHandHeldsPhonesTheRestPcs) {
  // The model name counts only for hand-held devices; the same iPad name gives a pc when the flag
  // is false.
  EXPECT_EQ(VantuGAManager::DeviceCategory(true, "iPad13,4"), "tablet");
  EXPECT_EQ(VantuGAManager::DeviceCategory(true, "Pixel 8"), "phone");
  EXPECT_EQ(VantuGAManager::DeviceCategory(false, "iPad13,4"), "pc");
}

// One start message per launch, one quit message at the end with the time played; only the
// App Id of the credentials is logged.
TEST_F(AdsReportingTest, TheBridgeSendsOneStartAndOneQuitMessageAndLogsOnlyTheAppId) {
  // The credentials come from the process environment, so they must be set before the component
  // starts. They are removed after the first frame to keep them from the tests that follow.
  setenv("QUB_VANTU_APP_ID", "4242", 1);
  setenv("QUB_VANTU_APP_KEY", "key-that-stays-secret", 1);
  setenv("QUB_VANTU_APP_SECRET", "0123456789abcdef0123456789abcdef", 1);
  Engine::LogCapture log;
  Engine::GameObject* object = Engine::GameObject::Create("Vantu");
  auto* bridge = object->AddComponent<VantuGAManager>();
  // A second bridge must neither take over Instance() nor send another start message.
  Engine::GameObject::Create("Vantu2")->AddComponent<VantuGAManager>();
  RunFrames(1);
  unsetenv("QUB_VANTU_APP_ID");
  unsetenv("QUB_VANTU_APP_KEY");
  unsetenv("QUB_VANTU_APP_SECRET");
  ASSERT_EQ(VantuGAManager::Instance(), bridge);
  EXPECT_EQ(log.Count("Vantu App Id: 4242"), 1);
  EXPECT_EQ(log.Count("key-that-stays-secret"), 0);
  // Searching for just the first half of the value also finds a shortened print of it.
  EXPECT_EQ(log.Count("0123456789abcdef"), 0);
  EXPECT_EQ(log.Count("========== Game Start Vantu"), 1);
  ASSERT_EQ(bridge->Posted().size(), 1u);
  EXPECT_EQ(bridge->Posted()[0].eventId, "10001");
  bridge->ReportRevenue(AdValue{123456, 2, "USD"});
  EXPECT_EQ(bridge->Posted().back().fields[2].second, "123");
  EXPECT_EQ(log.Count("Report Revenue"), 1);
  bridge->GameQuit();
  // The repeated call must add nothing, as the count of quit lines below shows.
  bridge->GameQuit();
  const auto& quit = bridge->Posted().back();
  EXPECT_EQ(quit.eventId, "60001");
  EXPECT_EQ(log.Count("========== Game Quit Vantu"), 1);
  // Read after the quit message was built, so the time since the start can only be equal to or
  // longer than the time reported.
  const auto now = VantuGAManager::TimeStamp();
  const int played = std::stoi(quit.fields[7].second);
  EXPECT_EQ(quit.fields[7].first, "allonline_time");
  EXPECT_GE(played, 0);
  EXPECT_LE(played, now - bridge->StartTime());
}

// Each remote key is parsed on its own: a bad value is skipped and logged, the keys after it
// still apply, and missing keys keep their values.
TEST_F(AdsReportingTest, RemoteValuesApplyKeyByKeyPastABadOne) {
  Engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
  // The instance is available as soon as the component is added; no frame has to run first.
  AdsManager* manager = AdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  Engine::LogCapture log;
  manager->OnRemoteConfigsUpdate(
      {{"INTER_ADS", "20"}, {"BANNER_ADS", "often"}, {"FRESHMAN_INTER", "45"}, {"INTER_SECOND", "3x"}});
  const AdsInfoSetting& s = AdsLogic::Setting();
  EXPECT_EQ(s.interstitialAdsCd, 20);
  EXPECT_EQ(s.bannerShowCd, 60);
  EXPECT_EQ(s.freshmanInterAdsCd, 45);
  // "3x" starts with a digit but is refused as a whole, so the default 15 stays instead of
  // becoming 3.
  EXPECT_EQ(s.interstitialAdsSecondLevel, 15);
  // The update has no key for this value, so it keeps its default.
  EXPECT_EQ(s.bannerAdsStartLevel, 6);
  EXPECT_EQ(log.Count("BANNER_ADS"), 1);
  EXPECT_EQ(log.Count("INTER_SECOND"), 1);
}

// Losing the focus is a pause: the play time is stored and the app-open protection raised.
TEST_F(AdsReportingTest, LosingTheFocusStoresThePlayTimeAndRaisesTheProtection) {
  Engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
  RunFrames(3);
  // Shows that ordinary frames leave the protection down, so the loss of focus must be what raises
  // it below.
  ASSERT_FALSE(AdsLogic::StopAppOpen());
  Engine::InputSystem::Main().SetFocused(false);
  RunFrames(1);
  EXPECT_TRUE(AdsLogic::StopAppOpen());
  EXPECT_GT(Lumo::PlayerPrefsHelp::GetFloat("GameTime", 0), 0);
  // The input system is shared, so the focus is given back for whatever runs next.
  Engine::InputSystem::Main().SetFocused(true);
}

}  // namespace
}  // namespace Qub
