/*
 * Keeps one focused control for the keyboard and gamepad and acts on it. Update first drops a
 * focus whose control is hidden or turned off, then turns keys, d-pad and stick into a vertical
 * and a sideways step, passes these to Move or Change, and last handles the press and back
 * buttons. The list of controls is gathered afresh for each move, so screens need not register
 * anything. Focus changes go through Frame, which sets the handle and the drawn bars together.
 */
#include "game/ui/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneComponents.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/ui/MenuBase.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr Engine::Color kFocus{1.0f, 0.84f, 0.2f, 1.0f};
constexpr float kFrameWidth = 5;

// Starts at the control's own object and climbs to the root. A hidden menu on the way does not end
// the climb, so a shown menu further up still counts.
bool InShownMenu(const Engine::Transform* transform) {
  for (const Engine::Transform* t = transform; t != nullptr; t = t->parent())
    if (const auto* menu = t->gameObject()->GetComponent<MenuBase>(); menu && menu->Active()) return true;
  return false;
}

// The controls that may take the focus now, in tree order.
std::vector<Engine::Selectable*> Focusable() {
  std::vector<Engine::Selectable*> shown;
  for (Engine::Selectable* each : Engine::ComponentsInActiveScene<Engine::Selectable>())
    if (each->IsInteractable() && MenuNavigator::IsShown(each->transform())) shown.push_back(each);
  // Looked up over the whole list before anything is dropped. A shown menu without a usable
  // control of its own leaves the other controls in the list.
  const bool menuShown = std::any_of(shown.begin(), shown.end(), [](auto* s) { return InShownMenu(s->transform()); });
  if (menuShown) std::erase_if(shown, [](auto* s) { return !InShownMenu(s->transform()); });
  return shown;
}

// Whether a shown menu moves a cursor of its own with the gamepad (the bag's slot cursor).
bool MenuSteersPad() {
  const std::vector<MenuBase*> menus = Engine::ComponentsInActiveScene<MenuBase>();
  return std::any_of(menus.begin(), menus.end(), [](const MenuBase* menu) { return menu->Active() && menu->SteersPad(); });
}

// -1 up, +1 down, 0 neither; the same for left and right in `sideways`; the d-pad only with pad.
int Direction(const Engine::InputSystem& input, bool sideways, bool pad) {
  using Engine::GamepadButton;
  using Engine::Key;
  const auto button = [&](GamepadButton b) { return pad && input.GetGamepadButton(b).pressed; };
  const bool less = sideways ? input.GetKey(Key::LeftArrow).pressed || button(GamepadButton::DpadLeft)
                             : input.GetKey(Key::UpArrow).pressed || button(GamepadButton::DpadUp);
  const bool more = sideways ? input.GetKey(Key::RightArrow).pressed || button(GamepadButton::DpadRight)
                             : input.GetKey(Key::DownArrow).pressed || button(GamepadButton::DpadDown);
  // Up or left wins when both directions are pressed in the same frame.
  return less ? -1 : more ? 1 : 0;
}

}  // namespace

// The active flag alone is not enough, because a screen can also be hidden by a zero scale on an
// ancestor. Only x and y count, and only exactly 0: a control shrunk to 0.01 is still shown.
bool MenuNavigator::IsShown(const Engine::Transform* transform) {
  if (!transform->gameObject()->activeInHierarchy()) return false;
  for (const Engine::Transform* t = transform; t != nullptr; t = t->parent()) {
    const Engine::Vec3 scale = t->localScale();
    if (scale.x == 0 || scale.y == 0) return false;
  }
  return true;
}

Engine::Button* MenuNavigator::FindButton(std::string_view label, int nth) {
  int seen = 0;
  for (Engine::Button* button : Engine::ComponentsInActiveScene<Engine::Button>()) {
    const Engine::Text* text = button->gameObject()->GetComponentInChildren<Engine::Text>();
    // The count goes up last in the chain, so hidden, disabled or differently labelled buttons do
    // not use up a number.
    if (text && text->GetText() == label && button->IsInteractable() && IsShown(button->transform()) && ++seen == nth)
      return button;
  }
  return nullptr;
}

