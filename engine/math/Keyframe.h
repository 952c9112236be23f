#pragma once
// One key of an AnimationCurve: the curve passes through (time, value) with slope inTangent
// on the left of the key and outTangent on its right.

namespace Engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace Engine
