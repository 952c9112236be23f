/*
 * Passes ad requests to the debug manager's test screens, after the AdsLogic gates except for
 * rewarded ads; without a debug manager no ad appears.
 */
#include "game/ads/TestAdsSdk.h"

#include "game/ads/AdsLogic.h"
#include "game/ads/DebugManager.h"
#include "game/ads/UIAds.h"

namespace Qub {

void TestAdsSdk::ShowAppOpen(bool forceShow) {
  // A request that is not forced shows nothing here, even when the gate passes.
  if (!AdsLogic::AppOpenCheck() || !forceShow) return;
  if (DebugManager* debug = DebugManager::Instance()) debug->ShowTestAppOpen();
}

void TestAdsSdk::ShowBanner() {
  DebugManager* debug = DebugManager::Instance();
  if (AdsLogic::BannerCheck()) {
    // The button events fire even without a debug manager, so listeners still follow the gate.
    UIAds::ActiveBtn.Invoke();
    if (debug) debug->ShowTestBanner(true);
  } else {
    UIAds::NonActiveBtn.Invoke();
    if (debug) debug->ShowTestBanner(false);
  }
}

void TestAdsSdk::ShowReward() {
  if (DebugManager* debug = DebugManager::Instance()) debug->ShowTestReward();
}

void TestAdsSdk::ShowInterstitial() {
  if (!AdsLogic::InterstitialCheck()) return;
  if (DebugManager* debug = DebugManager::Instance()) debug->ShowTestInterstitial();
}

}  // namespace Qub
