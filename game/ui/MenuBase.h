#pragma once
// A full-screen menu (the bag, pause, fail): while one is shown the pointer is free and the
// player and the hand take no input (UI::UpdateUI). A menu owns the panels below it in the UI
// tree; it initialises them and finds them by class. Every menu can be closed: by its close
// button (AddCloseButton), by Escape and by the gamepad's east button. Main thread only.

#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Button;
}

namespace Qub {

class MenuBase : public UIBase {
public:
  // Collects the panels (once the menu's tree is built), then initialises each in tree order.
  void Initialize() override;

  // The one panel whose exact class is type (a derived class does not match); null when none.
  // Two panels of that class are a programming error.
  PanelBase* GetPanel(std::type_index type) const;
  template <class T>
  T* GetPanel() const {
    return static_cast<T*>(GetPanel(typeid(T)));
  }
  const std::vector<Engine::Handle<PanelBase>>& Panels() const { return panels; }

  // Whether Escape and the gamepad's east button close the menu (the fail menu answers false).
  virtual bool CanClose() const { return true; }
  // Whether the menu moves a cursor of its own with the gamepad's d-pad and stick and presses
  // with its south button (the bag's slot cursor); the menu navigator then leaves the pad alone.
  virtual bool SteersPad() const { return false; }
  // Builds a close button in the menu's top right corner that hides the menu; the menu's tree
  // owns it.
  Engine::Button* AddCloseButton();

protected:
  // Every active panel below the menu, in tree order. Menus that override it call the base.
  virtual void CollectPanels();

  std::vector<Engine::Handle<PanelBase>> panels;
};

}  // namespace Qub
