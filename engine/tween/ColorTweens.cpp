/*
 * Builds colour, alpha and fill tweens by wrapping the caller's getter and setter and handing them
 * to TweenManager::To. The colour tween passes them through unchanged, the fade narrows them to
 * one channel and the fill limits what is written. The returned handle is the manager's, so
 * settings chain on it as usual.
 */
#include "engine/tween/ColorTweens.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace Engine {

TweenHandle TweenColor(TweenTarget target, std::function<Color()> getter,
                       std::function<void(Color)> setter, Color to, float duration) {
  return TweenManager::To<Color>(std::move(target), std::move(getter), std::move(setter), to,
                                 duration);
}

TweenHandle TweenFade(TweenTarget target, std::function<Color()> getter,
                      std::function<void(Color)> setter, float alpha, float duration) {
  // The other channels are read at every step, so a colour change during the fade is kept.
  auto getAlpha = [getter] { return getter().a; };
  auto setAlpha = [getter, setter](float a) {
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return TweenManager::To<float>(std::move(target), getAlpha, setAlpha, alpha, duration);
}

TweenHandle TweenFill(TweenTarget target, std::function<float()> getter,
                      std::function<void(float)> setter, float amount, float duration) {
  // Limits the written value, not the tween itself: a linear tween from 0 to 1.5 writes 1 from two
  // thirds of its duration onwards.
  auto setClamped = [setter = std::move(setter)](float v) { setter(std::clamp(v, 0.0f, 1.0f)); };
  return TweenManager::To<float>(std::move(target), std::move(getter), setClamped, amount,
                                 duration);
}

}  // namespace Engine
