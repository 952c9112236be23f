#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cstddef>

namespace Engine {
namespace {

using Curve = float (*)(float);
using E = tweeny::easing;

// Always run from 0 to 1: some of tweeny's curves (bounce) are only right for a start of 0.
template <typename Easing>
constexpr Curve Unit() {
  return [](float t) { return Easing::run(t, 0.0f, 1.0f); };
}

// In the order of the Ease enum.
constexpr std::array kCurves = {
    Unit<E::linearEasing>(),
    Unit<E::quadraticInEasing>(),   Unit<E::quadraticOutEasing>(),   Unit<E::quadraticInOutEasing>(),
    Unit<E::cubicInEasing>(),       Unit<E::cubicOutEasing>(),       Unit<E::cubicInOutEasing>(),
    Unit<E::quarticInEasing>(),     Unit<E::quarticOutEasing>(),     Unit<E::quarticInOutEasing>(),
    Unit<E::quinticInEasing>(),     Unit<E::quinticOutEasing>(),     Unit<E::quinticInOutEasing>(),
    Unit<E::sinusoidalInEasing>(),  Unit<E::sinusoidalOutEasing>(),  Unit<E::sinusoidalInOutEasing>(),
    Unit<E::exponentialInEasing>(), Unit<E::exponentialOutEasing>(), Unit<E::exponentialInOutEasing>(),
    Unit<E::circularInEasing>(),    Unit<E::circularOutEasing>(),    Unit<E::circularInOutEasing>(),
    Unit<E::backInEasing>(),        Unit<E::backOutEasing>(),        Unit<E::backInOutEasing>(),
    Unit<E::elasticInEasing>(),     Unit<E::elasticOutEasing>(),     Unit<E::elasticInOutEasing>(),
    Unit<E::bounceInEasing>(),      Unit<E::bounceOutEasing>(),      Unit<E::bounceInOutEasing>(),
};
static_assert(kCurves.size() == static_cast<std::size_t>(Ease::Count), "one curve per Ease");

}  // namespace

float Evaluate(Ease ease, float t) {
  // The exponential curves miss their ends by 2^-10; a tween must start and land exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const auto index = static_cast<std::size_t>(ease);
  return index < kCurves.size() ? kCurves[index](t) : t;
}

}  // namespace Engine
