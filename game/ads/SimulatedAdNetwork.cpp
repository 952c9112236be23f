/*
 * Plays the life of each ad as a chain of timed events on the worker thread. Load posts the event
 * that makes an ad Ready or Done; Show moves a full-screen ad to Showing and posts its opening,
 * its revenue and FinishShow, which leads to Dismiss and the closed callback. Events carry only
 * the ad's id and look it up again under the lock, so the chain of a destroyed ad ends quietly.
 * Callbacks are copied out under the lock and called after its release, because they may call back
 * into the network and the mutex is not recursive.
 */
#include "game/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>

namespace Qub {
namespace {

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app-open";
  }
  return "ad";
}

bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner; }

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Options o) : options(std::move(o)), worker([this] { Run(); }) {}

// Events still waiting are dropped, and join waits for a callback in progress. It must therefore
// not run on the worker itself, where a callback would be joining its own thread.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  worker.join();
}

// Takes the lock itself, so callers must have released it. Events with equal due times keep their
// posting order, as a multimap inserts equal keys last. The notify lets the worker notice an event
// due sooner than the one it waits for.
void SimulatedAdNetwork::Post(double seconds, std::function<void()> work) {
  {
    std::lock_guard lock(mutex);
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    events.emplace(due, std::move(work));
  }
  wake.notify_all();
}

template <class F>
F SimulatedAdNetwork::CallbackOf(AdId ad, F AdCallbacks::*member) const {
  const auto it = ads.find(ad);
  return it == ads.end() ? F{} : it->second.callbacks.*member;
}

void SimulatedAdNetwork::Initialize(const AdRequestOptions& request, std::function<void()> done) {
  Post(options.initSeconds, [this, request, done = std::move(done)] {
    {
      std::lock_guard lock(mutex);
      state.initialized = true;
      state.personalized = request.personalized;
    }
    if (done) done();
  });
}

AdNetwork::AdId SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId, AdCallbacks callbacks) {
  AdId id = 0;
  {
    std::lock_guard lock(mutex);
    // Incremented first, so ids start at 1 and 0 is not handed out.
    id = ++lastId;
    ads[id] = Ad{format, unitId, std::move(callbacks)};
    ++state.loads;
  }
  Post(options.loadSeconds, [this, id] {
    std::function<void(const std::string&)> report;
    std::string text;
    {
      std::lock_guard lock(mutex);
      const auto it = ads.find(id);
      if (it == ads.end() || it->second.phase != Phase::Loading) return;
      Ad& ad = it->second;
      // An empty unit id fails by itself, yet still uses up one of the failures asked for by
      // FailNextLoads.
      const bool fail = ad.unitId.empty() || state.failNext > 0;
      if (fail) {
        if (state.failNext > 0) --state.failNext;
        ++state.failures;
        ad.phase = Phase::Done;
        report = ad.callbacks.loadFailed;
        text = ad.unitId.empty() ? "Code: 1, Message: the ad unit id is empty"
                                 : "Code: 3, Message: No fill.";
      } else {
        ad.phase = Phase::Ready;
        report = ad.callbacks.loaded;
        text = fmt::format("simulated {} ad {} for {}", FormatName(ad.format), id, ad.unitId);
      }
    }
    if (report) report(text);
  });
  return id;
}

bool SimulatedAdNetwork::CanShow(AdId ad) const {
  std::lock_guard lock(mutex);
  const auto it = ads.find(ad);
  return it != ads.end() && it->second.phase == Phase::Ready;
}

