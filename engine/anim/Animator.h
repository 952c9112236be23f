#pragma once
// Plays a cuboid model's named states on one object: a state is chosen by the hash of its
// name (NameHash) and played at once or cross-faded over a normalised time, a fraction of the
// length of the state being left (of the new state's when there is none), so "0.2" reads the
// same for a slow door and a quick hand. A new fade starting while one runs fades from the pose
// shown at that moment. Every enabled animator steps in the frame's animation phase
// (UpdateAll). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/CuboidModel.h"
#include "engine/core/Component.h"

namespace Engine {

class Animator : public Component {
public:
  // Shows model in its default state, at the end of a clip that plays once (the rest pose when
  // it has none); shared with others.
  void SetModel(std::shared_ptr<const CuboidModel> model);
  const std::shared_ptr<const CuboidModel>& GetModel() const { return model; }

  // Starts the state now; false (nothing changes) when the model has no state of that hash.
  bool Play(std::int32_t stateHash);
  // Fades from the pose shown now to the state over normalizedTime (see the file comment); a
  // fade to the state already playing does nothing. False when the model has no such state.
  bool CrossFade(std::int32_t stateHash, float normalizedTime);

  // The hash of the state playing (the one faded to during a fade), 0 for none.
  std::int32_t CurrentState() const;
  bool IsInTransition() const { return fadeLength > 0; }
  // Seconds since the current state started.
  float StateTime() const { return stateTime; }

  // Steps the clock by dt seconds and samples the pose.
  void Advance(float dt);
  // Local poses of the model's parts as last sampled.
  const std::vector<PartPose>& Pose() const { return pose; }

  // Steps every enabled animator (the animation phase).
  static void UpdateAll(float dt);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  const AnimationClip* Clip(int state) const;
  void Sample();

  std::shared_ptr<const CuboidModel> model;
  int state = -1;
  float stateTime = 0;
  std::vector<PartPose> fadeFrom;
  float fadeLength = 0;
  float fadeTime = 0;
  std::vector<PartPose> pose;

  static std::vector<Animator*> enabledAnimators;
};

}  // namespace Engine
