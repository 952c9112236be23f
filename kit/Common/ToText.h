#pragma once
// The text of "any object", as the log helpers and ConvertTo need it: strings as they are, a
// type's own ToString() when it has one, enumerations by their registered name, and anything
// else fmt can format.

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/Common/EnumTable.h"

namespace Lumo {

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept Textual = std::convertible_to<const T&, std::string_view> || HasToString<T> ||
    std::is_enum_v<T> || fmt::is_formattable<T>::value;

// The object's text. Pure; any thread (enumeration names must be registered before threads
// start).
template <Textual T>
std::string ToText(const T& value) {
  if constexpr (std::convertible_to<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (HasToString<T>) {
    return std::string(value.ToString());
  } else if constexpr (std::is_enum_v<T>) {
    if (const auto name = EnumTable<T>::Name(value)) return std::string(*name);
    return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
  } else {
    return fmt::format("{}", value);
  }
}

}  // namespace Lumo
