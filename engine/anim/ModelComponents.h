#pragma once
// The components a model file may name ("DoorEntity", ...): the game registers each with a
// function that attaches it to a new model object. Model loading refuses a name that is not
// registered, so a typo is found when the model loads, not when the object is made.
// Registration happens at start-up; main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class CuboidModel;
class GameObject;

class ModelComponents {
public:
  // Attaches the component to object, a new object of model.
  using Attach = std::function<void(GameObject& object, const CuboidModel& model)>;

  // Registers (or replaces) the component under name.
  static void Register(std::string name, Attach attach);
  static bool IsKnown(std::string_view name);
  // Attaches the named component; false when the name is not registered.
  static bool AttachTo(std::string_view name, GameObject& object, const CuboidModel& model);
};

}  // namespace Engine
