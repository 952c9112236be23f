/*
 * Ties a flat list of bindings to the actions they drive and lets one binding be moved to another
 * control later. The constructor parses the control paths first, then builds the actions, then
 * offers each binding or composite group to its action; what the action accepts is also noted in
 * used. Pointers into bindingList are shared by used and the actions, so that list must not grow
 * or shrink after construction, and an override edits its binding in place.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

#include <stdexcept>
#include <utility>

#include "engine/input/detail/NameMatch.h"
#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

// Ids are GUIDs, written with or without braces.
bool SameId(std::string_view id, std::string_view wanted) {
  auto bare = [](std::string_view s) {
    if (s.size() >= 2 && s.front() == '{' && s.back() == '}') s = s.substr(1, s.size() - 2);
    return s;
  };
  // An empty id, or a bare "{}", matches nothing, so entries written without an id cannot be hit
  // by an empty lookup id.
  return !bare(id).empty() && NameMatch::EqualsIgnoreCase(bare(id), bare(wanted));
}

}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id, std::vector<InputAction::Settings> actions,
                               std::vector<InputBinding> bindings)
    : mapName(std::move(name)), mapId(std::move(id)), bindingList(std::move(bindings)) {
  for (InputBinding& binding : bindingList)
    if (!binding.isComposite) binding.control = InputControl::Parse(binding.path);
  for (auto& settings : actions) actionList.push_back(std::make_unique<InputAction>(*this, std::move(settings)));

  for (std::size_t i = 0; i < bindingList.size(); ++i) {
    const InputBinding& binding = bindingList[i];
    std::vector<const InputBinding*> parts;
    // Parts are taken here even if the action turns out to be unknown, so they are not reported
    // one by one as stray. With a head at 0 and parts at 1 to 4, i ends at 4 and the loop goes on
    // at 5.
    while (binding.isComposite && i + 1 < bindingList.size() && bindingList[i + 1].isPartOfComposite)
      parts.push_back(&bindingList[++i]);
    if (binding.isPartOfComposite) {
      InputLog.Warn("map \"" + mapName + "\": part \"" + binding.name + "\" (" + binding.path +
                    ") of action \"" + binding.action + "\" follows no composite; skipped");
      continue;
    }
    InputAction* action = FindAction(binding.action);
    if (!action) {
      InputLog.Warn("map \"" + mapName + "\": binding \"" + binding.path + "\" is for action \"" +
                    binding.action + "\", which the map does not have; skipped");
      continue;
    }
    // One call can append several bindings to the action, so everything past the old size is
    // copied to used.
    const std::size_t before = action->bindings().size();
    const bool added = binding.isComposite ? action->AddComposite(binding, parts) : action->AddBinding(binding);
    if (added) used.insert(used.end(), action->bindings().begin() + before, action->bindings().end());
  }
}

bool InputActionMap::ApplyBindingOverride(std::string_view bindingId, std::string_view path) {
  const auto binding = std::find_if(bindingList.begin(), bindingList.end(), [&](const InputBinding& b) {
    return SameId(b.id, bindingId) && std::find(used.begin(), used.end(), &b) != used.end();
  });
  if (binding == bindingList.end() || binding->isComposite) return false;
  // Parsed before anything is written, so a bad path leaves the binding as it was.
  std::optional<InputControl> control = InputControl::Parse(path);
  if (!control) return false;
  binding->path = std::string(path);
  binding->control = std::move(control);
  // A part's action is its composite head's.
  for (const auto& action : actionList)
    if (std::find(action->bindings().begin(), action->bindings().end(), &*binding) != action->bindings().end())
      action->RefreshControls();
  return true;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& action : actionList)
    if (NameMatch::EqualsIgnoreCase(action->name(), nameOrId) || SameId(action->id(), nameOrId))
      return action.get();
  if (throwIfNotFound)
    throw std::out_of_range("Input: map \"" + mapName + "\" has no action \"" + std::string(nameOrId) + "\"");
  return nullptr;
}

void InputActionMap::Enable() {
  for (const auto& action : actionList) action->Enable();
}

void InputActionMap::Disable() {
  for (const auto& action : actionList) action->Disable();
}

bool InputActionMap::enabled() const {
  for (const auto& action : actionList)
    if (action->enabled()) return true;
  return false;
}

}  // namespace Engine
