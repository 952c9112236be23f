#pragma once
// A weak reference to a tween made by the TweenManager. Settings chain:
//   TweenManager::To<float>(...).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
// Every call on a finished or killed tween does nothing. Main thread only.

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace Engine {

class TweenHandle {
public:
  TweenHandle() = default;

  TweenHandle& SetEase(Ease ease);
  // Seconds before the tween starts and reads its start value.
  TweenHandle& SetDelay(float seconds);
  // Loops to play (1 = once, -1 = forever) and how each loop runs.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Called once when the tween finishes, or when it is killed with completion.
  TweenHandle& OnComplete(std::function<void()> callback);
  // Runs on unscaled time, so it plays on while the time scale is 0.
  TweenHandle& SetIgnoreTimeScale(bool ignore = true);

  // Stops the tween; with complete, its target first jumps to the end value and the
  // completion callback runs.
  void Kill(bool complete = false);
  // True until the tween finished, was killed or lost its target.
  bool IsActive() const;

private:
  friend class TweenManager;
  explicit TweenHandle(std::weak_ptr<Tween> t) : tween(std::move(t)) {}
  std::shared_ptr<Tween> Live() const;
  std::weak_ptr<Tween> tween;
};

}  // namespace Engine
