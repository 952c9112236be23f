/*
 * Keeps one ad id per format and takes each ad through load, show, close and reload on top of
 * AdNetwork. OnInit starts the four loads once the network reports that it is ready. The callbacks
 * given to a load are wrapped by OnMain, so their logging, showing and rescheduling happen on the
 * main thread, where the ids and flags are used without a lock. Failed loads go through
 * ScheduleReload and return through LoadAd. An id of 0 means that no ad has been requested for the
 * format, and a new load destroys the old ad before replacing its id.
 */
#include "game/ads/AdmobAdsSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/ThreadedCallback.h"
#include "game/ads/UIAds.h"
#include "game/ads/VantuGAManager.h"
#include "kit/Common/Utilities.h"

namespace Qub {
namespace {

// The analytics service's ad event; on this platform it is a debug line.
void SendAdEvent(std::string_view action, std::string_view kind, std::string_view placement) {
  Engine::Log::Debug(fmt::format("ads event {} {} {} {}", action, kind, AdmobAdsSdk::AdmobSdkName, placement));
}

std::string RewardPlacement() { return std::string(AdsRewardTypeName(AdsLogic::PendingRewardType())); }

}  // namespace

// Loading waits for OnInit because weak_from_this gives an empty pointer until a shared_ptr owns
// the object.
AdmobAdsSdk::AdmobAdsSdk(const AdsInfoSetting& setting, std::shared_ptr<AdNetwork> n, AdRequestOptions r)
    : _adsInfo(setting), network(std::move(n)), request(r) {}

template <class F>
auto AdmobAdsSdk::OnMain(F fn) {
  // Taken here, on the caller's thread, so the returned action carries no raw pointer to this
  // object.
  std::weak_ptr<AdmobAdsSdk> weak = weak_from_this();
  return [weak, fn](auto&&... args) {
    // The arguments are copied into the queued call, because the strings and values a network
    // passes by reference may be gone when the main thread gets to it. Locking the weak pointer
    // there keeps the object alive until fn returns.
    ThreadedCallback::AddCallback([weak, fn, args...] {
      if (auto self = weak.lock()) fn(*self, args...);
    });
  };
}

void AdmobAdsSdk::OnInit() {
  network->Initialize(request, OnMain([](AdmobAdsSdk& self) {
                        Lumo::Utilities::Log("MobileAds Init Succeed");
                        self.LoadAppOpenAd();
                        self.LoadBannerAd();
                        self.LoadRewardedAd();
                        self.LoadInterstitialAd();
                      }));
}

AdNetwork::AdId AdmobAdsSdk::AdOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return bannerView;
    case AdFormat::Rewarded: return rewardedAd;
    case AdFormat::Interstitial: return interstitialAd;
    case AdFormat::AppOpen: break;
  }
  return appOpenAd;
}

// A non-zero id only says that a load was started; CanShow tells whether the ad has arrived and is
// still unused.
bool AdmobAdsSdk::HasAd(AdFormat format) const {
  const AdNetwork::AdId ad = AdOf(format);
  return ad != 0 && network->CanShow(ad);
}

void AdmobAdsSdk::ScheduleReload(AdFormat format) {
  _reloadTimes += 1;
  // The first call waits 2, the third 8, and from the sixth on 64, since the shift is capped at 6.
  // The counter belongs to all formats, so a failed banner followed by a failed interstitial gives
  // 2 and then 4.
  const float delay = static_cast<float>(1 << std::min(6, _reloadTimes));
  // The loader queue may hold this longer than the SDK lives, so it gets a weak pointer.
  std::weak_ptr<AdmobAdsSdk> weak = weak_from_this();
  AdsLogic::AddAdLoader(delay, [weak, format] {
    if (auto self = weak.lock()) self->LoadAd(format);
  });
}

void AdmobAdsSdk::LoadAd(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: LoadBannerAd(); return;
    case AdFormat::Rewarded: LoadRewardedAd(); return;
    case AdFormat::Interstitial: LoadInterstitialAd(); return;
    case AdFormat::AppOpen: LoadAppOpenAd(); return;
  }
}

