#pragma once
// An observable value clamped to [minValue, maxValue]. Besides the single-argument callbacks of
// BindableValue it keeps its own list of callbacks taking (value, maxValue), which every set
// calls, also when the value did not change (a refill of full health still notifies). Main
// thread only.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "kit/Common/BindableValue.h"

namespace Lumo {

template <class T>
class BindableRangeValue : public BindableValue<T> {
public:
  using RangeCallback = std::function<void(T value, T maxValue)>;
  using BindableValue<T>::RegistBindAction;

  // (0, 0, 0).
  BindableRangeValue() : BindableRangeValue(T{}, T{}, T{}) {}
  // (initial, low, high = initial).
  BindableRangeValue(T initial, T low) : BindableRangeValue(initial, low, initial) {}
  // Stores the value as passed (not clamped until the next set); min and max are ordered.
  BindableRangeValue(T initial, T low, T high)
      : BindableValue<T>(std::move(initial), true), minValue(low), maxValue(high) {
    CheckRangeValues();
  }

  const T& MinValue() const { return minValue; }
  const T& MaxValue() const { return maxValue; }

  // Clamps v into the range, does the base set with it (callbacks only on a change), then
  // calls every range callback with (value, maxValue).
  void SetValue(T v) override {
    CheckRangeValues();
    T clamped = v < minValue ? minValue : (v <= maxValue ? v : maxValue);
    BindableValue<T>::SetValue(std::move(clamped));
    const auto snapshot = rangeCallbacks;
    for (const auto& entry : snapshot) entry.second(this->value, maxValue);
  }

  // Appends a (value, max) callback under a fresh key and returns it; with calledDirectly,
  // calls it at once with (value, maxValue).
  BindKey RegistBindAction(RangeCallback onValueChanged, bool calledDirectly = false) {
    return RegistBindAction(BindKey::Fresh(), std::move(onValueChanged), calledDirectly);
  }

  // The same under a key of the caller's choosing; returns that key.
  BindKey RegistBindAction(BindKey key, RangeCallback onValueChanged, bool calledDirectly = false) {
    if (!onValueChanged) return key;
    rangeCallbacks.emplace_back(key, std::move(onValueChanged));
    if (calledDirectly) {
      const RangeCallback first = rangeCallbacks.back().second;
      first(this->value, maxValue);
    }
    return key;
  }

  // Removes every range registration with that key. A key with no range registration falls
  // back to the base rule (its most recent single-argument registration), so every key
  // RegistBindAction returned can be removed here. Returns whether anything was removed.
  bool RemoveBindAction(BindKey key) override {
    const auto removed =
        std::erase_if(rangeCallbacks, [&](const auto& entry) { return entry.first == key; });
    if (removed > 0) return true;
    return BindableValue<T>::RemoveBindAction(key);
  }

  bool IsMax() const { return this->value == maxValue; }
  bool IsMin() const { return this->value == minValue; }

  // Sets the maximum, then refills: SetValue(new maximum), with its notifications.
  void ResetMaxValue(T newMax) {
    maxValue = newMax;
    SetValue(std::move(newMax));
  }

private:
  void CheckRangeValues() {
    if (minValue > maxValue) std::swap(minValue, maxValue);
  }

  T minValue;
  T maxValue;
  std::vector<std::pair<BindKey, RangeCallback>> rangeCallbacks;
};

}  // namespace Lumo
