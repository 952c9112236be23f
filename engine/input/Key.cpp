/*
 * Maps keys to their control-path names and back through one table, where a name's position is the
 * numeric value of its Key.
 */
#include "engine/input/Key.h"

#include <array>

#include "engine/input/detail/NameMatch.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end",
    "pageUp", "pageDown",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "backquote", "minus", "equals", "leftBracket", "rightBracket", "backslash", "semicolon",
    "quote", "comma", "period", "slash", "capsLock",
    "shift", "ctrl", "alt",
};
// A missing name would leave the last entry empty and fail here. Two swapped names would still
// pass, so the order needs care.
static_assert(kNames.back() == "alt", "key names must follow the order of Key");

}  // namespace

std::string_view GetKeyName(Key key) {
  const auto index = static_cast<std::size_t>(key);
  // Key::Count and values beyond it get an empty name instead of reading past the table.
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<Key> FindKey(std::string_view name) {
  // A linear search, so its cost grows with the table.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (NameMatch::EqualsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace Engine
