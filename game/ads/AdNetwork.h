#pragma once
// The small ad-network interface the AdMob SDK class is written against: start the network,
// load an ad of a format for an ad unit, show, hide (banners), dismiss (the player closes a
// full-screen ad) and destroy it. A network calls an ad's callbacks on its own thread; the
// caller hands them to the main thread itself. Operations may be called from any thread.

#include <cstdint>
#include <functional>
#include <string>

namespace Qub {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// The revenue of one paid impression: Value in micro-units of CurrencyCode; Precision is the
// network's code for how exact the value is (0 unknown, 1 estimated, 2 publisher-defined,
// 3 precise).
struct AdValue {
  std::int64_t Value = 0;
  int Precision = 0;
  std::string CurrencyCode = "USD";
};

// How ads are requested once consent is settled: personalised ads only with consent.
struct AdRequestOptions {
  bool personalized = false;
};

// Called on the network's thread.
struct AdCallbacks {
  std::function<void(const std::string& response)> loaded;
  std::function<void(const std::string& error)> loadFailed;
  std::function<void(const AdValue& value)> paid;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const std::string& error)> failedToOpen;
  std::function<void()> earned;  // rewarded ads: the player watched long enough
};

class AdNetwork {
public:
  using AdId = int;  // 0 is never an ad

  virtual ~AdNetwork() = default;

  // Starts the network; done runs on the network's thread once it can load.
  virtual void Initialize(const AdRequestOptions& options, std::function<void()> done) = 0;
  // Starts loading an ad; its callbacks report the outcome. The id names it from now on.
  virtual AdId Load(AdFormat format, const std::string& unitId, AdCallbacks callbacks) = 0;
  // Whether the ad is loaded and not shown yet (banners: loaded).
  virtual bool CanShow(AdId ad) const = 0;
  // Shows the ad; a full-screen ad that cannot be shown reports failedToOpen.
  virtual void Show(AdId ad) = 0;
  // Hides a banner.
  virtual void Hide(AdId ad) = 0;
  // The player closes a full-screen ad that is showing (before a reward it forfeits it).
  virtual void Dismiss(AdId ad) = 0;
  // Forgets the ad; no callback of it runs afterwards.
  virtual void Destroy(AdId ad) = 0;
};

}  // namespace Qub
