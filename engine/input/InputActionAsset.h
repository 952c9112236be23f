#pragma once
// A set of input action maps read from a JSON action document:
//   { "name": ..., "maps": [ { "name", "id", "actions": [...], "bindings": [...] } ],
//     "controlSchemes": [ { "name", ... } ] }
// with actions { "name", "type" ("Value" or "Button"), "id", "expectedControlType",
// "processors", "interactions", "initialStateCheck" } and bindings { "name", "id", "path",
// "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite" }.
// A missing key reads as empty (false for the flags). The asset owns its maps. Actions start
// disabled; see InputAction.h for how they behave and a usage example. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace Engine {

class InputActionAsset {
public:
  // The asset a document describes; nullptr, with the reason logged, when the text is no JSON
  // object with a list of maps. A map or action without a name is logged and left out;
  // bindings are checked as InputActionMap says.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

  const std::string& name() const { return assetName; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps; }
  // The names of the document's control schemes.
  const std::vector<std::string>& controlSchemes() const { return schemes; }

  // The map with this name (ignoring case) or id; nullptr when none, or std::out_of_range
  // when throwIfNotFound.
  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // The action "Map/Action", or the first action of any map with this name or id; nullptr
  // when none, or std::out_of_range when throwIfNotFound.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // Whether the action belongs to one of the asset's maps.
  bool Contains(const InputAction& action) const;
  // Every action of every map, in document order; owned by the maps.
  std::vector<InputAction*> GetActions() const;
  // Every binding in use, in document order; owned by the maps.
  std::vector<const InputBinding*> bindings() const;
  // The index in bindings() of the first binding that matches mask on each of its non-empty
  // text fields (name, id, path, interactions, processors, groups, action), with action set
  // to the binding's action; -1 and nullptr when none matches.
  int FindBinding(const InputBinding& mask, InputAction*& action) const;

  // Enables or disables every action of every map.
  void Enable();
  void Disable();
  // True while any action is enabled.
  bool enabled() const;

private:
  std::string assetName;
  std::vector<std::unique_ptr<InputActionMap>> maps;
  std::vector<std::string> schemes;
};

}  // namespace Engine