// Without a bridge instance the value is dropped.
void AdmobAdsSdk::ReportRevenue(const AdValue& value) {
  if (VantuGAManager* bridge = VantuGAManager::Instance()) bridge->ReportRevenue(value);
}

void AdmobAdsSdk::Present(std::string_view kind, AdNetwork::AdId ad) {
  if (!presentAd) return;
  std::weak_ptr<AdNetwork> weakNetwork = network;
  // The dismiss action names the ad by id and holds the network weakly, so calling it after the
  // network is gone does nothing.
  presentAd(kind, [weakNetwork, ad] {
    if (auto n = weakNetwork.lock()) n->Dismiss(ad);
  });
}

void AdmobAdsSdk::Remove() {
  if (removeAd) removeAd();
}

// ---- Banner

void AdmobAdsSdk::LoadBannerAd() {
  if (bannerView == 0) Lumo::Utilities::Log("Creating banner view");
  DestroyBannerView();
  AdCallbacks callbacks;
  // This runs from the main-thread queue, after Load has returned and bannerView is set, so
  // ShowBanner finds the new id even if the ad loads at once.
  callbacks.loaded = OnMain([](AdmobAdsSdk& self, const std::string&) { self.ShowBanner(); });
  callbacks.loadFailed = OnMain([](AdmobAdsSdk& self, const std::string& error) {
    SendAdEvent("FailedShow", "Banner", "Banner");
    Lumo::Utilities::Error("Banner view failed to load an ad with error : " + error);
    self.ScheduleReload(AdFormat::Banner);
  });
  callbacks.paid = OnMain([](AdmobAdsSdk& self, const AdValue& value) {
    Lumo::Utilities::Log(fmt::format("Banner view paid {0} {1}.", value.Value, value.CurrencyCode));
    self.ReportRevenue(value);
  });
  callbacks.clicked = OnMain([](AdmobAdsSdk&) { SendAdEvent("Clicked", "Banner", "Banner"); });
  callbacks.opened = OnMain([](AdmobAdsSdk&) { SendAdEvent("Show", "Banner", "Banner"); });
  callbacks.closed = OnMain([](AdmobAdsSdk& self) {
    Lumo::Utilities::Log("Banner view full screen content closed.");
    // The reload comes after the back-off; until then ShowBanner applies the gate to the view that
    // is still held.
    self.ScheduleReload(AdFormat::Banner);
    self.ShowBanner();
  });
  Lumo::Utilities::Log("Loading banner ad.");
  bannerView = network->Load(AdFormat::Banner, _adsInfo.bannerId, std::move(callbacks));
  // Stays false until the loaded callback reaches ShowBanner.
  bannerShown = false;
}

void AdmobAdsSdk::DestroyBannerView() {
  if (bannerView == 0) return;
  Lumo::Utilities::Log("Destroying banner view.");
  network->Destroy(bannerView);
  bannerView = 0;
  bannerShown = false;
}

void AdmobAdsSdk::ShowBanner() {
  // The gate alone decides which button event is sent, even when there is no banner yet;
  // bannerShown also needs a view.
  if (AdsLogic::BannerCheck()) {
    UIAds::ActiveBtn.Invoke();
    if (bannerView != 0) network->Show(bannerView);
    bannerShown = bannerView != 0;
  } else {
    UIAds::NonActiveBtn.Invoke();
    if (bannerView != 0) network->Hide(bannerView);
    bannerShown = false;
  }
}

// ---- Full-screen kinds

// What tells the full-screen kinds apart in their callbacks.
struct FullScreenKind {
  // Also picks the id that is presented on opening and the loader that a retry runs.
  AdFormat format;
  const char* name;       // for the presentation
  const char* eventKind;  // analytics ad kind
  const char* placement;  // analytics placement; null: the pending reward's type
  // These four texts go to the log; the response or the error is appended to all but the closed
  // one.
  const char* loaded;
  const char* loadFailed;
  const char* closed;
  const char* failedToOpen;
};

