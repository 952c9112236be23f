/*
 * Builds the settings screen once from tables of sliders and switches plus a row for each
 * remappable binding, then keeps its labels in step with the live settings. Slider and switch
 * clicks go through Apply, which edits the current GameSettings and announces the change. A key
 * row instead starts a wait in SetRemapping; Update polls for the next press, hands it to Remap
 * and ends the wait. Refresh rewrites the switch and key texts, while the sliders take their
 * values just once, in Create. Saving happens in OnHide, not with the single changes.
 */
#include "game/ui/SettingsMenu.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/player/QubInput.h"
#include "game/tables/Utility.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

// The two columns with their margins of 60 take 820 + 820 + 120 = 1760, so 40 of the 1800 remain
// between them.
constexpr Engine::Vec2 kPanel{1800, 1020};
constexpr float kColumn = 820;

// The cast drops the fraction, so 70.9 shows as 70.
std::string Whole(float v) { return fmt::format("{}", static_cast<int>(v)); }
std::string Times(float v) { return fmt::format("{:.2f}x", v); }
// Adding 0.5 before the cast rounds to the nearest percent: 0.496 gives 49.6 + 0.5 = 50.1 and
// shows 50%.
std::string Percent(float v) { return fmt::format("{}%", static_cast<int>(v * 100 + 0.5f)); }

// Edits the settings in place and calls Changed() after the edit, so listeners see the new value.
// Nothing is saved here.
void Apply(const std::function<void(GameSettings&)>& change) {
  GameSettings& settings = GameSettings::Current();
  change(settings);
  settings.Changed();
}

}  // namespace

namespace {

constexpr std::string_view kKeyboard = "<Keyboard>/", kMouse = "<Mouse>/";

// The null test comes first because the control's type is read through the pointer. The path is
// the binding's current one, so an override counts here.
bool IsRemappable(const Engine::InputBinding& binding) {
  return binding.control && binding.control->type == Engine::ControlType::Button &&
         (binding.path.starts_with(kKeyboard) || binding.path.starts_with(kMouse));
}

// The buttons of the mouse a binding may take, by their control names.
constexpr struct {
  Engine::MouseButton button;
  const char* name;
} kMouseButtons[] = {{Engine::MouseButton::Left, "leftButton"},
                     {Engine::MouseButton::Right, "rightButton"},
                     {Engine::MouseButton::Middle, "middleButton"}};

}  // namespace

// Collected afresh on each call, so the list follows overrides made since. The pointers lead into
// the action map and are meant for short use; longer-lived code here keeps the id instead.
std::vector<const Engine::InputBinding*> SettingsMenu::RemappableBindings() {
  std::vector<const Engine::InputBinding*> found;
  for (const Engine::InputBinding* binding : Utility::Input().Player().Get().bindings())
    if (IsRemappable(*binding)) found.push_back(binding);
  return found;
}

// Expects a binding from RemappableBindings: a path that is not a keyboard one is taken for a
// mouse path and loses its first 8 characters, so "<Mouse>/leftButton" becomes "mouse leftButton".
// Refresh cuts the label at its first colon, so the part before it must stay the action's name.
std::string SettingsMenu::BindingLabel(const Engine::InputBinding& binding) {
  const std::string_view path = binding.path;
  const std::string control = path.starts_with(kKeyboard) ? std::string(path.substr(kKeyboard.size()))
                                                          : "mouse " + std::string(path.substr(kMouse.size()));
  return binding.isPartOfComposite ? fmt::format("{} {}: {}", binding.action, binding.name, control)
                                   : fmt::format("{}: {}", binding.action, control);
}

