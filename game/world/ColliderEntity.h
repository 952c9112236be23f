#pragma once
// The plants' trigger boxes of a chunk's foliage sub-mesh: one unit box at the centre of every
// plant (the foliage mesher emits 16 vertices per plant), so rays and triggers can hit plants
// while bodies walk through them. The engine has no physics module yet: the boxes are kept
// here, in the foliage object's space, for the physics to read. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace Qub {

class ColliderEntity : public Engine::Component {
public:
  static constexpr int VerticesPerPlant = 16;

  // Vertex count of the foliage mesh the boxes were last built for.
  int32_t length = 0;
  // The trigger boxes now attached (centre and size (1, 1, 1)).
  std::vector<Engine::Bounds> colliders;

  // Rebuilds the boxes for a foliage mesh of vertices, unless its vertex count equals length
  // (then the boxes stay as they are). Main thread.
  void Generate(const std::vector<Engine::Vec3>& vertices);
};

}  // namespace Qub
