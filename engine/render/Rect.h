#pragma once
// A rectangle by its lower-left corner and size (pixels or normalised units, as the user says).

#include "engine/core/Math.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  Vec2 GetMin() const { return {x, y}; }
  Vec2 GetMax() const { return {x + width, y + height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
