#pragma once
// The game scene's screens: the UI object's canvas holds them (each built by its own Create
// function), it initialises them at start-up and, each frame (from the game manager):
//   - closes the shown menus on Escape or the gamepad's east button, or else opens the bag
//     menu on the Bag action and the pause menu on the Pause action (neither while a menu is
//     shown, so one press never both closes a menu and opens another);
//   - decides whether the pointer is free: while a menu is shown, while the Cursor action
//     (Alt) is held, or while the window has no focus. The player and the hand do nothing
//     while it is.
// Main thread only.

#include <cassert>
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"
#include "game/ui/UIBase.h"

namespace Qub {

class UI : public Singleton<UI> {
public:
  // Scene data: the screens the actions and the fail switch open (each may be empty), and the
  // loading screen, initialised after the others.
  Engine::Handle<UIBase> bagMenu, pauseMenu, failMenu, loadingScreen;

  // Registers the screens below the UI object (panels belong to their menus), in tree order,
  // and initialises each, then the loading screen.
  void Initialize() override;
  // The per-frame step: menus opened and closed, the pointer's state.
  void UpdateUI();

  // The one registered screen of class T (or derived); null when none. Two are an error.
  template <class T>
  T* Get() const {
    T* found = nullptr;
    for (const auto& screen : uis) {
      T* s = dynamic_cast<T*>(screen.Get());
      if (s == nullptr) continue;
      assert(found == nullptr && "two registered screens match");
      if (found == nullptr) found = s;
    }
    return found;
  }
  // Shows the registered screen of class T; returns it, or null when there is none.
  template <class T>
  T* Show() {
    T* screen = Get<T>();
    if (screen) screen->SetActive(true);
    return screen;
  }

  // The fail switch, shaped as a ranged value's listener (health, maximum): at 0 or below every
  // screen hides and the fail menu shows; above 0 nothing happens.
  void OnGameFail(int cur, int total);

  // Whether a menu is shown.
  bool IsInUI() const { return inUI; }
  // The registered screens, in tree order.
  const std::vector<Engine::Handle<UIBase>>& Screens() const { return uis; }

private:
  // Whether any registered menu is shown.
  bool AnyMenuShown() const;

  std::vector<Engine::Handle<UIBase>> uis;
  bool inUI = false;
};

}  // namespace Qub
