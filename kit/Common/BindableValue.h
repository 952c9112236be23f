#pragma once
// An observable value: setting it calls the registered callbacks with the new value. Single
// threaded: read, set and bind on the main thread; callbacks run synchronously in the setter.
//
// The value is read by Value() and set by SetValue(v). The constructor that takes only
// the check flag takes it as CheckValue{flag}, so BindableValue<bool>(true) cannot be read two
// ways. Callbacks are found again by BindKey (see BindKey.h). The comparison operators compare
// the held value (C++20 <=> also gives the value-on-the-left forms).

#include <algorithm>
#include <compare>
#include <functional>
#include <utility>
#include <vector>

#include "kit/Common/BindKey.h"

namespace Lumo {

// The equal-value check flag on its own, for the (checkValue) constructor.
struct CheckValue {
  bool enabled = true;
};

template <class T>
requires std::equality_comparable<T> && std::three_way_comparable<T>
class BindableValue {
public:
  using Callback = std::function<void(T)>;

  // Value T{}, check on.
  BindableValue() = default;
  // Value T{}, check as given.
  explicit BindableValue(CheckValue check) : checkValue(check.enabled) {}
  // Value as given, check as given (on by default). No callback is called.
  explicit BindableValue(T defaultValue, bool check = true)
      : value(std::move(defaultValue)), checkValue(check) {}
  virtual ~BindableValue() = default;

  BindableValue(const BindableValue&) = delete;
  BindableValue& operator=(const BindableValue&) = delete;
  BindableValue(BindableValue&&) = default;
  BindableValue& operator=(BindableValue&&) = default;

  // The current value.
  const T& Value() const { return value; }

  // Stores v and calls the callbacks in registration order; with the check on, a value equal to
  // the current one does nothing. Callbacks may bind and unbind: the call uses the list as it
  // was when the set began.
  virtual void SetValue(T v) {
    if (checkValue && v == value) return;
    value = v;
    const auto snapshot = callbacks;
    for (const auto& entry : snapshot) entry.second(v);
  }

  // Appends the callback under a fresh key and returns the key; with calledDirectly, calls it
  // (only it) at once with the current value.
  BindKey RegistBindAction(Callback onValueChanged, bool calledDirectly = false) {
    return RegistBindAction(BindKey::Fresh(), std::move(onValueChanged), calledDirectly);
  }

  // The same under a key of the caller's choosing; returns that key.
  BindKey RegistBindAction(BindKey key, Callback onValueChanged, bool calledDirectly = false) {
    if (!onValueChanged) return key;
    callbacks.emplace_back(key, std::move(onValueChanged));
    if (calledDirectly) {
      const Callback first = callbacks.back().second;
      first(value);
    }
    return key;
  }

  // Removes the most recent registration with that key; nothing when there is none. Returns
  // whether one was removed.
  virtual bool RemoveBindAction(BindKey key) {
    auto found = std::find_if(callbacks.rbegin(), callbacks.rend(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found == callbacks.rend()) return false;
    callbacks.erase(std::next(found).base());
    return true;
  }

  friend bool operator==(const BindableValue& h, const T& v) { return h.value == v; }
  friend auto operator<=>(const BindableValue& h, const T& v) { return h.value <=> v; }
  friend bool operator==(const BindableValue& a, const BindableValue& b) {
    return a.value == b.value;
  }
  friend auto operator<=>(const BindableValue& a, const BindableValue& b) {
    return a.value <=> b.value;
  }

protected:
  T value{};
  bool checkValue = true;

private:
  std::vector<std::pair<BindKey, Callback>> callbacks;
};

}  // namespace Lumo