void MenuNavigator::Update() {
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  Engine::Selectable* current = focused.Get();
  // Done before the keyboard check below, so a control that vanishes loses its frame even while a
  // text field is typing.
  if (current && (!current->IsInteractable() || !IsShown(current->transform()))) current = nullptr;
  if (current == nullptr && focused.Get()) Frame(nullptr);
  if (input.IsKeyboardCaptured()) return;

  // The keys still move the focus; the pad's moves and presses are the menu's own then.
  const bool pad = !MenuSteersPad();
  const float stickY = pad ? input.GetGamepadStick(Engine::GamepadStick::Left).y : 0;
  // Stick y grows upwards while steps grow downwards, hence the flipped sign: 0.8 gives -1, -0.8
  // gives 1, and 0.3 gives 0.
  const int stick = stickY > 0.5f ? -1 : stickY < -0.5f ? 1 : 0;
  int vertical = Direction(input, false, pad);
  // Keys and d-pad come first; the stick counts only in the frame its direction changes. Letting
  // go changes it to 0, which is no step.
  if (vertical == 0 && stick != stickWas) vertical = stick;
  stickWas = stick;
  const int sideways = Direction(input, true, pad);

  if (vertical != 0) Move(vertical);
  if (sideways != 0) {
    // A slider or drop-down keeps left and right for its value, so only up and down leave it;
    // elsewhere sideways steps through the list like up and down.
    if (current && (dynamic_cast<Engine::Slider*>(current) || dynamic_cast<Engine::Dropdown*>(current))) Change(sideways);
    else Move(sideways);
  }
  // Runs after the moves, so an arrow and Enter in one frame press the newly focused control.
  if (input.GetKey(Engine::Key::Enter).pressed || (pad && input.GetGamepadButton(Engine::GamepadButton::South).pressed)) Press();
  // The east button is read without the pad test, so it works even while a menu steers the pad.
  if (input.GetKey(Engine::Key::Escape).pressed || input.GetGamepadButton(Engine::GamepadButton::East).pressed)
    if (Engine::Button* back = FindButton(BackLabel)) back->onClick.Invoke();
}

void MenuNavigator::Move(int step) {
  const std::vector<Engine::Selectable*> controls = Focusable();
  if (controls.empty()) return;
  const auto at = std::find(controls.begin(), controls.end(), focused.Get());
  // Without a focus in the list, down starts at -1 and lands on the first control, while up starts
  // at 0 and wraps to the last.
  std::ptrdiff_t index = at == controls.end() ? (step > 0 ? -1 : 0) : at - controls.begin();
  const auto count = static_cast<std::ptrdiff_t>(controls.size());
  // Adding count before the second remainder keeps the index from going negative: with 5 controls,
  // 0 - 1 gives -1, then 4.
  index = ((index + step) % count + count) % count;
  Frame(controls[static_cast<std::size_t>(index)]);
}

// A drop-down moves on to its next option here instead of opening; sliders and text fields ignore
// the press.
void MenuNavigator::Press() {
  Engine::Selectable* current = focused.Get();
  if (current == nullptr || !IsShown(current->transform())) return;
  if (auto* button = dynamic_cast<Engine::Button*>(current)) button->onClick.Invoke();
  else if (dynamic_cast<Engine::Dropdown*>(current)) Change(1);
}

void MenuNavigator::Change(int step) {
  Engine::Selectable* current = focused.Get();
  if (auto* slider = dynamic_cast<Engine::Slider*>(current)) {
    const float range = slider->GetMaxValue() - slider->GetMinValue();
    // The step follows the range alone: 10 moves by 1, 100 by 5, and 2 by 0.1.
    const float unit = range > 4 && range <= 40 ? 1.0f : range / 20;
    slider->SetValue(slider->GetValue() + static_cast<float>(step) * unit);
  } else if (auto* dropdown = dynamic_cast<Engine::Dropdown*>(current)) {
    const auto count = static_cast<int>(dropdown->GetOptions().size());
    // Wraps both ways, so with 3 options a step back from 0 gives 2. The count test keeps an empty
    // list from dividing by zero.
    if (count > 0) dropdown->SetValue(((dropdown->GetValue() + step) % count + count) % count);
  }
}

// The frame is four bars just inside the control, drawn over it.
void MenuNavigator::Frame(Engine::Selectable* target) {
  if (Engine::GameObject* old = frame.Get()) Engine::Destroy(old);
  frame = {};
  focused = target;
  if (target == nullptr) return;
  // As a child of the control, the frame moves, scales and hides with it.
  Engine::RectTransform* root = Engine::RectTransform::Create("FocusFrame", target->transform());
  root->Stretch();
  // Bottom, top, left and right edge, in that order.
  const struct {
    Engine::Vec2 anchorMin, anchorMax;
  } bars[] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
  for (const auto& bar : bars) {
    Engine::Image* image = UIParts::AddRectangle("Bar", root->transform(), {0, 0}, {0, 0}, {0, 0}, kFocus);
    auto* rect = image->gameObject()->GetComponent<Engine::RectTransform>();
    rect->anchorMin = bar.anchorMin;
    rect->anchorMax = bar.anchorMax;
    // The pivot on the same edge as the anchor makes the bar grow inwards: the top bar has pivot y
    // 1 and hangs down from the edge.
    rect->pivot = bar.anchorMin;
    const bool horizontal = bar.anchorMin.y == bar.anchorMax.y;
    // The 0 lies along the stretched axis, where the anchors already give the full length.
    rect->sizeDelta = horizontal ? Engine::Vec2(0, kFrameWidth) : Engine::Vec2(kFrameWidth, 0);
    rect->anchoredPosition = {0, 0};
  }
  frame = root->gameObject();
}

}  // namespace Qub
