#pragma once
// A stick's dead zone: lengths up to `min` read as rest, lengths from `max` up read as full,
// and the span between is stretched to 0..1 so small moves stay smooth. Radial, so a diagonal
// is not weaker than a straight push. A plain value; any thread.

#include "engine/core/Math.h"

namespace Engine {

struct DeadZone {
  float min = 0.125f;
  float max = 0.925f;

  // The stick vector with the dead zone applied; its direction is kept.
  Vec2 Apply(Vec2 raw) const;
  // One axis (a trigger) with the dead zone applied, in 0..1 for 0..1 input.
  float Apply(float raw) const;
};

}  // namespace Engine
