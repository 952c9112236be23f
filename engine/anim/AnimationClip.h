#pragma once
// A keyframed clip of part poses: per part, keys of rotation, position offset and scale in
// time. Sampling gives each part's local pose at a time; a part without a track keeps its rest
// pose. Plain data with pure functions.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class CuboidModel;

// A part's local placement: position of its pivot in the parent's space, its turn, its scale.
struct PartPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
};

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

struct AnimationTrack {
  int part = 0;  // index into the model's parts
  std::vector<Keyframe<Quat>> rotation;
  // Added to the part's rest pivot.
  std::vector<Keyframe<Vec3>> position;
  std::vector<Keyframe<Vec3>> scale;
};

class AnimationClip {
public:
  std::string name;
  // The clip's span in seconds; a looping clip starts again after it, another holds its end.
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  // Local poses of every part of model at time (seconds from the clip's start), rest poses
  // where no track says otherwise. Keys are held before the first and after the last.
  std::vector<PartPose> Sample(const CuboidModel& model, float time) const;
  // The time inside the clip that time from the start reaches: wrapped when looping, clamped
  // to [0, length] otherwise.
  float LocalTime(float time) const;
};

// Poses blended from a to b by weight (0 gives a, 1 gives b); the lists have equal length.
std::vector<PartPose> BlendPoses(const std::vector<PartPose>& a, const std::vector<PartPose>& b, float weight);

}  // namespace Engine