// Works as an exchange: with Jump on space and Run on r, giving Jump the path of r moves Run to
// space. Both the id and the path are checked before anything is written.
bool SettingsMenu::Remap(const std::string& bindingId, const std::string& path) {
  const std::vector<const Engine::InputBinding*> bindings = RemappableBindings();
  const auto find = [&](auto matches) {
    const auto at = std::find_if(bindings.begin(), bindings.end(), matches);
    return at == bindings.end() ? nullptr : *at;
  };
  const Engine::InputBinding* binding = find([&](const Engine::InputBinding* b) { return b->id == bindingId; });
  if (binding == nullptr || !Engine::InputControl::Parse(path)) return false;
  // A copy, because binding points into the map that the overrides below change.
  const std::string old = binding->path;
  // The binding itself is left out of the search, so choosing the key it already has leads to no
  // exchange.
  const Engine::InputBinding* holder =
      find([&](const Engine::InputBinding* b) { return b != binding && b->path == path; });
  Engine::InputActionMap& map = Utility::Input().Player().Get();
  GameSettings& settings = GameSettings::Current();
  // The holder's new path is stored only if the map accepted it, which keeps the stored overrides
  // in line with the live ones.
  if (holder != nullptr && map.ApplyBindingOverride(holder->id, old)) settings.keyBindings[holder->id] = old;
  if (!map.ApplyBindingOverride(bindingId, path)) return false;
  settings.keyBindings[bindingId] = path;
  settings.Changed();
  return true;
}

// Takes the paths from the action document rather than from the map, since the map's own may be
// overridden by now. Bindings of other maps or devices are passed over because their ids are not
// among the remappable ones.
void SettingsMenu::ResetKeys() {
  Engine::InputActionMap& map = Utility::Input().Player().Get();
  const nlohmann::json document = nlohmann::json::parse(QubInput::Document());
  // The document is const, so operator[] cannot add a missing key: "maps" and the "bindings" of
  // each map have to be there.
  for (const auto& each : document["maps"])
    for (const auto& binding : each["bindings"]) {
      const std::string id = binding.value("id", "");
      if (std::ranges::any_of(RemappableBindings(), [&](const Engine::InputBinding* b) { return b->id == id; }))
        map.ApplyBindingOverride(id, binding.value("path", ""));
    }
  GameSettings& settings = GameSettings::Current();
  settings.keyBindings.clear();
  settings.Changed();
}

