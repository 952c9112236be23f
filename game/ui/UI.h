#pragma once
// The game scene's screens: the UI object's canvas holds them, it initialises them at start-up
// and, each frame (from the game manager), decides whether the pointer is free: while a menu is
// shown, while the Cursor action (Alt) is held, or while the window has no focus. The player
// and the hand do nothing while it is. Main thread only.

#include <vector>

#include "engine/core/Handle.h"
#include "game/core/Singleton.h"
#include "game/ui/UIBase.h"

namespace Qub {

class UI : public Singleton<UI> {
public:
  // Collects the screens below the UI object and initialises each, in tree order.
  void Initialize() override;
  // The per-frame step: the pointer's state.
  void UpdateUI();

  // The one registered screen of class T (or derived); null when none.
  template <class T>
  T* Get() const {
    for (const auto& screen : uis)
      if (T* found = dynamic_cast<T*>(screen.Get())) return found;
    return nullptr;
  }

  // Whether a menu is shown.
  bool IsInUI() const { return inUI; }

private:
  std::vector<Engine::Handle<UIBase>> uis;
  bool inUI = false;
};

}  // namespace Qub
