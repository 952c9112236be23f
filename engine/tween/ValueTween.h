#pragma once
// A tween of one value reached through a getter and a setter: float, Vec3, Color (each
// channel) or Quat (spherical, the short way round). Main thread only.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace Engine {

inline float Interpolate(float from, float to, float t) { return from + (to - from) * t; }
inline Vec3 Interpolate(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
inline Quat Interpolate(Quat from, Quat to, float t) { return glm::slerp(from, to, t); }
inline Color Interpolate(Color from, Color to, float t) {
  return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t),
          Interpolate(from.b, to.b, t), Interpolate(from.a, to.a, t)};
}

template <typename T>
class ValueTween final : public Tween {
public:
  ValueTween(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end,
             float seconds)
      : Tween(std::move(target), seconds),
        get(std::move(getter)),
        set(std::move(setter)),
        to(end) {}

protected:
  void Begin() override { from = get(); }
  void Apply(float fraction) override { set(Interpolate(from, to, fraction)); }

private:
  std::function<T()> get;
  std::function<void(T)> set;
  T from{};
  T to;
};

}  // namespace Engine
