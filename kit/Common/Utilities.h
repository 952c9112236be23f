#pragma once
// The kit's general helpers: coloured log lines, component lookup, colour helpers, iteration
// and random choices over sequences.
//
// "Any object" is anything with text (see ToText.h). A sequence is any range, or
// a pointer to one where "absent" (nullptr) is allowed. An absent callback is an empty
// std::function or a null function pointer. Random choices draw from KitRandom.

#include <cstddef>
#include <functional>
#include <limits>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "kit/Common/EnumTable.h"
#include "kit/Common/KitRandom.h"
#include "kit/Common/ToText.h"

namespace Lumo {

namespace detail {

// The range behind a sequence argument: the range itself, or what a pointer points to (null
// when absent).
template <class R>
const auto* SequenceOf(const R& values) {
  if constexpr (std::is_pointer_v<R>) {
    return values;
  } else {
    return &values;
  }
}

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class F>
bool IsAbsent(const F& callback) {
  if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
    return !callback;
  } else {
    return false;
  }
}

template <class R>
using SequenceValue =
    std::ranges::range_value_t<std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<R>>>>;

}  // namespace detail

class Utilities {
public:
  // ---- Log lines of any object's text, with no module tag (a module logs through its own
  // GameLog tag). Any thread.

  // Writes "<color=#FFFFFF><b>{text}</b></color>" at information level.
  template <Textual T>
  static void Log(const T& obj) {
    LogText(ToText(obj));
  }
  // Writes "<color=#FFFF00><b>{text}</b></color>" at warning level.
  template <Textual T>
  static void Warn(const T& obj) {
    WarnText(ToText(obj));
  }
  // Writes "<color=#FF0000><b>{text}</b></color>" at error level.
  template <Textual T>
  static void Error(const T& obj) {
    ErrorText(ToText(obj));
  }

  // ---- Components. Main thread.

  // The object's first component T, added first when it has none; null for a null object.
  // The object owns the component.
  template <class T>
  static T* GetOrAddComponent(Engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }
  // The same on the component's own object.
  template <class T>
  static T* GetOrAddComponent(const Engine::Component* component) {
    return component == nullptr ? nullptr : GetOrAddComponent<T>(component->gameObject());
  }

  // Component T of parent's descendant at the child path ("Panel/Icon"); null when the parent,
  // the descendant or the component is missing. The descendant's object owns the component.
  template <class T>
  static T* GetComponent(const Engine::Transform* parent, std::string_view path) {
    if (parent == nullptr) return nullptr;
    const Engine::Transform* child = parent->Find(path);
    return child == nullptr ? nullptr : child->gameObject()->GetComponent<T>();
  }
  template <class T>
  static T* GetComponent(const Engine::GameObject* parent, std::string_view path) {
    return parent == nullptr ? nullptr : GetComponent<T>(parent->transform(), path);
  }

  // ---- Colours. Pure; any thread.

  // The colour with its alpha replaced by fade.
  static Engine::Color Fade(Engine::Color color, float fade);
  // (R/255, G/255, B/255, alpha clamped to [0, 1]).
  static Engine::Color ToFloatColor(Engine::Color32 color, float alpha);
  // "<color=" + colorName + ">" + str + "</color>".
  static std::string Colorful(std::string_view str, std::string_view colorName);
  // "<color=#RRGGBB>" + str + "</color>" (upper-case hex, alpha dropped).
  static std::string Colorful(std::string_view str, Engine::Color color);
  static std::string Colorful(std::string_view str, Engine::Color32 color);
  // A random light colour: one channel 1, one 150/255 and one random in between. Any thread.
  static Engine::Color GetBeautifulColor();

  // ---- Iteration. Calls happen on the caller's thread, in order.

  // callback(v) or callback(i, v) for every element, first to last. Nothing happens when the
  // sequence or the callback is absent.
  template <class R, class F>
  static void Foreach(const R& values, F&& callback) {
    const auto* range = detail::SequenceOf(values);
    if (range == nullptr || detail::IsAbsent(callback)) return;
    int index = 0;
    for (const auto& value : *range) Call(callback, index++, value);
  }

