/*
 * Implements the console commands that name, await and click screens, revive the player and list
 * the missions. Each command is a coroutine that checks its arguments, acts, and prints its result
 * line last, so a failed command throws a ConsoleError and prints no result. Only menu with a
 * screen name and revive with ads wait over frames; the others finish in one go. Screens are
 * identified by their bare class name, both in the output and in what menu waits for.
 */
#include "game/ui/MenuCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/console/ConsoleError.h"
#include "engine/console/ConsoleLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneComponents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuNavigator.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIBase.h"
#include "kit/Common/TypeName.h"

namespace Qub {
namespace {

// How long `revive ads` waits for the ad, in frames (a minute of headless frames).
constexpr int kAdFrames = 3600;
// How long `menu SCREEN` waits for the screen by default, in real seconds.
constexpr double kScreenTimeout = 120;

// typeid of the reference gives the object's own class, not UIBase, so a derived screen is named
// as itself.
std::string ScreenName(const UIBase& screen) { return Lumo::SimpleName(Lumo::DemangledName(typeid(screen))); }

// The nearest screen above the transform; null when none.
const UIBase* ScreenOf(const Engine::Transform* transform) {
  // Starts at the transform itself, so a button on the screen's own object counts too. Panels are
  // also found as UIBase and are passed over, so a button inside a panel reports the menu round
  // it.
  for (const Engine::Transform* t = transform; t != nullptr; t = t->parent())
    for (const UIBase* screen : t->gameObject()->GetComponents<UIBase>())
      if (dynamic_cast<const PanelBase*>(screen) == nullptr) return screen;
  return nullptr;
}

// The class names of the shown screens, in tree order.
std::vector<std::string> ShownScreens() {
  std::vector<std::string> names;
  for (const UIBase* screen : Engine::ComponentsInActiveScene<UIBase>()) {
    // A screen must be active itself and also pass MenuNavigator's test of its place in the tree;
    // panels are left out, as in ScreenOf.
    if (dynamic_cast<const PanelBase*>(screen) != nullptr || !screen->Active() || !MenuNavigator::IsShown(screen->transform())) continue;
    names.push_back(ScreenName(*screen));
  }
  return names;
}

bool IsShown(const std::string& name) {
  const std::vector<std::string> names = ShownScreens();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// args is taken by value so that it lives in the coroutine's frame across the wait. The console is
// only referred to, so it must outlive the task.
Engine::Task<void> Menu(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 2);
  if (args.Has(0)) {
    const std::string& wanted = args.Get(0, "SCREEN");
    const double timeout = args.Has(1) ? args.GetNumber(1, "TIMEOUT") : kScreenTimeout;
    if (timeout < 0) args.Fail(fmt::format("TIMEOUT must not be negative, got {}", args.Get(1, "TIMEOUT")));
    // Real seconds, as a scene loads on its own clock.
    const double start = Engine::Time::unscaledTime();
    // Ends on either the screen or the deadline, and the test after it tells which. A screen that
    // shows just at the deadline still counts as a success. With TIMEOUT 0 the condition holds at
    // once, so the command only asks whether the screen is shown now.
    auto shown = Engine::WaitUntil([&] { return IsShown(wanted) || Engine::Time::unscaledTime() - start >= timeout; });
    co_await shown;
    if (!IsShown(wanted)) throw Engine::ConsoleError(fmt::format("{} not shown after {} s", wanted, timeout));
  }
  std::string names;
  // Gives A,B for two screens and an empty value when none is shown.
  for (const std::string& name : ShownScreens()) names += (names.empty() ? "" : ",") + name;
  console.Print(Engine::ConsoleLine("menu").Add("screens", names));
}

Engine::Task<void> Click(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 2);
  const std::string& text = args.Get(0, "TEXT");
  const auto wanted = static_cast<int>(args.Has(1) ? args.GetInt(1, "N", 1, 1000) : 1);
  Engine::Button* button = MenuNavigator::FindButton(text, wanted);
  if (button == nullptr) throw Engine::ConsoleError(fmt::format("no shown button reads \"{}\"{}", text,
                                                                wanted > 1 ? fmt::format(" (as number {})", wanted) : ""));
  // The screen's name is copied before the click, because the click may hide or destroy the button
  // and its screen.
  const UIBase* screen = ScreenOf(button->transform());
  const std::string screenName = screen ? ScreenName(*screen) : "";
  button->onClick.Invoke();
  console.Print(Engine::ConsoleLine("click").Add("text", text).Add("screen", screenName));
  co_return;
}

Engine::Task<void> Revive(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  const std::string& mode = args.Get(0, "ads|plain");
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) throw Engine::ConsoleError("no world is loaded");
  if (mode == "plain") {
    if (!manager->ReloadScene()) throw Engine::ConsoleError("no world is loaded");
  } else if (mode == "ads") {
    // RetryWithAds answers with the reason it refused; an empty answer means the request was
    // taken, and the waiting starts.
    const std::string refusal = manager->RetryWithAds();
    if (!refusal.empty()) throw Engine::ConsoleError(refusal);
    // Until the ad has paid and the scene has been made anew, so the next command sees it.
    const Engine::Handle<GameManager> asked(manager);
    // Two things must happen: the manager that was asked has to go, which empties the handle, and
    // a new one has to be in place. Testing Instance alone would end the loop at once, with the
    // old manager still there.
    for (int frame = 0; asked.Get() != nullptr || GameManager::Instance() == nullptr; ++frame) {
      // Frame 3600 still waits and frame 3601 throws. The limit is in frames, so its length in
      // seconds follows the frame rate.
      if (frame > kAdFrames) throw Engine::ConsoleError("the ad did not pay its reward");
      auto next = Engine::NextFrame();
      co_await next;
    }
  } else {
    args.Fail(fmt::format("unknown revive \"{}\"", mode));
  }
  console.Print(Engine::ConsoleLine("revive").Add("mode", mode));
  co_return;
}

Engine::Task<void> Missions(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  // Read once, so the mission lines and the closing count describe the same moment.
  const std::vector<MissionMenu::Progress> progress = MissionMenu::Read();
  for (const MissionMenu::Progress& p : progress)
    console.Print(Engine::ConsoleLine("mission")
                      .AddText("text", p.mission->text)
                      .Add("id", p.mission->id)
                      .Add("have", p.have)
                      .Add("need", p.mission->count)
                      .Add("done", p.done()));
  console.Print(Engine::ConsoleLine("missions").Add("count", progress.size()));
  co_return;
}

}  // namespace

void MenuCommands::Register(Engine::Console& console) {
  // The handlers keep this pointer, so the console must live as long as its commands can run.
  const Engine::Console* c = &console;
  console.Register("menu", "menu [SCREEN [TIMEOUT]]",
                   "names the screens shown; with SCREEN, once that screen shows (TIMEOUT real seconds, 120 by default)",
                   [c](Engine::ConsoleArgs args) { return Menu(*c, std::move(args)); });
  console.Register("click", "click TEXT [N]", "clicks the (Nth) shown button whose label reads TEXT",
                   [c](Engine::ConsoleArgs args) { return Click(*c, std::move(args)); });
  console.Register("revive", "revive ads|plain", "revives after a rewarded ad (bag kept) or without (bag lost)",
                   [c](Engine::ConsoleArgs args) { return Revive(*c, std::move(args)); });
  console.Register("missions", "missions", "lists the missions of the missions screen and how far the bag has them",
                   [c](Engine::ConsoleArgs args) { return Missions(*c, std::move(args)); });
}

}  // namespace Qub
