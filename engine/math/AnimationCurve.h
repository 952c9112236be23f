#pragma once
// A keyframed curve: cubic Hermite between neighbouring keys, held flat at the first and last
// key's value outside them. Data assets carry it as JSON:
//   {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]}
// Evaluate keeps no cache, so a curve that is not being changed may be read from any thread.

#include "engine/math/Keyframe.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationCurve {
public:
  // An empty curve; it evaluates to 0.
  AnimationCurve() = default;
  // A curve through these keys, sorted by time (keys with equal times keep their order and make
  // a jump: the later one holds from that time on).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The curve's value at `time`: the first key's value at or before its time (and for NaN), the
  // last key's at or after its time, 0 for an empty curve. Any thread; allocates nothing.
  float Evaluate(float time) const;

  // The keys, sorted by time; the curve owns them.
  const std::vector<Keyframe>& Keys() const { return keys; }

  // Reads the JSON form. A missing or non-numeric "time" or "value" (or a missing "keys"
  // array) is bad content: logged as a warning naming `context`, and nullopt is returned.
  // Missing tangents are 0. Any thread.
  static std::optional<AnimationCurve> FromJson(const nlohmann::json& json,
                                                std::string_view context);
  // The JSON form that FromJson reads back to an equal curve. Any thread.
  nlohmann::json ToJson() const;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
  std::vector<Keyframe> keys;
};

}  // namespace Engine
