#pragma once
// An axis-aligned box given by its centre and half-size, as meshes and renderers report them.

#include <algorithm>

#include "engine/core/Math.h"

namespace Engine {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

  Vec3 GetMin() const { return center - extents; }
  Vec3 GetMax() const { return center + extents; }
  Vec3 GetSize() const { return extents * 2.0f; }
  void SetMinMax(Vec3 min, Vec3 max) {
    center = (min + max) * 0.5f;
    extents = (max - min) * 0.5f;
  }
  // Grows the box to hold the point.
  void Encapsulate(Vec3 point) { SetMinMax(glm::min(GetMin(), point), glm::max(GetMax(), point)); }
  bool Contains(Vec3 point) const {
    const Vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The axis-aligned box around this box moved by the matrix (a renderer's world bounds).
  Bounds Transformed(const Mat4& matrix) const {
    const Vec3 c = Vec3(matrix * Vec4(center, 1));
    const Mat4 a = glm::transpose(matrix);
    Vec3 e;
    for (int i = 0; i < 3; ++i) e[i] = glm::dot(glm::abs(Vec3(a[i])), extents);
    Bounds result;
    result.center = c;
    result.extents = e;
    return result;
  }
};

}  // namespace Engine
