#pragma once
// An ad network that serves ads of its own, for the game on a platform without one and for
// tests: loads take a while and can be told to fail, shown ads report an impression's revenue,
// rewarded ads grant their reward after a watch time and full-screen ads close themselves a
// moment later (or when dismissed). Every callback runs on the network's own thread, as a real
// SDK's do.
//
// Threads: one worker thread runs timed events in due order; the ads and the event list are
// guarded by one mutex, which is never held while a callback runs. Operations may be called
// from any thread. The destructor stops the worker; no callback runs after it returns.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "game/ads/AdNetwork.h"

namespace Qub {

class SimulatedAdNetwork final : public AdNetwork {
public:
  struct Options {
    double initSeconds = 0.05;
    double loadSeconds = 0.5;
    double watchSeconds = 1.0;  // a full-screen ad's length; rewarded ads pay at its end
    double closeSeconds = 0.2;  // after the watch time the ad closes itself
    AdValue paid{1500, 2, "USD"};
  };

  // What the network did so far, for the console and tests.
  struct State {
    bool initialized = false;
    bool personalized = false;
    int loads = 0;     // loads requested
    int failures = 0;  // loads that failed
    int ready = 0;     // ads loaded and not shown
    int shows = 0;     // ads shown
    int rewards = 0;   // rewards granted
    int paid = 0;      // paid impressions reported
    int waiting = 0;   // timed events not run yet
    int failNext = 0;  // loads still told to fail
  };

  explicit SimulatedAdNetwork(Options options);
  SimulatedAdNetwork() : SimulatedAdNetwork(Options{}) {}
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(const AdRequestOptions& options, std::function<void()> done) override;
  AdId Load(AdFormat format, const std::string& unitId, AdCallbacks callbacks) override;
  bool CanShow(AdId ad) const override;
  void Show(AdId ad) override;
  void Hide(AdId ad) override;
  void Dismiss(AdId ad) override;
  void Destroy(AdId ad) override;

  // The next count loads fail with a "no fill" error.
  void FailNextLoads(int count);
  State GetState() const;
  // True when no timed event waits (everything requested so far has been reported).
  bool IsIdle() const;

private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { Loading, Ready, Showing, Done };
  struct Ad {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdCallbacks callbacks;
    Phase phase = Phase::Loading;
    bool visible = false;  // banners
  };

  // Runs work on the worker after seconds; work is called without the lock.
  void Post(double seconds, std::function<void()> work);
  // Under the lock: the ad's callback picked by member, or empty when the ad is gone.
  template <class F>
  F CallbackOf(AdId ad, F AdCallbacks::*member) const;
  void FinishShow(AdId ad, bool rewarded);
  void Run();

  const Options options;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::multimap<Clock::time_point, std::function<void()>> events;
  std::map<AdId, Ad> ads;
  State state;
  AdId lastId = 0;
  bool stopping = false;
  int running = 0;  // events taken off the list and not finished yet
  std::thread worker;  // last: starts once everything above exists
};

}  // namespace Qub
