#pragma once
// One running tween: timing, easing and loops; what it animates is up to the subclass (see
// ValueTween). Owned by the TweenManager and reached through a TweenHandle. Main thread only.

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

#include <functional>
#include <utility>

namespace Engine {

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs back from the end value to the start value
};

class Tween {
public:
  Tween(TweenTarget target, float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  void SetEase(Ease value) { ease = value; }
  // Seconds before the tween starts (and reads its start value).
  void SetDelay(float seconds) { delayLeft = seconds; }
  // Loops to play (1 = once, -1 = forever) and how each loop runs.
  void SetLoops(int count, LoopType type) {
    loops = count;
    loopType = type;
  }
  void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
  bool ignoresTimeScale() const { return ignoreTimeScale; }

  const TweenTarget& target() const { return tweenTarget; }
  // True once a target with a watch has ended.
  bool IsTargetGone() const { return !tweenTarget.life.IsEmpty() && !tweenTarget.life.IsAlive(); }

  // Moves the tween on by dt seconds and sets the value; true when it has just finished.
  bool Advance(float dt);
  // Sets the value the tween ends with (starting it first if it was still in its delay).
  void JumpToEnd();
  // Runs the completion callback, if any.
  void RunOnComplete() const {
    if (onComplete) onComplete();
  }

  // Set by the manager once the tween finished or was killed.
  bool killed = false;

protected:
  // Reads the start value from the target.
  virtual void Begin() = 0;
  // Sets the target to the eased fraction of the way from start to end.
  virtual void Apply(float fraction) = 0;

private:
  void Start();
  int LoopsToPlay() const { return loops == 0 ? 1 : loops; }

  TweenTarget tweenTarget;
  float duration;
  Ease ease = Ease::Linear;
  double delayLeft = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  bool ignoreTimeScale = false;
  bool started = false;
  double elapsed = 0;
};

}  // namespace Engine
