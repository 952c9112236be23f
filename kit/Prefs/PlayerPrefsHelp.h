#pragma once
// Typed helpers over the engine's stored settings: bools kept as ints 1 or 0, enumerations
// kept as the names of their values (EnumTable). The application binds the process's stored
// settings once at start (Use); a call while none are bound is a programming error (assert)
// and answers the default. Main thread.

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/files/StoredSettings.h"
#include "kit/Common/EnumTable.h"

namespace Lumo {

class PlayerPrefsHelp {
public:
  // The stored settings every helper reads and writes (not owned; null unbinds).
  static void Use(Engine::StoredSettings* settings);

  static void Save(std::string_view key, int value);
  static void Save(std::string_view key, float value);
  static void Save(std::string_view key, std::string_view value);
  static void Save(std::string_view key, const char* value) { Save(key, std::string_view(value)); }
  static void Save(std::string_view key, bool value);

  // Stores the value's name; an absent value, or one without a registered name, stores nothing.
  template <class E>
  requires std::is_enum_v<E>
  static void Save(std::string_view key, std::optional<E> value) {
    if (!value) return;
    const auto name = EnumTable<E>::Name(*value);
    if (!name) {
      WarnUnnamed(key);
      return;
    }
    Save(key, *name);
  }
  template <class E>
  requires std::is_enum_v<E>
  static void Save(std::string_view key, E value) {
    Save(key, std::optional<E>(value));
  }

  // The stored value, or fallback when the key is missing (or holds another kind).
  static int GetInt(std::string_view key, int fallback);
  static std::string GetString(std::string_view key, std::string_view fallback);
  static float GetFloat(std::string_view key, float fallback);
  // Stored int not 0; fallback when the key is missing.
  static bool GetBool(std::string_view key, bool fallback);

  // The stored name parsed as E; fallback when the key is missing or the name is not one of E's.
  template <class E>
  requires std::is_enum_v<E>
  static E GetEnum(std::string_view key, E fallback) {
    if (!Exist(key)) return fallback;
    return EnumTable<E>::Parse(GetString(key, "")).value_or(fallback);
  }

  // Whether anything is stored under the key.
  static bool Exist(std::string_view key);
  // Writes the stored settings to disk; false (logged by the store) when that fails.
  static bool Save();
  // Removes one key.
  static void Delete(std::string_view key);
  // Removes every key.
  static void Delete();

private:
  static Engine::StoredSettings* Settings();
  static void WarnUnnamed(std::string_view key);

  static inline Engine::StoredSettings* settings = nullptr;
};

}  // namespace Lumo
