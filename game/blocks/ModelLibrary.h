#pragma once
// The game's cuboid models (object blocks, the hand, creatures, the dropped item) by asset
// address. Model files are the asset system's template files: Install sets the reader that
// checks a model (a refused one is logged once and stays missing) and draws it on the block
// atlas unless it names a texture of its own, and the asset system keeps one template object
// per model (Engine::ModelInstance::MakeTemplate: the drawing, an Animator for its states, its
// colliders and its component), so LoadObject<T>(address) of a model's component type gives
// the template's component. The functions here are the game's short ways to it. Main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
struct ModelDrawing;
class GameObject;
class Transform;
}  // namespace Engine

namespace Qub {

class ModelLibrary {
public:
  // Where the hand's model lies.
  static constexpr std::string_view HandAddress = "Assets/Res/MainBundle/Models/Entity/Hand.json";

  // Makes model files readable through the asset system; any number of calls.
  static void Install();
  // The drawing of the model at address (shared, cached for the asset system's life); null
  // when it is missing or refused (logged once) or there is no asset system.
  static std::shared_ptr<const Engine::ModelDrawing> Load(std::string_view address);
  // A new object of the model at address, named name, at the world position and rotation
  // under parent (a scene root when null), colliders fitted to the rotation, lit by its cell
  // (ModelLight); null when the model is missing. The object belongs to its parent or scene.
  static Engine::GameObject* Instantiate(std::string_view address, std::string name, Engine::Vec3 position,
                                         Engine::Quat rotation, Engine::Transform* parent = nullptr);
};

}  // namespace Qub
