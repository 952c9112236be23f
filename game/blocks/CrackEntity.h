#pragma once
// The crack drawn over the block being dug: a cube a little larger than a cell whose texture
// shows the dig's progress in stages, from the lightest crack to the heaviest. The hand moves
// the object to the dug cell and shows it while a dig is in progress. Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class Scene;
class Texture2D;
}  // namespace Engine

namespace Qub {

class CrackEntity : public Engine::Component {
public:
  // The stage textures; {0} counts from 0 until an address is missing.
  static constexpr std::string_view TextureAddress = "Assets/Res/MainBundle/Textures/Cracks/Crack_{0}.png";

  // The overlay that is moved and scaled within the crack object.
  Engine::Handle<Engine::GameObject> render;
  // Crack stages, lightest first; empty without an asset system (nothing changes then).
  std::vector<std::shared_ptr<Engine::Texture2D>> cracks;
  // The cell of the last rebuild.
  Engine::Int3 prePosition{0, 0, 0};

  // Builds a hidden "Crack" object with its overlay in scene, which owns it.
  static CrackEntity* Create(Engine::Scene& scene);

  // The stage shown for progress among count stages: progress x (count - 1) clamped and
  // rounded to the nearest, halves to even; 0 for no stages.
  static int StageOf(float progress, int count);

  // Shows the stage for progress at position, the overlay fitted to an object block's collider
  // when the cell changes. The caller moves the object itself to the cell.
  void Rebuild(Engine::Int3 position, float progress);
  // The stage shown since the last rebuild.
  int Stage() const { return stage; }

protected:
  void Awake() override;

private:
  Engine::MeshRenderer* Overlay() const;
  void FitTo(Engine::Int3 position);

  int stage = 0;
  bool fitted = false;  // the overlay has been fitted once
};

}  // namespace Qub
