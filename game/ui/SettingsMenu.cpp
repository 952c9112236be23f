#include "game/ui/SettingsMenu.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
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

constexpr Engine::Vec2 kPanel{1800, 1020};
constexpr float kColumn = 820;

std::string Whole(float v) { return fmt::format("{}", static_cast<int>(v)); }
std::string Times(float v) { return fmt::format("{:.2f}x", v); }
std::string Percent(float v) { return fmt::format("{}%", static_cast<int>(v * 100 + 0.5f)); }

void Apply(const std::function<void(GameSettings&)>& change) {
  GameSettings& settings = GameSettings::Current();
  change(settings);
  settings.Changed();
}

}  // namespace

std::optional<std::pair<std::string, std::string>> SettingsMenu::KeyboardBinding(std::string_view action) {
  const GameSettings& settings = GameSettings::Current();
  for (const Engine::InputBinding* binding : Utility::Input().bindings()) {
    if (binding->action != action || !binding->path.starts_with("<Keyboard>/")) continue;
    const auto remapped = settings.keyBindings.find(binding->id);
    return std::pair(binding->id, remapped != settings.keyBindings.end() ? remapped->second : binding->path);
  }
  return std::nullopt;
}

std::string SettingsMenu::KeyLabel(std::string_view action) {
  const auto binding = KeyboardBinding(action);
  return fmt::format("{}: {}", action, binding ? binding->second.substr(std::string_view("<Keyboard>/").size()) : "none");
}

SettingsMenu* SettingsMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("SettingsMenu", parent);
  auto* menu = root->gameObject()->AddComponent<SettingsMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Settings");
  Engine::RectTransform* left = Engine::RectTransform::Create("Left", panel->transform());
  left->Place({0, 1}, {60, -120}, {kColumn, 860});
  Engine::RectTransform* right = Engine::RectTransform::Create("Right", panel->transform());
  right->Place({1, 1}, {-60, -120}, {kColumn, 860});
  const GameSettings& s = GameSettings::Current();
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

  const Engine::Handle<SettingsMenu> self(menu);
  const auto addButton = [&](int at, std::string label, std::function<void()> click) {
    const auto button = UIParts::AddButton("Switch", right->transform(), {0.5f, 1}, {0, -MenuLayout::RowTop(at, 0)},
                                           {kColumn, MenuLayout::kRow}, label);
    button.button->onClick.AddListener(std::move(click));
    return button.label;
  };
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
    const auto flip = toggle.flip;
    Engine::Text* label = addButton(row++, toggle.text(), [self, flip] {
      Apply(flip);
      if (SettingsMenu* m = self.Get()) m->Refresh();
    });
    menu->switches.push_back({label, toggle.text});
  }
  for (std::string_view action : kRemappable) {
    const std::string name(action);
    Engine::Text* label = addButton(row++, KeyLabel(action), [self, name] {
      if (SettingsMenu* m = self.Get()) {
        m->remapping = name;
        m->Refresh();
      }
    });
    menu->keyLabels.emplace_back(name, label);
  }
  UIParts::AddButton("Back", panel->transform(), {0, 0}, {60, 40}, {400, 84}, "Back").button->onClick.AddListener([self] {
    if (SettingsMenu* m = self.Get()) {
      m->SetActive(false);
      if (UIBase* back = m->backTo.Get()) back->SetActive(true);
    }
  });
  return menu;
}

void SettingsMenu::Update() {
  if (!remapping || !Active()) return;
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  if (input.GetKey(Engine::Key::Escape).pressed) {
    remapping.reset();
    Refresh();
    return;
  }
  for (int k = 0; k < static_cast<int>(Engine::Key::Shift); ++k) {
    const auto key = static_cast<Engine::Key>(k);
    if (!input.GetKey(key).pressed || key == Engine::Key::Enter) continue;
    if (const auto binding = KeyboardBinding(*remapping))
      Apply([&](GameSettings& g) { g.keyBindings[binding->first] = fmt::format("<Keyboard>/{}", Engine::GetKeyName(key)); });
    remapping.reset();
    Refresh();
    return;
  }
}

void SettingsMenu::OnShow() { shown = true; }

void SettingsMenu::OnHide() {
  remapping.reset();
  if (std::exchange(shown, false)) GameSettings::Current().Save();
}

void SettingsMenu::Refresh() {
  for (const Switch& each : switches)
    if (Engine::Text* t = each.label.Get()) t->SetText(each.text());
  for (const auto& [action, label] : keyLabels)
    if (Engine::Text* t = label.Get())
      t->SetText(remapping == action ? fmt::format("{}: press a key", action) : KeyLabel(action));
}

}  // namespace Qub
