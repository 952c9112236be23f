/*
 * Builds action maps from a JSON document and looks up maps, actions and bindings across them.
 * Reading is lenient: a missing or wrongly typed field becomes empty text, false or an empty list,
 * and maps and actions without a name are dropped with a warning. Only a document that is no JSON
 * or has no list of maps gives no asset. Lookups walk the maps in document order, so the first
 * match wins, and the pointers they return do not pass ownership.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/input/detail/NameMatch.h"
#include "engine/log/Log.h"
#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

using Json = nlohmann::json;

// The type is checked first because get would throw on a mismatch; a name written as the number 5
// reads as empty.
std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; 1 or the text "true" reads as false.
bool Flag(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Returns a reference into object, which must outlive the loop over it. The fallback is static so
// that its reference stays valid after the call.
const Json& List(const Json& object, const char* key) {
  static const Json empty = Json::array();
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? *it : empty;
}

std::vector<InputAction::Settings> ReadActions(const Json& map, const std::string& mapName) {
  std::vector<InputAction::Settings> actions;
  for (const Json& entry : List(map, "actions")) {
    if (!entry.is_object() || Text(entry, "name").empty()) {
      InputLog.Warn("map \"" + mapName + "\": an action without a name is left out");
      continue;
    }
    InputAction::Settings settings;
    settings.name = Text(entry, "name");
    settings.id = Text(entry, "id");
    const std::string type = Text(entry, "type");
    // A type that is left out gives a Value action without a warning; only an unknown word is
    // reported below.
    settings.type = NameMatch::EqualsIgnoreCase(type, "Button") ? InputActionType::Button : InputActionType::Value;
    if (!type.empty() && !NameMatch::EqualsIgnoreCase(type, "Button") && !NameMatch::EqualsIgnoreCase(type, "Value"))
      InputLog.Warn("action \"" + settings.name + "\" of map \"" + mapName + "\": no type \"" +
                    type + "\"; it is a Value action");
    settings.expectedControlType = Text(entry, "expectedControlType");
    settings.processors = Text(entry, "processors");
    settings.interactions = Text(entry, "interactions");
    settings.initialStateCheck = Flag(entry, "initialStateCheck");
    actions.push_back(std::move(settings));
  }
  return actions;
}

// Keeps the document's order, as composite parts belong to the head before them. Entries that are
// not objects are passed over without a warning, and fields are taken as written, with no check
// here.
std::vector<InputBinding> ReadBindings(const Json& map) {
  std::vector<InputBinding> bindings;
  for (const Json& entry : List(map, "bindings")) {
    if (!entry.is_object()) continue;
    InputBinding binding;
    binding.name = Text(entry, "name");
    binding.id = Text(entry, "id");
    binding.path = Text(entry, "path");
    binding.interactions = Text(entry, "interactions");
    binding.processors = Text(entry, "processors");
    binding.groups = Text(entry, "groups");
    binding.action = Text(entry, "action");
    binding.isComposite = Flag(entry, "isComposite");
    binding.isPartOfComposite = Flag(entry, "isPartOfComposite");
    bindings.push_back(std::move(binding));
  }
  return bindings;
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
  // With exceptions off, a syntax error gives a discarded value, which fails the is_object test
  // below and picks the first of the two messages.
  const Json document = Json::parse(text, nullptr, false);
  // The order of the tests matters: indexing a const document is only defined for a key that
  // exists.
  if (!document.is_object() || !document.contains("maps") || !document["maps"].is_array()) {
    Log::Error(document.is_discarded() ? "Input: the action document is no JSON"
                                       : "Input: the action document has no list of maps");
    return nullptr;
  }
  auto asset = std::make_unique<InputActionAsset>();
  asset->assetName = Text(document, "name");
  for (const Json& map : List(document, "maps")) {
    const std::string mapName = map.is_object() ? Text(map, "name") : std::string();
    if (mapName.empty()) {
      InputLog.Warn("action document \"" + asset->assetName +
                    "\": a map without a name is left out");
      continue;
    }
    asset->maps.push_back(
        std::make_unique<InputActionMap>(mapName, Text(map, "id"), ReadActions(map, mapName), ReadBindings(map)));
  }
  for (const Json& scheme : List(document, "controlSchemes"))
    if (scheme.is_object()) asset->schemes.push_back(Text(scheme, "name"));
  return asset;
}

// Names match in any case, ids only exactly. The test for an empty id keeps an empty search text
// from matching a map that has none.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& map : maps)
    if (NameMatch::EqualsIgnoreCase(map->name(), nameOrId) || (!map->id().empty() && map->id() == nameOrId))
      return map.get();
  if (throwIfNotFound)
    throw std::out_of_range("Input: \"" + assetName + "\" has no action map \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

// "Player/Jump" looks only in the map Player, while "Jump" tries each map in turn. The split is at
// the first slash, so "a/b/c" asks map "a" for "b/c", and an action whose own name has a slash is
// found only with its map in front.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
    if (const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash)))
      if (InputAction* action = map->FindAction(nameOrId.substr(slash + 1))) return action;
  } else {
    for (const auto& map : maps)
      if (InputAction* action = map->FindAction(nameOrId)) return action;
  }
  if (throwIfNotFound)
    throw std::out_of_range("Input: \"" + assetName + "\" has no action \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

// Compares the address of the owning map, so an equally named action of another asset does not
// count.
bool InputActionAsset::Contains(const InputAction& action) const {
  for (const auto& map : maps)
    if (&action.actionMap() == map.get()) return true;
  return false;
}

std::vector<InputAction*> InputActionAsset::GetActions() const {
  std::vector<InputAction*> actions;
  for (const auto& map : maps)
    for (const auto& action : map->actions()) actions.push_back(action.get());
  return actions;
}

std::vector<const InputBinding*> InputActionAsset::bindings() const {
  std::vector<const InputBinding*> all;
  // The two iterators come from separate calls, so the map must return a reference to one
  // container, not a copy.
  for (const auto& map : maps) all.insert(all.end(), map->bindings().begin(), map->bindings().end());
  return all;
}

// Empty mask fields match anything, so an empty mask finds the first binding; the two composite
// flags are not compared. The index runs on across maps, as in bindings(): with three bindings in
// the first map, the second binding of the next has index 4. An index can come back with a null
// action when the map finds none by the binding's action name.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
  auto matches = [](const std::string& field, const std::string& wanted) {
    return wanted.empty() || NameMatch::EqualsIgnoreCase(field, wanted);
  };
  int index = 0;
  for (const auto& map : maps) {
    for (const InputBinding* b : map->bindings()) {
      if (matches(b->name, mask.name) && matches(b->id, mask.id) && matches(b->path, mask.path) &&
          matches(b->interactions, mask.interactions) && matches(b->processors, mask.processors) &&
          matches(b->groups, mask.groups) && matches(b->action, mask.action)) {
        action = map->FindAction(b->action);
        return index;
      }
      ++index;
    }
  }
  action = nullptr;
  return -1;
}

void InputActionAsset::Enable() {
  for (const auto& map : maps) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : maps) map->Disable();
}

// One enabled map is enough, so true does not mean that the whole asset is on.
bool InputActionAsset::enabled() const {
  for (const auto& map : maps)
    if (map->enabled()) return true;
  return false;
}

}  // namespace Engine