// The order matters for the layout: the switches are placed first, and the key rows start below
// however many there are.
SettingsMenu* SettingsMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("SettingsMenu", parent);
  auto* menu = root->gameObject()->AddComponent<SettingsMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Settings");
  Engine::RectTransform* left = Engine::RectTransform::Create("Left", panel->transform());
  left->Place({0, 1}, {60, -120}, {kColumn, 860});
  Engine::RectTransform* right = Engine::RectTransform::Create("Right", panel->transform());
  right->Place({1, 1}, {-60, -120}, {kColumn, 860});
  const GameSettings& s = GameSettings::Current();
  // One entry per slider: range, whole steps or not, starting value, how the value is written, and
  // the setter run with the new value.
  const struct {
    const char* title;
    float min, max;
    bool whole;
    float value;
    std::string (*format)(float);
    std::function<void(float)> set;
  } sliders[] = {
      {"Render distance", 0, GameSettings::kMaxRenderDistance, true, static_cast<float>(s.renderDistance), Whole,
       [](float v) { Apply([v](GameSettings& g) { g.renderDistance = static_cast<int>(v); }); }},
      {"Field of view", GameSettings::kMinFieldOfView, GameSettings::kMaxFieldOfView, true, s.fieldOfView, Whole,
       [](float v) { Apply([v](GameSettings& g) { g.fieldOfView = v; }); }},
      {"Mouse sensitivity", GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity, false, s.mouseSensitivity, Times,
       [](float v) { Apply([v](GameSettings& g) { g.mouseSensitivity = v; }); }},
      {"Touch sensitivity", GameSettings::kMinSensitivity, GameSettings::kMaxSensitivity, false, s.touchSensitivity, Times,
       [](float v) { Apply([v](GameSettings& g) { g.touchSensitivity = v; }); }},
      {"Volume", 0, 1, false, s.masterVolume, Percent, [](float v) { Apply([v](GameSettings& g) { g.masterVolume = v; }); }},
      {"Button size", GameSettings::kMinButtonSize, GameSettings::kMaxButtonSize, false, s.buttonSize, Times,
       [](float v) { Apply([v](GameSettings& g) { g.buttonSize = v; }); }},
  };
  int row = 0;
  for (const auto& each : sliders)
    MenuLayout::AddSlider(left->transform(), MenuLayout::RowTop(row++, 0), kColumn, each.title, each.min, each.max,
                          each.whole, each.value, each.format, each.set);

  // The click handlers hold this handle instead of a raw pointer and test Get(), so a click after
  // the menu is gone does not touch it.
  const Engine::Handle<SettingsMenu> self(menu);
  // Returns the label so that the caller can keep it for Refresh.
  const auto addButton = [&](int at, std::string label, std::function<void()> click) {
    const auto button = UIParts::AddButton("Switch", right->transform(), {0.5f, 1}, {0, -MenuLayout::RowTop(at, 0)},
                                           {kColumn, MenuLayout::kRow}, label);
    button.button->onClick.AddListener(std::move(click));
    return button.label;
  };
  // The texts read GameSettings::Current() when called, so they can be asked again after a flip.
  // The frame rate goes from 60 to 30, and from any other value to 60.
  const struct {
    std::function<std::string()> text;
    std::function<void(GameSettings&)> flip;
  } toggles[] = {
      {[] { return fmt::format("Full screen: {}", GameSettings::Current().fullscreen ? "on" : "off"); },
       [](GameSettings& g) { g.fullscreen = !g.fullscreen; }},
      {[] { return fmt::format("Frames a second: {}", GameSettings::Current().frameRate); },
       [](GameSettings& g) { g.frameRate = g.frameRate == 60 ? 30 : 60; }},
      {[] { return fmt::format("Buttons: {}", GameSettings::Current().buttonsLeft ? "left" : "right"); },
       [](GameSettings& g) { g.buttonsLeft = !g.buttonsLeft; }},
  };
  row = 0;
  for (const auto& toggle : toggles) {
    // Captured by value: toggles is a local array that ends with Create, while the handler lives
    // on with its button.
    const auto flip = toggle.flip;
    Engine::Text* label = addButton(row++, toggle.text(), [self, flip] {
      Apply(flip);
      if (SettingsMenu* m = self.Get()) m->Refresh();
    });
    menu->switches.push_back({label, toggle.text});
  }
  // The key rows in two columns under the switches.
  constexpr float keyRow = 70, keyPitch = 80, keyWidth = (kColumn - 20) / 2;
  // After the loop row is the number of switches, so this is the top of the first free row.
  const float keysTop = MenuLayout::RowTop(row, 0);
  // Even keys go left and odd ones right, two to a row: keys 0 and 1 share the first row, and key
  // 4 lies left in the third, 2 * 80 = 160 lower.
  int key = 0;
  for (const Engine::InputBinding* binding : RemappableBindings()) {
    const std::string id = binding->id;
    const bool second = key % 2 == 1;
    const auto button = UIParts::AddButton("Key", right->transform(), {second ? 1.0f : 0.0f, 1},
                                           {0, -(keysTop + (key / 2) * keyPitch)}, {keyWidth, keyRow}, BindingLabel(*binding));
    button.button->onClick.AddListener([self, id] {
      if (SettingsMenu* m = self.Get()) m->SetRemapping(id);
    });
    menu->keyLabels.emplace_back(id, button.label);
    ++key;
  }
  // Takes the next free cell after the keys: after 9 of them it lies right in the fifth row, 320
  // below the first.
  UIParts::AddButton("DefaultKeys", right->transform(), {key % 2 == 1 ? 1.0f : 0.0f, 1},
                     {0, -(keysTop + (key / 2) * keyPitch)}, {keyWidth, keyRow}, "Default keys")
      .button->onClick.AddListener([self] {
        ResetKeys();
        if (SettingsMenu* m = self.Get()) m->Refresh();
      });
  // backTo is read at the click, so it may be set after Create.
  UIParts::AddButton("Back", panel->transform(), {0, 0}, {60, 40}, {400, 84}, "Back").button->onClick.AddListener([self] {
    if (SettingsMenu* m = self.Get()) {
      m->SetActive(false);
      if (UIBase* back = m->backTo.Get()) back->SetActive(true);
    }
  });
  return menu;
}

