#pragma once
// Colour, fade and fill tweens over a getter and a setter, for whatever shows a colour or a
// fill amount (the UI image's colour and fill use these). Main thread only.

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"

#include <functional>

namespace Engine {

// Tweens every channel of the colour to `to`.
TweenHandle TweenColor(TweenTarget target, std::function<Color()> getter,
                       std::function<void(Color)> setter, Color to, float duration);
// Tweens only the alpha of the colour to `alpha`; the other channels stay as they are.
TweenHandle TweenFade(TweenTarget target, std::function<Color()> getter,
                      std::function<void(Color)> setter, float alpha, float duration);
// Tweens a fill amount to `amount`, kept within 0..1 even by eases that overshoot.
TweenHandle TweenFill(TweenTarget target, std::function<float()> getter,
                      std::function<void(float)> setter, float amount, float duration);

}  // namespace Engine
