#pragma once
// The game's cuboid models (object blocks, the hand, creatures) by asset address: each model's
// JSON is read through the asset system once, checked (a refused model is logged once and
// stays missing), and drawn on the block atlas unless it names a texture of its own. Objects
// of a model come from its template (Engine::ModelInstance::MakeTemplate): the drawing, an
// Animator for its states, its colliders and its component. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/ModelMeshBuilder.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Qub {

class ModelLibrary {
public:
  // Where the hand's model lies.
  static constexpr std::string_view HandAddress = "Assets/Res/MainBundle/Models/Entity/Hand.json";

  // The model at address ready to draw (shared, cached for the asset system's life); null
  // when it is missing or refused (logged once) or there is no asset system.
  static std::shared_ptr<const Engine::ModelDrawing> Load(std::string_view address);
  // A new object of the model at address, named name, at the world position and rotation
  // under parent (a scene root when null), colliders fitted to the rotation, lit by its cell
  // (ModelLight); null when the model is missing. The object belongs to its parent or scene.
  static Engine::GameObject* Instantiate(std::string_view address, std::string name, Engine::Vec3 position,
                                         Engine::Quat rotation, Engine::Transform* parent = nullptr);
  // Forgets every model (tests; the next Load reads them again).
  static void Clear();
};

}  // namespace Qub