void SimulatedAdNetwork::Show(AdId id) {
  AdFormat format = AdFormat::Banner;
  std::function<void(const std::string&)> failed;
  bool refused = false;
  {
    std::lock_guard lock(mutex);
    const auto it = ads.find(id);
    if (it == ads.end()) return;
    Ad& ad = it->second;
    format = ad.format;
    if (!IsFullScreen(format)) {
      // A banner stays Ready while visible, so it can be shown again after Hide, and counts as a
      // new show. A full-screen ad leaves Ready for good.
      if (ad.phase != Phase::Ready || ad.visible) return;
      ad.visible = true;
      ++state.shows;
    } else if (ad.phase != Phase::Ready) {
      failed = ad.callbacks.failedToOpen;
      refused = true;
    } else {
      ad.phase = Phase::Showing;
      ++state.shows;
    }
  }
  if (refused) {
    // The refusal also goes through the worker, so the caller never gets this callback from inside
    // Show.
    if (failed) Post(0, [failed] { failed("Code: 4, Message: the ad is not ready to be shown"); });
    return;
  }
  Post(0, [this, id, format] {
    std::function<void()> opened;
    std::function<void(const AdValue&)> paid;
    {
      std::lock_guard lock(mutex);
      if (IsFullScreen(format)) opened = CallbackOf(id, &AdCallbacks::opened);
      paid = CallbackOf(id, &AdCallbacks::paid);
      // Counted only when there is a callback to receive the revenue.
      if (paid) ++state.paid;
    }
    if (opened) opened();
    if (paid) paid(options.paid);
  });
  if (IsFullScreen(format))
    Post(options.watchSeconds, [this, id, format] { FinishShow(id, format == AdFormat::Rewarded); });
}

// The watch time is over: a rewarded ad pays, and the ad closes itself a moment later.
void SimulatedAdNetwork::FinishShow(AdId id, bool rewarded) {
  std::function<void()> earned;
  {
    std::lock_guard lock(mutex);
    const auto it = ads.find(id);
    // An ad dismissed during the watch time is already Done, so it earns no reward and is not
    // closed twice.
    if (it == ads.end() || it->second.phase != Phase::Showing) return;
    if (rewarded) {
      earned = it->second.callbacks.earned;
      ++state.rewards;
    }
  }
  if (earned) earned();
  // With the default options a rewarded ad pays about 1.0 s after Show and closes at about 1.2 s.
  Post(options.closeSeconds, [this, id] { Dismiss(id); });
}

void SimulatedAdNetwork::Hide(AdId id) {
  std::lock_guard lock(mutex);
  const auto it = ads.find(id);
  if (it != ads.end()) it->second.visible = false;
}

void SimulatedAdNetwork::Dismiss(AdId id) {
  {
    std::lock_guard lock(mutex);
    const auto it = ads.find(id);
    // Only the first call finds the ad Showing, so closed is posted once, whether the player or
    // the timer comes first.
    if (it == ads.end() || it->second.phase != Phase::Showing) return;
    it->second.phase = Phase::Done;
  }
  Post(0, [this, id] {
    std::function<void()> closed;
    {
      std::lock_guard lock(mutex);
      closed = CallbackOf(id, &AdCallbacks::closed);
    }
    if (closed) closed();
  });
}

void SimulatedAdNetwork::Destroy(AdId id) {
  std::lock_guard lock(mutex);
  ads.erase(id);
}

void SimulatedAdNetwork::FailNextLoads(int count) {
  std::lock_guard lock(mutex);
  state.failNext = std::max(count, 0);
}

SimulatedAdNetwork::State SimulatedAdNetwork::GetState() const {
  std::lock_guard lock(mutex);
  State s = state;
  s.ready = 0;
  for (const auto& [id, ad] : ads)
    if (ad.phase == Phase::Ready) ++s.ready;
  s.waiting = static_cast<int>(events.size()) + running;
  return s;
}

bool SimulatedAdNetwork::IsIdle() const {
  std::lock_guard lock(mutex);
  // A running callback may still post more events, so an empty list alone does not mean idle.
  return events.empty() && running == 0;
}

void SimulatedAdNetwork::Run() {
  std::unique_lock lock(mutex);
  while (!stopping) {
    if (events.empty()) {
      wake.wait(lock);
      continue;
    }
    const auto due = events.begin()->first;
    if (Clock::now() < due) {
      // An earlier event may arrive during the wait, so the loop looks at the front of the list
      // again instead of running this one.
      wake.wait_until(lock, due);
      continue;
    }
    // The event leaves the list and is counted as running under one lock, so IsIdle cannot catch
    // it between the two. Moving it out first also lets work post or destroy freely once the lock
    // is released.
    auto work = std::move(events.begin()->second);
    events.erase(events.begin());
    ++running;
    lock.unlock();
    work();
    lock.lock();
    --running;
  }
}

}  // namespace Qub
