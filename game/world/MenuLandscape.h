#pragma once
// The landscape behind the menu: the untouched terrain round the origin (WorldMap's survey), one
// coloured column box per cell, and a camera above it that turns (MenuCamera). Built into the
// menu scene; the terrain is raised once the tables it needs are loaded, and not at all
// without a renderer. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace Qub {

class MenuLandscape : public Engine::Component {
public:
  // Cells each way from the origin.
  static constexpr int kRadius = 48;

  // Adds the landscape and the turning camera to the scene.
  static void Build(Engine::Scene& scene);

protected:
  void Start() override;

private:
  // Loads the tables the terrain needs (the game scene finds them loaded), then raises it.
  Engine::Task<void> Raise();

  Engine::Handle<Engine::GameObject> eye;
};

}  // namespace Qub
