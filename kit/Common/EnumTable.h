#pragma once
// The names of an enumeration's values, in declaration order. C++ cannot list an enumeration's
// values by itself, so the game registers each enumeration it converts from text or draws at
// random once at start-up:
//   Lumo::EnumTable<WorldMode>::Register({{"Survival", WorldMode::Survival}, ...});
// Registration happens on the main thread before other threads start; reads are then safe from
// any thread.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Lumo {

template <class E>
requires std::is_enum_v<E>
class EnumTable {
public:
  using Entry = std::pair<std::string, E>;

  // Replaces the table of E with these entries (declaration order). Main thread, at start-up.
  static void Register(std::vector<Entry> entries) { Storage() = std::move(entries); }

  // True once a table was registered for E.
  static bool IsRegistered() { return !Storage().empty(); }

  // Every registered value in declaration order; empty when E has no table.
  static std::vector<E> Values() {
    std::vector<E> values;
    values.reserve(Storage().size());
    for (const auto& entry : Storage()) values.push_back(entry.second);
    return values;
  }

  // The value of that exact (case-sensitive) name, or nothing.
  static std::optional<E> Parse(std::string_view name) {
    for (const auto& entry : Storage())
      if (entry.first == name) return entry.second;
    return std::nullopt;
  }

  // The first name registered for the value, or nothing. The view lives as long as the table.
  static std::optional<std::string_view> Name(E value) {
    for (const auto& entry : Storage())
      if (entry.second == value) return std::string_view(entry.first);
    return std::nullopt;
  }

private:
  static std::vector<Entry>& Storage() {
    static std::vector<Entry> entries;
    return entries;
  }
};

}  // namespace Lumo
