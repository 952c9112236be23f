#pragma once
// Easing curves for tweens: each maps the progress of a tween (0..1) to the fraction of the way
// from the start value to the end value. Back and elastic go past the ends on the way.

namespace Engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Count
};

// The eased fraction at progress t; exactly 0 at t <= 0 and 1 at t >= 1. Any thread.
float Evaluate(Ease ease, float t);

}  // namespace Engine