namespace {

// The callbacks keep references to these constants, which is sound because they have static
// storage; a local FullScreenKind would dangle.
constexpr FullScreenKind kRewarded{AdFormat::Rewarded, "Rewarded", "RewardedVideo", nullptr,
                                   "Rewarded ad loaded with response : ",
                                   "Rewarded ad failed to load an ad with error : ",
                                   "Rewarded ad full screen content closed.",
                                   "Rewarded ad failed to open full screen content with error : "};
constexpr FullScreenKind kInterstitial{AdFormat::Interstitial, "Interstitial", "Interstitial", "Interstitial",
                                       "Interstitial ad loaded with response : ",
                                       "interstitial ad failed to load an ad with error : ",
                                       "Interstitial ad full screen content closed.",
                                       "Interstitial ad failed to open full screen content with error : "};
constexpr FullScreenKind kAppOpen{AdFormat::AppOpen, "AppOpen", "AppOpen", "OpenApp",
                                  "App open ad loaded with response : ",
                                  "app open ad failed to load an ad with error : ",
                                  "App open ad full screen content closed.",
                                  "App open ad failed to open full screen content with error : "};

// A null placement is resolved when the event is sent. The callbacks are built at load time,
// before it is known which reward the ad will be shown for.
std::string Placement(const FullScreenKind& kind) { return kind.placement ? kind.placement : RewardPlacement(); }

}  // namespace

// Every failure of a full-screen kind is retried with the back-off: without a retry one failed
// load would leave revive-with-ad and the lucky draw dead for the session.
AdCallbacks AdmobAdsSdk::FullScreenCallbacks(const FullScreenKind& kind) {
  AdCallbacks callbacks;
  callbacks.loaded = OnMain([&kind](AdmobAdsSdk&, const std::string& response) {
    Lumo::Utilities::Log(kind.loaded + response);
  });
  callbacks.loadFailed = OnMain([&kind](AdmobAdsSdk& self, const std::string& error) {
    Lumo::Utilities::Error(kind.loadFailed + error);
    self.ScheduleReload(kind.format);
  });
  callbacks.paid = OnMain([](AdmobAdsSdk& self, const AdValue& value) { self.ReportRevenue(value); });
  callbacks.clicked = OnMain([&kind](AdmobAdsSdk&) { SendAdEvent("Clicked", kind.eventKind, Placement(kind)); });
  callbacks.opened = OnMain([&kind](AdmobAdsSdk& self) {
    SendAdEvent("Show", kind.eventKind, Placement(kind));
    // The id is looked up when the ad opens, because the callbacks are built before Load has
    // returned one.
    self.Present(kind.name, self.AdOf(kind.format));
  });
  callbacks.closed = OnMain([&kind](AdmobAdsSdk& self) {
    Lumo::Utilities::Log(kind.closed);
    self.Remove();
    self.ScheduleReload(kind.format);
  });
  callbacks.failedToOpen = OnMain([&kind](AdmobAdsSdk& self, const std::string& error) {
    SendAdEvent("FailedShow", kind.eventKind, Placement(kind));
    Lumo::Utilities::Error(kind.failedToOpen + error);
    self.ScheduleReload(kind.format);
  });
  return callbacks;
}

void AdmobAdsSdk::LoadFullScreen(AdFormat format, const std::string& unitId, AdCallbacks callbacks) {
  // Any format other than the two named lands in the app-open slot, so banners must not come
  // through here.
  AdNetwork::AdId& slot = format == AdFormat::Rewarded       ? rewardedAd
                          : format == AdFormat::Interstitial ? interstitialAd
                                                             : appOpenAd;
  // Destroying first silences the old ad's callbacks and keeps its id from being lost when the
  // slot is overwritten.
  if (slot != 0) network->Destroy(slot);
  slot = network->Load(format, unitId, std::move(callbacks));
}

