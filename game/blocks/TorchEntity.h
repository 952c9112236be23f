#pragma once
// The torch's model: the chunk turns a torch's object to its stored facing, the normal of the
// face it was placed on. On the top of a block the torch stands upright at the cell's centre;
// on a wall its foot rests on the wall's face and it leans 30 degrees out from the wall.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qub {

class TorchEntity : public Engine::Component {
public:
  static constexpr float LeanDegrees = 30;

  // Where the model goes inside its cell for facing (a unit vector): upright (identity) for up,
  // otherwise leaning out of the wall behind it.
  static Engine::Mat4 Placement(Engine::Vec3 facing);

  // Resets the object's turn and places the model by the facing it was turned to.
  void Init();

protected:
  void Awake() override { Init(); }
};

}  // namespace Qub
