/*
 * Turns a state choice and a clock into part poses. Play, CrossFade and Advance only change the
 * clock and fade fields, then call Sample, which rebuilds pose from the clip and, during a fade,
 * blends it with the snapshot in fadeFrom. A fadeLength above zero marks a running fade. Enabled
 * animators add themselves to a shared list that UpdateAll steps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

namespace Engine {

std::vector<Animator*> Animator::enabledAnimators;

void Animator::SetModel(std::shared_ptr<const CuboidModel> value) {
  model = std::move(value);
  state = model ? model->defaultState : -1;
  // A new object rests in its default state: a clip that plays once starts at its end (a
  // door made shut does not swing shut first).
  const AnimationClip* clip = Clip(state);
  stateTime = clip && !clip->loop ? clip->length : 0;
  fadeLength = 0;
  fadeFrom.clear();
  Sample();
}

const AnimationClip* Animator::Clip(int index) const {
  if (!model || index < 0) return nullptr;
  return &model->clips[static_cast<std::size_t>(model->states[static_cast<std::size_t>(index)].clip)];
}

std::int32_t Animator::CurrentState() const {
  return model && state >= 0 ? model->states[static_cast<std::size_t>(state)].hash : 0;
}

bool Animator::Play(std::int32_t stateHash) {
  const CuboidModel::State* found = model ? model->FindState(stateHash) : nullptr;
  if (found == nullptr) return false;
  // FindState points into model->states, so the difference is the state's index.
  state = static_cast<int>(found - model->states.data());
  stateTime = 0;
  fadeLength = 0;
  fadeFrom.clear();
  Sample();
  return true;
}

bool Animator::CrossFade(std::int32_t stateHash, float normalizedTime) {
  const CuboidModel::State* found = model ? model->FindState(stateHash) : nullptr;
  if (found == nullptr) return false;
  const int next = static_cast<int>(found - model->states.data());
  // Returning before the clock is touched lets a caller ask for the same state repeatedly without
  // restarting it.
  if (next == state) return true;
  const AnimationClip* leaving = Clip(state);
  const AnimationClip* entering = Clip(next);
  // Leaving a 0.4 s clip with normalizedTime 0.2 gives a fade of 0.08 s.
  const float length = leaving && leaving->length > 0 ? leaving->length : entering->length;
  // Taken before Sample overwrites pose; in the middle of a fade this is the blended pose.
  fadeFrom = pose;
  fadeLength = std::max(0.0f, normalizedTime) * length;
  fadeTime = 0;
  state = next;
  stateTime = 0;
  if (fadeLength <= 0) fadeFrom.clear();
  Sample();
  return true;
}

void Animator::Advance(float dt) {
  stateTime += dt;
  if (fadeLength > 0) {
    fadeTime += dt;
    if (fadeTime >= fadeLength) {
      fadeLength = 0;
      fadeFrom.clear();
    }
  }
  Sample();
}

void Animator::Sample() {
  if (!model) {
    pose.clear();
    return;
  }
  const AnimationClip* clip = Clip(state);
  pose = clip ? clip->Sample(*model, stateTime) : model->RestPose();
  // The weight rises from 0 towards 1: 0.02 s into a 0.08 s fade it is 0.25.
  if (fadeLength > 0 && fadeFrom.size() == pose.size()) pose = BlendPoses(fadeFrom, pose, fadeTime / fadeLength);
}

void Animator::UpdateAll(float dt) {
  // A copy: nothing here enables or disables animators, but a list held by index stays safe.
  for (Animator* animator : std::vector<Animator*>(enabledAnimators)) animator->Advance(dt);
}

void Animator::OnEnable() { enabledAnimators.push_back(this); }

void Animator::OnDisable() { std::erase(enabledAnimators, this); }

}  // namespace Engine
