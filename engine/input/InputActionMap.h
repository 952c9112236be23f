#pragma once
// A named set of input actions and the bindings that drive them, as one map of an action
// document gives them (InputActionAsset reads the document). The map owns its actions and
// bindings; both keep their addresses for the map's life. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace Engine {

class InputActionMap {
public:
  // A map with these actions and bindings. Each binding is resolved into its action (found by
  // name or id); bindings of an unknown action, with an unknown control or a malformed string
  // are logged with the action's name and left out, and the rest of the map works.
  InputActionMap(std::string name, std::string id, std::vector<InputAction::Settings> actions,
                 std::vector<InputBinding> bindings);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return mapName; }
  const std::string& id() const { return mapId; }
  // Points the binding in use with this id at another control (a key the player remapped), at
  // once: its action reads the new control from the next evaluation on. False, with nothing
  // changed, when no binding in use has the id, it is a composite head, or the path names no
  // control.
  bool ApplyBindingOverride(std::string_view bindingId, std::string_view path);
  // The actions in document order; owned by the map.
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actionList; }
  // The bindings in use, in document order.
  const std::vector<const InputBinding*>& bindings() const { return used; }

  // The action with this name (ignoring case) or id; nullptr when none, or std::out_of_range
  // when throwIfNotFound.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

  void Enable();
  void Disable();
  // True while any of its actions is enabled.
  bool enabled() const;

private:
  std::string mapName;
  std::string mapId;
  std::vector<std::unique_ptr<InputAction>> actionList;
  std::vector<InputBinding> bindingList;
  std::vector<const InputBinding*> used;
};

}  // namespace Engine
