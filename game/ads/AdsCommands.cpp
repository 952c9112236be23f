/*
 * Adds two console commands, one that prints or drives the ads and one that works the debug
 * panel's toggles. Register binds each name to a coroutine, which looks up the live manager when
 * it runs, acts on its first argument and prints one line of state. Problems such as a missing
 * manager are thrown as ConsoleError. The settle and reward verbs of the ads command wait across
 * frames before they print; the others finish without waiting.
 */
#include "game/ads/AdsCommands.h"

#include <map>
#include <memory>

#include "engine/console/ConsoleError.h"
#include "engine/tasks/Awaitables.h"
#include "game/ads/AdmobAdsSdk.h"
#include "game/ads/AdsLogic.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DebugManager.h"
#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/ThreadedCallback.h"
#include "kit/Prefs/PlayerPrefsHelp.h"

namespace Qub {
namespace {

// The switch has no default; a value outside the enumerators falls through to "unknown".
const char* PlatformName(AdsPlatform platform) {
  switch (platform) {
    case AdsPlatform::Max: return "Max";
    case AdsPlatform::TopOn: return "TopOn";
    case AdsPlatform::Admob: return "Admob";
    case AdsPlatform::IronSource: return "IronSource";
    case AdsPlatform::Bees: return "Bees";
  }
  return "unknown";
}

// Turns a missing manager into a console error, so the commands can work with a reference.
AdsManager& Manager() {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) throw Engine::ConsoleError("the ads are not started");
  return *manager;
}

void PrintState(const Engine::Console& console, AdsManager& manager) {
  Engine::ConsoleLine line("ads");
  line.Add("platform", PlatformName(manager.platform))
      .Add("sceneLoaded", manager.FirstSceneLoaded())
      .Add("consent", Lumo::PlayerPrefsHelp::GetInt("Consent", 0))
      .Add("gameTime", AdsLogic::GameTime())
      .Add("level", AdsLogic::CurrentLevel())
      .Add("banner", AdsLogic::BannerCheck())
      .Add("appOpen", AdsLogic::AppOpenCheck())
      .Add("protected", AdsLogic::StopAppOpen())
      .Add("interstitialTimer", AdsLogic::InterstitialTimer())
      .Add("interstitialCd", AdsLogic::InterstitialCd())
      .Add("interstitialGate", AdsLogic::PreinstallInterstitialLogic())
      .Add("force", ForceInterstitialHelper::Enabled())
      .Add("forceTimer", ForceInterstitialHelper::Timer())
      .Add("reward", AdsRewardTypeName(AdsLogic::PendingRewardType()))
      .Add("rewardReady", manager.RewardAdsIsReady())
      .Add("pendingLoads", static_cast<int>(AdsLogic::LoadGroups().size()));
  // The cast gives null for another SDK or none, and the line then goes without these two fields.
  if (auto* admob = dynamic_cast<AdmobAdsSdk*>(manager.Sdk())) {
    line.Add("reloadTimes", admob->ReloadTimes()).Add("bannerShown", admob->BannerShown());
  }
  // The net fields appear only while the manager runs on the simulated network.
  if (SimulatedAdNetwork* network = manager.Network()) {
    const SimulatedAdNetwork::State s = network->GetState();
    line.Add("net.initialized", s.initialized)
        .Add("net.personalized", s.personalized)
        .Add("net.loads", s.loads)
        .Add("net.failures", s.failures)
        .Add("net.ready", s.ready)
        .Add("net.shows", s.shows)
        .Add("net.rewards", s.rewards)
        .Add("net.paid", s.paid)
        .Add("net.waiting", s.waiting)
        .Add("net.failNext", s.failNext);
  }
  console.Print(line);
}

// Shows a rewarded ad and finishes once its reward callback has run, printing how often it ran.
Engine::Task<void> Reward(const Engine::Console& console, AdsManager& manager) {
  if (!manager.RewardAdsIsReady()) throw Engine::ConsoleError("no rewarded ad is ready");
  // Shared with the callback, which the ads code may still hold after this coroutine has ended. A
  // plain int is enough because the reward's callback runs on the main thread.
  auto calls = std::make_shared<int>(0);
  manager.ShowReward(AdsRewardType::Test, [calls] { ++*calls; });
  auto granted = Engine::WaitUntil([calls] { return *calls > 0; });
  co_await granted;
  // One frame more, so a second run of the same reward would show in the count.
  auto next = Engine::NextFrame();
  co_await next;
  console.Print(Engine::ConsoleLine("ads").Add("reward", "granted").Add("calls", *calls));
}

// args is taken by value because the coroutine still needs it after a wait, when the caller's copy
// may be gone. The console is held by reference and must outlive the command.
Engine::Task<void> Ads(const Engine::Console& console, Engine::ConsoleArgs args) {
  AdsManager& manager = Manager();
  if (!args.Has(0)) {
    PrintState(console, manager);
    co_return;
  }
  const std::string& verb = args.Get(0, "WHAT");
  if (verb == "fail") {
    // The count includes the verb, so "fail 3" has two arguments.
    args.ExpectCount(2, 2);
    const int count = static_cast<int>(args.GetInt(1, "N", 0, 1000));
    SimulatedAdNetwork* network = manager.Network();
    if (!network) throw Engine::ConsoleError("the test SDK has no network");
    network->FailNextLoads(count);
    PrintState(console, manager);
  } else if (verb == "settle") {
    args.ExpectCount(1, 1);
    SimulatedAdNetwork* network = manager.Network();
    if (!network) throw Engine::ConsoleError("the test SDK has no network");
    // Both conditions are needed: an idle network may have left callbacks in the queue, and
    // running those can start new loads.
    auto settled = Engine::WaitUntil([network] { return network->IsIdle() && ThreadedCallback::PendingCount() == 0; });
    co_await settled;
    // The manager may have been replaced or destroyed during the wait, so its address is compared
    // before the reference is used again.
    if (AdsManager::Instance() != &manager) throw Engine::ConsoleError("the ads manager went away");
    PrintState(console, manager);
  } else if (verb == "reward") {
    args.ExpectCount(1, 1);
    Engine::Task<void> reward = Reward(console, manager);
    co_await std::move(reward);
  } else if (verb == "level") {
    args.ExpectCount(2, 2);
    AdsManager::SetCurrentLevel(static_cast<int>(args.GetInt(1, "N", 0, 1000000)));
    PrintState(console, manager);
  } else if (verb == "remote") {
    std::map<std::string, std::string> remote;
    // Starts after the verb. With no pairs the manager receives an empty map, and a repeated key
    // keeps its last value.
    for (std::size_t i = 1; i < args.Count(); ++i) {
      const std::string& pair = args.Get(i, "KEY=VALUE");
      // Splits at the first equals sign: "a=b=c" sets a to "b=c", "a=" sets it to an empty text,
      // and "=b" is refused for having no key.
      const auto equals = pair.find('=');
      if (equals == std::string::npos || equals == 0) args.Fail("\"" + pair + "\" is not KEY=VALUE");
      remote[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    // Handed over in one call, after the loop has read the pairs.
    manager.OnRemoteConfigsUpdate(remote);
    PrintState(console, manager);
  } else {
    args.Fail("unknown ads command \"" + verb + "\"");
  }
}

// `debug [panel|fps]`: the debug panel's toggles, as its buttons work them.
Engine::Task<void> Debug(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 1);
  DebugManager* debug = DebugManager::Instance();
  if (!debug) throw Engine::ConsoleError("there is no debug manager");
  // Without an argument nothing is toggled and only the state is printed; with one, the line shows
  // the state after the toggle.
  if (args.Has(0)) {
    const std::string& what = args.Get(0, "WHAT");
    if (what == "panel") {
      debug->OnClickDebugPanel();
    } else if (what == "fps") {
      debug->OnClickFps();
    } else {
      args.Fail("unknown debug toggle \"" + what + "\"");
    }
  }
  console.Print(Engine::ConsoleLine("debug")
                    .Add("toggle", DebugManager::toggleAllowed)
                    .Add("panel", debug->PanelShown())
                    .Add("fps", debug->FpsShown())
                    .Add("provider", debug->AdsProvider)
                    .Add("level", debug->level));
  // Nothing is awaited here; this statement makes the function a coroutine, so it returns a Task
  // as Ads does.
  co_return;
}

}  // namespace

void AdsCommands::Register(Engine::Console& console) {
  // The handlers keep this pointer, so the console must stay at the same address for as long as
  // they can be called.
  const Engine::Console* c = &console;
  console.Register("ads", "ads [settle | fail N | reward | level N | remote KEY=VALUE...]",
                   "prints the ad gates and the simulated network, or drives them",
                   [c](Engine::ConsoleArgs args) { return Ads(*c, std::move(args)); });
  console.Register("debug", "debug [panel | fps]", "shows or hides the debug panel and the frame counter",
                   [c](Engine::ConsoleArgs args) { return Debug(*c, std::move(args)); });
}

}  // namespace Qub
