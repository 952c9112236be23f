#pragma once
// The gates of every ad kind, the pending reward and the delayed reloads: process-wide state,
// kept for the life of the process (the AdsManager initialises it once).
//
// Gates. In a pre-installed build an ad kind waits for a start level, or for a start minute of
// accumulated play time when adsStartModel is set; other builds open every gate at once. On
// top: the app-open protection after a pause, the banner's conditions, and the gap between
// interstitials (strictly more than InterstitialCd() seconds).
//
// Threads. The SDK may grant a reward on its own thread: SendReward takes the pending reward
// under rewardLock and queues the callback and the cool-down reset through ThreadedCallback,
// so both run on the main thread in the next frame's OnUpdate. SetReward takes the same lock.
// Everything else is main-thread state, and SDK callbacks reach it only through that queue.

#include <functional>
#include <mutex>
#include <vector>

#include "game/ads/AdsInfoSetting.h"
#include "game/ads/AdsRewardType.h"

namespace Qub {

class AdsLogic {
public:
  // A load the SDK retries after a while.
  struct LoadGroup {
    std::function<void()> Loader;
    float Time = 0;  // seconds left
  };

  // Takes the setting and loads the play time ("GameTime") and level ("AdCurrentLevel") from
  // the stored settings; everything else starts fresh. Main thread.
  static void OnInit(const AdsInfoSetting& setting);
  // The per-frame step: play time, interstitial timer, due reloads, then the queued main-thread
  // work of the SDK threads. Main thread.
  static void OnUpdate(float elapseSeconds, float realElapseSeconds);

  // ---- Gates. Main thread.
  static bool PreinstallAppOpenLogic();
  static bool AppOpenCheck();
  static bool PreinstallBannerLogic();
  static bool BannerCheck();
  static bool PreinstallInterstitialLogic();
  // The gap an interstitial needs: the freshman gap for new players of a special pre-installed
  // build, the normal one otherwise.
  static int InterstitialCd();
  // Whether an interstitial may show now; a pass restarts the gap (InterstitialAdsCdReset).
  static bool InterstitialCheck();
  // Restarts the interstitial gap and the forced-interstitial countdown.
  static void InterstitialAdsCdReset();
  // Raises the app-open protection (a pause: true) or lifts it (the first scene load: false);
  // only when the setting wants the protection.
  static void ExperienceProtection(bool raise);

  static void SetNormalBannerCondition(bool show) { _normalBannerCondition = show; }
  static void SetPreinstallBannerCondition(bool show) { _preinstallBannerCondition = show; }

  // ---- Rewards.
  // The reward the next granted ad pays: callback runs on the main thread. Any thread.
  static void SetReward(std::function<void()> callback, AdsRewardType type);
  // The SDK reports the reward earned: the pending callback (if any) is queued for the main
  // thread and the pending reward cleared; the cool-down restarts on the main thread. Any thread.
  static void SendReward();
  // The pending reward's type (Null: none). Any thread.
  static AdsRewardType PendingRewardType();

  // ---- Reloads. Main thread.
  // Runs loader after seconds of game time.
  static void AddAdLoader(float seconds, std::function<void()> loader);
  static const std::vector<LoadGroup>& LoadGroups() { return loadGroups; }

  // ---- Play time and level. Main thread.
  // Stores the play time ("GameTime").
  static void GameTimeSaver();
  // Sets and stores the level ("AdCurrentLevel").
  static void SetCurrentLevel(int level);

  static const AdsInfoSetting& Setting() { return _adsInfo; }
  // The setting in place, for the remote configuration.
  static AdsInfoSetting& MutableSetting() { return _adsInfo; }
  static float GameTime() { return _gameTime; }
  static int CurrentLevel() { return _curLevel; }
  // Seconds since the last interstitial (or granted reward).
  static float InterstitialTimer() { return _interstitialAdsCd; }
  static bool StopAppOpen() { return _stopAppOpen; }

private:
  // Whether a kind with this start level (or minute) is still held back.
  static bool Gated(int start);

  static AdsInfoSetting _adsInfo;
  static float _gameTime;
  static int _curLevel;
  static bool _stopAppOpen;
  static bool _normalBannerCondition;
  static bool _preinstallBannerCondition;
  static float _interstitialAdsCd;
  static std::vector<LoadGroup> loadGroups;

  static std::mutex rewardLock;
  static std::function<void()> _rewardCallBack;  // guarded by rewardLock
  static AdsRewardType _adsRewardType;            // guarded by rewardLock
};

}  // namespace Qub
