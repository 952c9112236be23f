#include "engine/render/Frustum.h"

namespace Engine {

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Gribb-Hartmann: each plane is the fourth row plus or minus one of the others.
  const Mat4 t = glm::transpose(m);
  const Vec4 rows[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                        t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  Frustum frustum;
  for (int i = 0; i < 6; ++i) {
    const Vec3 n(rows[i]);
    const float length = glm::length(n);
    frustum.planes[i].normal = n / length;
    frustum.planes[i].distance = rows[i].w / length;
  }
  return frustum;
}

bool Frustum::TestBox(const Bounds& box) const {
  for (const Plane& plane : planes) {
    // The box corner furthest along the normal; if it is outside, the whole box is.
    const float reach = glm::dot(glm::abs(plane.normal), box.extents);
    if (plane.GetDistanceToPoint(box.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace Engine
