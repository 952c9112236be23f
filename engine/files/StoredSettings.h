#pragma once
// The engine's stored settings: ints, floats and strings by key, kept in "prefs.json" in the
// data folder. Read once at start; Save() replaces the file crash-safely (temporary file,
// fsync, rename, fsync of the folder). A file that does not parse is kept as
// "prefs.json.bad" for a look later, a warning is logged and the defaults are used.
//
// Each key holds one kind of value; a Get of another kind answers its default, so an int is
// never read back as a float by accident. Main thread.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class StoredSettings {
public:
  static constexpr std::string_view FileName = "prefs.json";

  // Settings kept in `file` (usually the data folder joined with FileName); nothing is read yet.
  explicit StoredSettings(std::filesystem::path file);

  // Replaces the settings in memory with the file's; a missing file means no settings.
  void Load();

  // Writes every setting to the file. False, with an error logged, when it cannot be written;
  // the settings stay in memory for the next try.
  bool Save() const;

  void SetInt(std::string_view key, int value);
  // Stores a float; NaN and infinities have no JSON form, so they are refused with a warning.
  void SetFloat(std::string_view key, float value);
  // Stores a string; bytes that are not UTF-8 are written as U+FFFD.
  void SetString(std::string_view key, std::string_view value);

  // The stored value of that kind, or `fallback` when the key is missing or holds another kind.
  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;

  // Whether any value is stored under the key.
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& File() const { return file; }

private:
  using Value = std::variant<int, float, std::string>;

  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;
};

}  // namespace Engine
