/*
 * Turns keyframes into one local pose per model part. Sample starts from the model's rest pose,
 * maps the time through LocalTime, then lets each track change its part. BlendPoses mixes two
 * finished pose lists, part by part.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CuboidModel.h"

namespace Engine {
namespace {

Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Quat Mix(Quat a, Quat b, float t) { return glm::slerp(a, b, t); }

// The keys' value at time: the nearest key outside their span, a linear blend between two.
template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
  // Needs at least one key, in ascending time order; Sample skips empty lists. These two returns
  // also keep the search below strictly inside the list, so next - 1 exists.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<T>& key) { return t < key.time; });
  const auto previous = next - 1;
  const float span = next->time - previous->time;
  // Keys at 1 and 3 with time 1.5 give 0.5 / 2 = 0.25.
  const float t = span > 0 ? (time - previous->time) / span : 1.0f;
  return Mix(previous->value, next->value, t);
}

}  // namespace

float AnimationClip::LocalTime(float time) const {
  if (length <= 0) return 0;
  if (loop) {
    const float wrapped = std::fmod(time, length);
    // fmod keeps the sign of time: with length 2, -0.5 stays -0.5 and becomes 1.5 here.
    return wrapped < 0 ? wrapped + length : wrapped;
  }
  return std::clamp(time, 0.0f, length);
}

std::vector<PartPose> AnimationClip::Sample(const CuboidModel& model, float time) const {
  std::vector<PartPose> poses = model.RestPose();
  const float t = LocalTime(time);
  for (const AnimationTrack& track : tracks) {
    if (track.part < 0 || static_cast<std::size_t>(track.part) >= poses.size()) continue;
    PartPose& pose = poses[static_cast<std::size_t>(track.part)];
    if (!track.rotation.empty()) pose.rotation = SampleKeys(track.rotation, t);
    // Position offsets the rest pose, while rotation and scale replace it.
    if (!track.position.empty()) pose.position += SampleKeys(track.position, t);
    if (!track.scale.empty()) pose.scale = SampleKeys(track.scale, t);
  }
  return poses;
}

std::vector<PartPose> BlendPoses(const std::vector<PartPose>& a, const std::vector<PartPose>& b, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  std::vector<PartPose> blended(a.size());
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    blended[i].position = Mix(a[i].position, b[i].position, w);
    blended[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
    blended[i].scale = Mix(a[i].scale, b[i].scale, w);
  }
  return blended;
}

}  // namespace Engine
