#pragma once
// An observable value that moves on by itself when read: at most once per `time` seconds of
// scaled game time (Engine::Time::time()) it steps to the next entry of its list or draws one
// at random (KitRandom). Main thread only.
//
// Translation: reading is Value(), which is not const because it may change the value and
// notify. The comparison operators of the base compare the held value without stepping it.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "kit/Common/BindableValue.h"
#include "kit/Common/KitRandom.h"

namespace Lumo {

enum class GetValueType { Next = 0, Random = 1 };

template <class T>
class BindableTimerValue : public BindableValue<T> {
public:
  // Value = firstValue, check on, last change at time 0.
  BindableTimerValue(std::vector<T> values, T firstValue, float seconds, GetValueType order)
      : BindableValue<T>(std::move(firstValue), true),
        rangeValues(std::move(values)),
        time(seconds),
        type(order) {}

  // The current value, first moved on when more than `time` seconds passed since the last
  // change. An empty list never changes the value.
  const T& Value() {
    const double now = Engine::Time::time();
    if (now - lastUsedTime > time && !rangeValues.empty()) {
      lastUsedTime = now;
      BindableValue<T>::SetValue(Pick());
    }
    return this->value;
  }

  const std::vector<T>& RangeValues() const { return rangeValues; }

private:
  T Pick() const {
    if (type == GetValueType::Random)
      return rangeValues[KitRandom::Range(0, static_cast<int>(rangeValues.size()))];
    const auto found = std::find(rangeValues.begin(), rangeValues.end(), this->value);
    // Not found counts as index -1, so the list starts over at its first element.
    if (found == rangeValues.end() || std::next(found) == rangeValues.end())
      return rangeValues.front();
    return *std::next(found);
  }

  std::vector<T> rangeValues;
  float time;
  GetValueType type;
  double lastUsedTime = 0;
};

}  // namespace Lumo