// ---- Rewarded

void AdmobAdsSdk::LoadRewardedAd() {
  Lumo::Utilities::Log("Loading the rewarded ad.");
  AdCallbacks callbacks = FullScreenCallbacks(kRewarded);
  // The reward is taken off the pending slot on the network's thread; its callback and the
  // back-off reset run on the main thread next frame.
  auto resetBackOff = OnMain([](AdmobAdsSdk& self) { self._reloadTimes = 0; });
  // Not wrapped in OnMain as a whole, so the reward is granted even if this object is gone by
  // then; only the reset depends on it.
  callbacks.earned = [resetBackOff] {
    AdsLogic::SendReward();
    resetBackOff();
  };
  LoadFullScreen(AdFormat::Rewarded, _adsInfo.rewardId, std::move(callbacks));
}

void AdmobAdsSdk::ShowReward() {
  // Returns without a message when no ad is ready; callers can ask RewardAdsReady first.
  if (rewardedAd == 0 || !network->CanShow(rewardedAd)) return;
  network->Show(rewardedAd);
}

bool AdmobAdsSdk::RewardAdsReady() { return rewardedAd != 0 && network->CanShow(rewardedAd); }

// ---- Interstitial

void AdmobAdsSdk::LoadInterstitialAd() {
  Lumo::Utilities::Log("Loading the interstitial ad.");
  LoadFullScreen(AdFormat::Interstitial, _adsInfo.interstitialId, FullScreenCallbacks(kInterstitial));
}

void AdmobAdsSdk::ShowInterstitial() {
  // The gate comes first, so the error about a missing ad is logged only when an interstitial was
  // due.
  if (AdsLogic::InterstitialCheck()) ShowInterstitialAd();
}

void AdmobAdsSdk::ShowInterstitialAd() {
  if (interstitialAd == 0 || !network->CanShow(interstitialAd)) {
    Lumo::Utilities::Error("Interstitial ad is not ready yet.");
    return;
  }
  Lumo::Utilities::Log("Showing interstitial ad.");
  network->Show(interstitialAd);
}

// ---- App-open

void AdmobAdsSdk::LoadAppOpenAd() {
  AdCallbacks callbacks = FullScreenCallbacks(kAppOpen);
  // The first ad shows as soon as it is loaded; a closed one is followed by the next at once.
  callbacks.loaded = OnMain([](AdmobAdsSdk& self, const std::string& response) {
    Lumo::Utilities::Log(kAppOpen.loaded + response);
    if (self._isFirstOpenAdd) {
      self.ShowAppOpenIf(true);
      // Cleared even when the gate refused the ad, so ads loaded later wait for ShowAppOpen.
      self._isFirstOpenAdd = false;
    }
  });
  callbacks.closed = OnMain([](AdmobAdsSdk& self) {
    Lumo::Utilities::Log(kAppOpen.closed);
    self.Remove();
    // Loads directly, leaving the shared back-off counter alone; a failure of this load still goes
    // through ScheduleReload.
    self.LoadAppOpenAd();
  });
  LoadFullScreen(AdFormat::AppOpen, _adsInfo.appOpenId, std::move(callbacks));
}

void AdmobAdsSdk::ShowAppOpenIf(bool allowed) {
  if (!allowed || appOpenAd == 0 || !network->CanShow(appOpenAd) || !AdsLogic::AppOpenCheck()) return;
  // ShowAppOpen can arrive after the ad has loaded but before the queued loaded callback runs;
  // clearing the flag keeps that callback from showing it a second time.
  _isFirstOpenAdd = false;
  network->Show(appOpenAd);
}

// Despite its name, forceShow does not skip the gate: false shows nothing, and true still needs a
// ready ad and AppOpenCheck.
void AdmobAdsSdk::ShowAppOpen(bool forceShow) { ShowAppOpenIf(forceShow); }

void AdmobAdsSdk::PauseState(bool) {}

}  // namespace Qub
