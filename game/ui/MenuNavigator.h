#pragma once
// Keyboard and gamepad control of whatever screen is shown: the arrows, the d-pad or the left
// stick move a visible focus frame through the shown controls (buttons, sliders, drop-downs,
// text fields) in tree order, left and right also change the focused slider or drop-down,
// Enter or the south button presses, and Escape or the east button presses the shown "Back"
// button (the game scene's menus close on those keys by themselves, UI.h). While a menu
// (MenuBase) is shown only its controls take the focus, and a menu that steers the gamepad
// itself (MenuBase::SteersPad) keeps the pad's moves and presses; while a text field types,
// nothing moves. One per canvas; main thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Button;
class Selectable;
class Transform;
}  // namespace Engine

namespace Qub {

class MenuNavigator : public Engine::Component {
public:
  // The label of the button Escape and the east button press.
  static constexpr std::string_view BackLabel = "Back";

  // Shown: active, and neither it nor anything above it scaled to nothing. Pure.
  static bool IsShown(const Engine::Transform* transform);
  // The shown, clickable button of the active scene whose label reads `label` (the nth of them,
  // from 1); null when there is none.
  static Engine::Button* FindButton(std::string_view label, int nth = 1);

  // The control with the focus; null when none.
  Engine::Selectable* Focused() const { return focused.Get(); }

protected:
  void Update() override;

private:
  void Move(int step);
  void Press();
  void Change(int step);
  void Frame(Engine::Selectable* target);

  Engine::Handle<Engine::Selectable> focused;
  Engine::Handle<Engine::GameObject> frame;
  // The stick's direction last frame, so a held stick steps once.
  int stickWas = 0;
};

}  // namespace Qub
