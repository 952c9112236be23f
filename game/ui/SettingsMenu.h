#pragma once
// The settings screen of the menu scene (GameSettings): render distance, field of view, mouse
// and touch sensitivity, volume and on-screen button size as sliders; full screen, 30 or 60
// frames a second and the side of the on-screen buttons as switches; and the keys of the
// button actions, remapped by pressing one: the next key pressed takes the action's keyboard
// binding (Escape keeps it), which holds from the next start. Each change is applied at once;
// the settings are written when the screen is left. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class SettingsMenu : public UIBase {
public:
  // The actions whose keyboard key can be remapped here.
  static constexpr std::string_view kRemappable[] = {"Jump", "Run", "Bag", "Pause", "Cursor"};

  Engine::Handle<UIBase> backTo;

  static SettingsMenu* Create(Engine::Transform* parent);

  // The keyboard binding of the action: its id and control path; empty when it has none.
  static std::optional<std::pair<std::string, std::string>> KeyboardBinding(std::string_view action);
  // The label of an action's remap button ("Jump: space").
  static std::string KeyLabel(std::string_view action);

protected:
  void Update() override;
  void OnShow() override;
  void OnHide() override;

private:
  struct Switch {
    Engine::Handle<Engine::Text> label;
    std::function<std::string()> text;
  };
  void Refresh();

  std::vector<Switch> switches;
  std::vector<std::pair<std::string, Engine::Handle<Engine::Text>>> keyLabels;
  // The action waiting for a key; empty when none.
  std::optional<std::string> remapping;
  // Shown since it last hid: only then is there anything to store.
  bool shown = false;
};

}  // namespace Qub