  // The same from the last element to the first (indices count down).
  template <class R, class F>
  static void ForeachReverse(const R& values, F&& callback) {
    const auto* range = detail::SequenceOf(values);
    if (range == nullptr || detail::IsAbsent(callback)) return;
    int index = static_cast<int>(std::ranges::size(*range));
    for (auto it = std::ranges::rbegin(*range); it != std::ranges::rend(*range); ++it)
      Call(callback, --index, *it);
  }

  // ---- Random choices (KitRandom).

  // A uniformly chosen element; the value type's default for an empty or absent sequence.
  template <class R>
  requires std::ranges::random_access_range<std::remove_pointer_t<R>>
  static detail::SequenceValue<R> GetRandomValue(const R& values) {
    const auto* range = detail::SequenceOf(values);
    if (range == nullptr || std::ranges::empty(*range)) return {};
    const int count = static_cast<int>(std::ranges::size(*range));
    return std::ranges::begin(*range)[KitRandom::Range(0, count)];
  }

  // A uniformly chosen value of the enumeration E (its registered EnumTable) that is not one
  // of excepts (each except removes one occurrence). E{} and an error line when none is left.
  template <class E, class... Excepts>
  requires std::is_enum_v<E> &&(std::same_as<Excepts, E>&&...) static E
      GetRandomValue(Excepts... excepts) {
    std::vector<E> values = EnumTable<E>::Values();
    for (E except : {excepts...}) {
      for (auto it = values.begin(); it != values.end(); ++it) {
        if (*it == except) {
          values.erase(it);
          break;
        }
      }
    }
    if (values.empty()) {
      ErrorText("[Utilities]: GetRandomValue has no value of the enumeration left to choose");
      return E{};
    }
    return values[KitRandom::Range(0, static_cast<int>(values.size()))];
  }

  // A weighted choice: weight(element) -> float; elements of weight not above the smallest
  // positive float never win. The value type's default when nothing can win.
  template <class R, class W>
  requires std::ranges::input_range<std::remove_pointer_t<R>>
  static detail::SequenceValue<R> GetRandomValue(const R& values, W&& weight) {
    const auto* range = detail::SequenceOf(values);
    if (range == nullptr) return {};
    const int chosen = WeightedIndex(*range, weight);
    if (chosen < 0) return {};
    return *std::ranges::next(std::ranges::begin(*range), chosen);
  }

  // The index of the first element equal to the weighted choice; -1 when nothing can win
  // (rather than the index of some weightless element that equals the default value).
  template <class R, class W>
  requires std::ranges::input_range<std::remove_pointer_t<R>>
  static int GetRandomValueIndex(const R& values, W&& weight) {
    const auto* range = detail::SequenceOf(values);
    if (range == nullptr) return -1;
    const int chosen = WeightedIndex(*range, weight);
    if (chosen < 0) return -1;
    const auto& value = *std::ranges::next(std::ranges::begin(*range), chosen);
    int index = 0;
    for (const auto& element : *range) {
      if (element == value) return index;
      ++index;
    }
    return chosen;
  }

private:
  static void LogText(std::string_view text);
  static void WarnText(std::string_view text);
  static void ErrorText(std::string_view text);

  template <class F, class V>
  static void Call(F& callback, int index, const V& value) {
    if constexpr (std::is_invocable_v<F&, int, const V&>) {
      std::invoke(callback, index, value);
    } else {
      std::invoke(callback, value);
    }
  }

  // The index the weighted draw lands on, or -1 when no element has a positive weight.
  template <class R, class W>
  static int WeightedIndex(const R& range, W& weight) {
    std::vector<std::pair<int, float>> totals;  // index, running total
    float total = 0;
    int index = 0;
    for (const auto& element : range) {
      const float w = static_cast<float>(std::invoke(weight, element));
      if (w > std::numeric_limits<float>::denorm_min()) {
        total += w;
        totals.emplace_back(index, total);
      }
      ++index;
    }
    if (totals.empty()) return -1;
    const float r = KitRandom::Range(0.0f, total);
    for (const auto& [i, running] : totals)
      if (running > r) return i;
    return totals.back().first;
  }
};

}  // namespace Lumo
