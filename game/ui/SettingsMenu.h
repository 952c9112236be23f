#pragma once
// The settings screen of the menu scene (GameSettings): render distance, field of view, mouse
// and touch sensitivity, volume and on-screen button size as sliders; full screen, 30 or 60
// frames a second and the side of the on-screen buttons as switches; and a row for every key
// and mouse button of the "Player" map (the four of Move, Jump, Run, Bag, Pause, Cursor, Put,
// Dig). Pressing a row waits for a key or mouse button, which takes the binding (one that
// held it already takes the old one in exchange); Escape keeps it. Each change is applied at
// once, to the action map too; the settings are written when the screen is left, and the
// bindings come back from them at the next start. "Default keys" brings back the document's
// own. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/UIBase.h"

namespace Engine {
struct InputBinding;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class SettingsMenu : public UIBase {
public:
  Engine::Handle<UIBase> backTo;

  static SettingsMenu* Create(Engine::Transform* parent);

  // The bindings of the "Player" map to a key or a mouse button, in document order; owned by
  // the action map.
  static std::vector<const Engine::InputBinding*> RemappableBindings();
  // The label of a binding's row: "Jump: space", "Move up: w", "Dig: mouse leftButton".
  static std::string BindingLabel(const Engine::InputBinding& binding);
  // Gives the binding the control path, at once and in the settings; a remappable binding that
  // had that path takes this one's old path. False (nothing changed) for a path that names no
  // control or a binding that is not remappable.
  static bool Remap(const std::string& bindingId, const std::string& path);
  // Gives every remappable binding its path of the action document again ("Default keys"),
  // at once, and forgets the stored overrides.
  static void ResetKeys();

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
  // Starts or ends waiting for a key (the keyboard is captured from the navigator meanwhile,
  // so Escape cancels instead of leaving the screen).
  void SetRemapping(std::optional<std::string> bindingId);

  std::vector<Switch> switches;
  // Binding id -> the label of its row.
  std::vector<std::pair<std::string, Engine::Handle<Engine::Text>>> keyLabels;
  // The binding waiting for a key, and the frame the wait began (that frame's press started it).
  std::optional<std::string> remapping;
  std::int64_t remapFrame = 0;
  // Shown since it last hid: only then is there anything to store.
  bool shown = false;
};

}  // namespace Qub
