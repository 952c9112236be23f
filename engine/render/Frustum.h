#pragma once
// The six planes of a camera's view volume and the box test used to skip unseen renderers.

#include <array>

#include "engine/core/Math.h"
#include "engine/math/Bounds.h"

namespace Engine {

// dot(normal, p) + distance >= 0 on the inner side.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;

  float GetDistanceToPoint(Vec3 point) const { return glm::dot(normal, point) + distance; }
};

class Frustum {
public:
  enum Side { Left, Right, Bottom, Top, Near, Far };

  // The planes of a view-projection matrix (GL clip space), normals pointing inwards.
  static Frustum FromMatrix(const Mat4& viewProjection);

  const std::array<Plane, 6>& GetPlanes() const { return planes; }
  // False only when the box lies wholly outside one plane (a conservative test).
  bool TestBox(const Bounds& box) const;

private:
  std::array<Plane, 6> planes;
};

}  // namespace Engine
