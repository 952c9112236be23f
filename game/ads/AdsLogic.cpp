/*
 * Decides when an ad kind may show and carries rewards and delayed loads from one frame to the
 * next. OnInit comes first; OnUpdate then advances the clocks that the gates read, runs due
 * loaders and drains the queue that SendReward fills. A passed interstitial check and an earned
 * reward both lead to InterstitialAdsCdReset, which restarts the gap timer and the forced
 * countdown together.
 */
#include "game/ads/AdsLogic.h"

#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/ThreadedCallback.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace Qub {

AdsInfoSetting AdsLogic::_adsInfo;
float AdsLogic::_gameTime = 0;
int AdsLogic::_curLevel = 0;
bool AdsLogic::_stopAppOpen = false;
bool AdsLogic::_normalBannerCondition = false;
bool AdsLogic::_preinstallBannerCondition = true;
float AdsLogic::_interstitialAdsCd = 0;
std::vector<AdsLogic::LoadGroup> AdsLogic::loadGroups;
std::mutex AdsLogic::rewardLock;
std::function<void()> AdsLogic::_rewardCallBack;
AdsRewardType AdsLogic::_adsRewardType = AdsRewardType::Null;

namespace {
constexpr const char* kGameTimeKey = "GameTime";
constexpr const char* kLevelKey = "AdCurrentLevel";
}  // namespace

void AdsLogic::OnInit(const AdsInfoSetting& setting) {
  _adsInfo = setting;
  _gameTime = Lumo::PlayerPrefsHelp::GetFloat(kGameTimeKey, 0);
  _curLevel = Lumo::PlayerPrefsHelp::GetInt(kLevelKey, 0);
  _stopAppOpen = false;
  _normalBannerCondition = false;
  _preinstallBannerCondition = true;
  _interstitialAdsCd = 0;
  loadGroups.clear();
  std::lock_guard lock(rewardLock);
  _rewardCallBack = nullptr;
  _adsRewardType = AdsRewardType::Null;
}

void AdsLogic::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
  _gameTime += elapseSeconds;
  _interstitialAdsCd += elapseSeconds;
  // Last to first, so a loader that schedules another load adds behind the walk.
  for (int i = static_cast<int>(loadGroups.size()) - 1; i >= 0; --i) {
    loadGroups[i].Time -= elapseSeconds;
    if (loadGroups[i].Time > 0) continue;
    // The loader is moved out and its entry erased before the call, since the call may grow
    // loadGroups. If the entry at index 1 of two is due and its loader adds another, that one
    // lands at index 1 while the walk goes on to 0, so it first counts down next frame.
    auto loader = std::move(loadGroups[i].Loader);
    loadGroups.erase(loadGroups.begin() + i);
    if (loader) loader();
  }
  ThreadedCallback::ImplementRewardCallBack();
}

bool AdsLogic::Gated(int start) {
  if (!_adsInfo.preinstalled) return false;
  // The start value counts as minutes here: 15 holds the ad back until _gameTime reaches 900 s.
  // Both this and the level test open at the start value itself.
  if (_adsInfo.adsStartModel) return _gameTime < static_cast<float>(start) * 60;
  return _curLevel < start;
}

bool AdsLogic::PreinstallAppOpenLogic() { return !Gated(_adsInfo.appOpenAdsStartLevel); }

bool AdsLogic::AppOpenCheck() { return PreinstallAppOpenLogic() && !_stopAppOpen; }

bool AdsLogic::PreinstallBannerLogic() { return !Gated(_adsInfo.bannerAdsStartLevel); }

bool AdsLogic::BannerCheck() {
  if (!PreinstallBannerLogic()) return false;
  // The second condition starts true, so in these builds it hides the banner only after it has
  // been set to false.
  if (_adsInfo.preinstalledSp) return _normalBannerCondition && _preinstallBannerCondition;
  return _normalBannerCondition;
}

bool AdsLogic::PreinstallInterstitialLogic() { return !Gated(_adsInfo.interstitialAdsStartLevel); }

int AdsLogic::InterstitialCd() {
  // With the default limits a special build needs a 90 s gap at level 14 and 30 s at level 15.
  if (_adsInfo.preinstalledSp && _curLevel < _adsInfo.interstitialAdsSecondLevel) return _adsInfo.freshmanInterAdsCd;
  return _adsInfo.interstitialAdsCd;
}

// A passing call uses up the gap, so ask only when about to show the ad: at a 30 s gap a timer of
// 30.1 passes, and a second call right after fails. The timer starts at 0, so the first
// interstitial waits too.
bool AdsLogic::InterstitialCheck() {
  if (!PreinstallInterstitialLogic()) return false;
  if (!(_interstitialAdsCd > static_cast<float>(InterstitialCd()))) return false;
  InterstitialAdsCdReset();
  return true;
}

void AdsLogic::InterstitialAdsCdReset() {
  _interstitialAdsCd = 0;
  ForceInterstitialHelper::RestartTimer(static_cast<float>(_adsInfo.forceAdsCd));
}

void AdsLogic::ExperienceProtection(bool raise) {
  if (_adsInfo.needAppOpenAdsProtection) _stopAppOpen = raise;
}

void AdsLogic::SetReward(std::function<void()> callback, AdsRewardType type) {
  std::lock_guard lock(rewardLock);
  // A reward still pending from an earlier request is replaced, so only the newest request can be
  // paid.
  _rewardCallBack = std::move(callback);
  _adsRewardType = type;
}

void AdsLogic::SendReward() {
  std::function<void()> callback;
  {
    std::lock_guard lock(rewardLock);
    // The callback is taken and the type cleared under one lock, so a second grant for the same ad
    // finds Null and pays nothing.
    if (_adsRewardType != AdsRewardType::Null) callback = std::move(_rewardCallBack);
    _rewardCallBack = nullptr;
    _adsRewardType = AdsRewardType::Null;
  }
  // Queued after rewardLock is released, so the queue's own work never runs inside it.
  ThreadedCallback::AddCallback(std::move(callback));
  ThreadedCallback::AddCallback([] { InterstitialAdsCdReset(); });
}

AdsRewardType AdsLogic::PendingRewardType() {
  std::lock_guard lock(rewardLock);
  return _adsRewardType;
}

void AdsLogic::AddAdLoader(float seconds, std::function<void()> loader) {
  loadGroups.push_back(LoadGroup{std::move(loader), seconds});
}

// OnUpdate adds play time in memory only, so whatever came after the last save is lost if the
// process dies.
void AdsLogic::GameTimeSaver() { Lumo::PlayerPrefsHelp::Save(kGameTimeKey, _gameTime); }

void AdsLogic::SetCurrentLevel(int level) {
  _curLevel = level;
  Lumo::PlayerPrefsHelp::Save(kLevelKey, level);
}

}  // namespace Qub
