/*
 * Keeps the attach functions of model components in one map, keyed by name.
 */
#include "engine/anim/ModelComponents.h"

#include <map>

namespace Engine {
namespace {

// Built on the first call, so it exists however early Register runs. std::less<> lets find take a
// string_view directly.
std::map<std::string, ModelComponents::Attach, std::less<>>& Registry() {
  static std::map<std::string, ModelComponents::Attach, std::less<>> registry;
  return registry;
}

}  // namespace

void ModelComponents::Register(std::string name, Attach attach) { Registry()[std::move(name)] = std::move(attach); }

bool ModelComponents::IsKnown(std::string_view name) { return Registry().find(name) != Registry().end(); }

bool ModelComponents::AttachTo(std::string_view name, GameObject& object, const CuboidModel& model) {
  const auto found = Registry().find(name);
  if (found == Registry().end()) return false;
  // A name registered with an empty function counts as known but attaches nothing.
  if (found->second) found->second(object, model);
  return true;
}

}  // namespace Engine
