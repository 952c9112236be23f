#include "engine/tween/Tween.h"

#include <cmath>

namespace Engine {

Tween::Tween(TweenTarget target, float seconds) : tweenTarget(std::move(target)), duration(seconds) {}

void Tween::Start() {
  started = true;
  Begin();
}

bool Tween::Advance(float dt) {
  double step = dt;
  if (!started) {
    delayLeft -= step;
    if (delayLeft > 0) return false;
    step = -delayLeft;  // the part of this frame after the delay ran out
    Start();
  }
  elapsed += step;
  // A tween of no length ends at once, even when it would loop forever.
  const double played = duration > 0 ? elapsed / duration : 0;
  if (duration <= 0 || (loops >= 0 && played >= LoopsToPlay())) {
    JumpToEnd();
    return true;
  }
  const double loop = std::floor(played);
  const auto progress = static_cast<float>(played - loop);
  const bool backwards = loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
  Apply(Evaluate(ease, backwards ? 1 - progress : progress));
  return false;
}

void Tween::JumpToEnd() {
  if (!started) Start();
  // A yoyo with an even number of loops ends where it began; a forever tween ends at its end.
  const bool endsBack = loopType == LoopType::Yoyo && loops >= 0 && LoopsToPlay() % 2 == 0;
  Apply(endsBack ? 0.0f : 1.0f);
}

}  // namespace Engine
