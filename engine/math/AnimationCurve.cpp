/*
 * Finds the pair of keys around a time and blends them with the cubic Hermite weights, and
 * converts curves to and from JSON. The constructor sorts the keys, and Evaluate relies on that
 * order for its end tests and binary search. FromJson builds through the same constructor, so keys
 * may be listed in any order.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {
  // Stable, because the order of keys with equal times decides which value holds before the jump
  // and which after.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // Written as !(time > ...) so that NaN takes the first key's value instead of a segment.
  if (!(time > keys.front().time)) return keys.front().value;
  // Past this test the time lies strictly between the first and last key, so the search below
  // finds a key that has a predecessor.
  if (time >= keys.back().time) return keys.back().value;

  // The first key after `time`; its predecessor is at or before it, so the segment is never
  // empty, even across keys with equal times.
  const auto after = std::upper_bound(
      keys.begin(), keys.end(), time,
      [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k0 = *(after - 1);
  const Keyframe& k1 = *after;

  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. Keys (0,
  // 0) and (2, 10) with flat tangents give 5 at time 1; an outTangent of 4 on the first adds 0.125
  // * 2 * 4 = 1.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json,
                                                       std::string_view context) {
  // One bad key rejects the whole curve; no partial curve is returned.
  const auto fail = [&](const std::string& why) {
    Log::Warn("AnimationCurve " + std::string(context) + ": " + why);
    return std::nullopt;
  };
  if (!json.is_object() || !json.contains("keys") || !json["keys"].is_array()) {
    return fail("no \"keys\" array");
  }
  std::vector<Keyframe> keys;
  keys.reserve(json["keys"].size());
  for (std::size_t index = 0; index < json["keys"].size(); ++index) {
    const nlohmann::json& entry = json["keys"][index];
    const std::string where = "key " + std::to_string(index);
    if (!entry.is_object()) return fail(where + " is not an object");
    const auto number = [&](const char* name, bool required, float& out) {
      const auto found = entry.find(name);
      // An absent optional field counts as success and leaves out at the Keyframe's default of 0.
      if (found == entry.end()) return !required;
      if (!found->is_number()) return false;
      out = found->get<float>();
      return true;
    };
    Keyframe key;
    if (!number("time", true, key.time)) return fail(where + " has no numeric \"time\"");
    if (!number("value", true, key.value)) return fail(where + " has no numeric \"value\"");
    if (!number("inTangent", false, key.inTangent)) {
      return fail(where + " has a non-numeric \"inTangent\"");
    }
    if (!number("outTangent", false, key.outTangent)) {
      return fail(where + " has a non-numeric \"outTangent\"");
    }
    keys.push_back(key);
  }
  // An empty "keys" array is accepted and gives the curve that evaluates to 0.
  return AnimationCurve(std::move(keys));
}

nlohmann::json AnimationCurve::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Keyframe& key : keys) {
    // The json library turns a braced list of string-first pairs into an object, so each key
    // becomes an object with four fields.
    list.push_back({{"time", key.time},
                    {"value", key.value},
                    {"inTangent", key.inTangent},
                    {"outTangent", key.outTangent}});
  }
  return {{"keys", std::move(list)}};
}

}  // namespace Engine
