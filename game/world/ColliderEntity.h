#pragma once
// The plants' trigger boxes of a chunk's foliage sub-mesh: one unit box collider at the centre
// of every plant (the foliage mesher emits 16 vertices per plant), so rays and triggers can
// hit plants while bodies walk through them. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"

namespace Qub {

class ColliderEntity : public Engine::Component {
public:
  static constexpr int VerticesPerPlant = 16;

  // Vertex count of the foliage mesh the boxes were last built for.
  int32_t length = 0;
  // The trigger boxes now attached to this object (size (1, 1, 1)); the object owns them.
  std::vector<Engine::Handle<Engine::BoxCollider>> colliders;

  // Rebuilds the boxes for a foliage mesh of vertices (in this object's space), unless its
  // vertex count equals length (then the boxes stay as they are): the old boxes are destroyed
  // at once, so no query sees them after this returns. Main thread.
  void Generate(const std::vector<Engine::Vec3>& vertices);
};

}  // namespace Qub