void SettingsMenu::Update() {
  // The click that starts a wait is itself a mouse press. If it came in frame 500, that frame is
  // skipped, or leftButton would be bound at once; presses count from frame 501.
  if (!remapping || !Active() || Engine::Time::frameCount() == remapFrame) return;
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  // The keyboard is captured meanwhile: the real and the virtual one are read apart.
  const auto pressed = [&](Engine::Key key) {
    return input.GetKeyboard().GetKey(key).pressed || input.GetVirtualKeyboard().GetKey(key).pressed;
  };
  // Tested before the scan so that Escape cancels and is not taken as the new key.
  if (pressed(Engine::Key::Escape)) {
    SetRemapping(std::nullopt);
    return;
  }
  std::optional<std::string> path;
  // Stops at the first pressed key, so the lowest enum value wins when several go down together.
  // Key::Shift and the values after it are not scanned.
  for (int k = 0; k < static_cast<int>(Engine::Key::Shift) && !path; ++k)
    if (pressed(static_cast<Engine::Key>(k)))
      path = std::string(kKeyboard) + std::string(Engine::GetKeyName(static_cast<Engine::Key>(k)));
  // The mouse is asked only when no key was found.
  for (const auto& each : kMouseButtons)
    if (!path && input.GetMouseButton(each.button).pressed) path = std::string(kMouse) + each.name;
  if (!path) return;
  // The wait ends whatever Remap returns.
  Remap(*remapping, *path);
  SetRemapping(std::nullopt);
}

// An id starts the wait and nullopt ends it. All changes of remapping go through here, so the
// keyboard capture and the row's prompt cannot drift from it.
void SettingsMenu::SetRemapping(std::optional<std::string> bindingId) {
  remapping = std::move(bindingId);
  remapFrame = Engine::Time::frameCount();
  // Reads remapping, because bindingId has been moved from.
  Engine::InputSystem::Main().SetKeyboardCaptured(remapping.has_value());
  Refresh();
}

void SettingsMenu::OnShow() { shown = true; }

void SettingsMenu::OnHide() {
  // Without this the keyboard would stay captured after the screen has gone.
  if (remapping) SetRemapping(std::nullopt);
  // exchange reads and clears the flag in one step, so a second hide without a show between them
  // saves nothing.
  if (std::exchange(shown, false)) GameSettings::Current().Save();
}

// All key rows are rewritten, not just the one touched, since an exchange in Remap changes two of
// them.
void SettingsMenu::Refresh() {
  for (const Switch& each : switches)
    if (Engine::Text* t = each.label.Get()) t->SetText(each.text());
  const std::vector<const Engine::InputBinding*> bindings = RemappableBindings();
  for (const auto& [id, row] : keyLabels) {
    Engine::Text* t = row.Get();
    const auto binding = std::find_if(bindings.begin(), bindings.end(), [&](const Engine::InputBinding* b) { return b->id == id; });
    if (t == nullptr || binding == bindings.end()) continue;
    const std::string label = BindingLabel(**binding);
    // For the waiting row "Jump: space" is cut at the colon to "Jump" and becomes "Jump: press a
    // key". With no wait the optional is empty and equals no id.
    t->SetText(remapping == id ? label.substr(0, label.find(':')) + ": press a key" : label);
  }
}

}  // namespace Qub
