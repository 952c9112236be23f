#pragma once
// Every running tween: process-wide module state. The frame loop calls Update once per frame
// (after LateUpdate); a tween made during a frame first moves in that frame's Update. A tween
// whose target is gone stops without touching it again and without its completion callback.
// An exception from a getter, setter or callback is logged and stops that tween only.
// Main thread only.

#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class TweenManager {
public:
  // Tweens the value behind getter/setter from its value when the tween starts to `to` over
  // `duration` seconds. T is float, Vec3, Quat or Color.
  template <typename T>
  static TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T to,
                        float duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(target), std::move(getter),
                                               std::move(setter), to, duration));
  }
  // Takes a tween of another kind over; it starts moving in the next Update.
  static TweenHandle Add(std::shared_ptr<Tween> tween);

  // Moves every tween on by this frame's delta (scaled, or unscaled for those that ignore the
  // time scale). Called by the frame loop.
  static void Update();
  // Kills every tween whose target has this key (as TweenHandle::Kill); returns how many.
  static int Kill(const void* key, bool complete = false);
  // Tweens still running.
  static int ActiveCount();
  // Drops every tween without callbacks (tests, shutdown).
  static void Reset();

private:
  friend class TweenHandle;
  static void Kill(Tween& tween, bool complete);
};

}  // namespace Engine
