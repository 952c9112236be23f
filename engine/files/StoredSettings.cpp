/*
 * Keeps typed settings in a map in memory and moves them to and from a JSON object in one file.
 * Load empties the map, parses the file and fills the map from the values it can hold as int,
 * float or string; setters, getters and deletes then work on memory alone until Save writes the
 * whole map back. Numbers beyond double's range are cut out before the file is given up as broken,
 * and a broken file is renamed so that a later Save cannot overwrite it. Since Load discards what
 * is in memory, unsaved changes must be saved before it is called again.
 */
#include "engine/files/StoredSettings.h"

#include "engine/files/DurableFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// Where a number too large for a double starts in JSON text (outside strings), or npos.
std::string::size_type OverflowingNumber(const std::string& text) {
  // Digits inside strings are text, so the scan tracks quotes and tests numbers outside them.
  bool inString = false;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const std::string::size_type end = text.find_first_not_of("+-0123456789.eE", i);
      const std::string number = text.substr(i, end - i);
      // strtod answers infinity on overflow, while a number too small for a double becomes 0 or a
      // tiny finite value and passes.
      if (!std::isfinite(std::strtod(number.c_str(), nullptr))) return i;
      // Stops on the number's last character, because the loop's ++i then steps past it.
      i = (end == std::string::npos ? text.size() : end) - 1;
    }
  }
  return std::string::npos;
}

// Broken files kept: "<file>.bad" is the newest, then ".bad.2" up to ".bad.<KeptBadFiles>".
constexpr int KeptBadFiles = 4;

std::filesystem::path BadName(const std::filesystem::path& file, int n) {
  std::filesystem::path bad = file;
  bad += n == 1 ? ".bad" : ".bad." + std::to_string(n);
  return bad;
}

// Sets a broken file aside so that the next Save does not destroy what is left of it; older
// broken files move one number up, and only the oldest beyond KeptBadFiles goes.
void KeepBadFile(const std::filesystem::path& file, std::string_view why) {
  std::error_code error;
  std::filesystem::remove(BadName(file, KeptBadFiles), error);
  // Runs from the highest number down (.bad.3 to .bad.4, .bad.2 to .bad.3, .bad to .bad.2), so no
  // rename lands on a file that has yet to move.
  for (int n = KeptBadFiles - 1; n >= 1; --n) {
    if (std::filesystem::exists(BadName(file, n), error)) std::filesystem::rename(BadName(file, n), BadName(file, n + 1), error);
  }
  const std::filesystem::path bad = BadName(file, 1);
  // This rename sets `error` afresh, so the message below reports its result and not a failure of
  // the shifts above.
  std::filesystem::rename(file, bad, error);
  Log::Warn("stored settings " + file.string() + " unreadable (" + std::string(why) + "), " +
            (error ? "cannot keep it as " + bad.string() + ": " + error.message()
                   : "kept as " + bad.string()) +
            "; using defaults");
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path path) : file(std::move(path)) {}

void StoredSettings::Load() {
  // Cleared before any early return, so a failed Load leaves every Get with its fallback.
  values.clear();
  std::error_code typeError;
  const auto status = std::filesystem::status(file, typeError);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A FIFO or a device would block the start or never end; only a plain file is read.
    Log::Warn("stored settings " + file.string() + " is not a regular file; using defaults");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  // A missing file is normal on a first start and stays silent; one that exists but does not open
  // is worth a warning.
  if (!in) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      Log::Warn("cannot read stored settings " + file.string() + "; using defaults");
    }
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // A number beyond double's range (1e400) is a parse error for the whole document: keep the
  // rest and drop that value only.
  std::string source = text.str();
  // With exceptions off, a parse failure comes back as a discarded value.
  nlohmann::json document = nlohmann::json::parse(source, nullptr, false);
  // Each round turns one number into null and parses again. For {"a":1e400,"b":2} the number
  // starts at 5, the text becomes {"a":null,"b":2}, and the loop below drops "a" and keeps "b".
  // Text broken in another way has no such number and leaves at once; the limit of 64 bounds the
  // reparsing.
  for (int tries = 0; document.is_discarded() && tries < 64; ++tries) {
    const std::string::size_type at = OverflowingNumber(source);
    if (at == std::string::npos) break;
    const std::string::size_type end = source.find_first_not_of("+-0123456789.eE", at);
    Log::Warn("stored settings " + file.string() + ": the number " + source.substr(at, end - at) +
              " is out of range; that value is dropped");
    source.replace(at, end - at, "null");
    document = nlohmann::json::parse(source, nullptr, false);
  }
  if (document.is_discarded() || !document.is_object()) {
    // Closed before KeepBadFile renames it, as some systems refuse to rename an open file.
    in.close();
    KeepBadFile(file, document.is_discarded() ? "not JSON" : "not a JSON object");
    return;
  }
  for (const auto& [key, value] : document.items()) {
    // An integer outside int's range, such as 2147483648, is not turned into a float; it ends in
    // the warning branch.
    if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      values[key] = value.get<int>();
    } else if (value.is_number_float()) {
      values[key] = value.get<float>();
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      Log::Warn("stored setting \"" + key + "\" in " + file.string() +
                " is no int, float or string; dropped");
    }
  }
}

bool StoredSettings::Save() const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    // The value's kind survives the file: a float 2 is written as 2.0 and an int 2 as 2. A float
    // is widened to double, so 0.1f appears as 0.10000000149011612 and narrows back to the same
    // float.
    std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);
  }
  // The replace handler matters: the default one throws on a string that is not valid UTF-8.
  std::string text =
      document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code folderError;
  // The result is not checked here, because a bare file name has an empty parent path and that
  // must not stop the save; Replace decides success.
  std::filesystem::create_directories(file.parent_path(), folderError);
  std::string error;
  if (!DurableFile::Replace(file, text, &error)) {
    Log::Error("cannot save stored settings: " + error);
    return false;
  }
  return true;
}

// Replaces a value of any kind under the key, so the key's kind can change.
void StoredSettings::SetInt(std::string_view key, int value) {
  values.insert_or_assign(std::string(key), value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  // Returning here keeps the earlier value. A NaN would be written as null and dropped by the next
  // Load.
  if (!std::isfinite(value)) {
    Log::Warn("stored setting \"" + std::string(key) + "\" not set: the float is not finite");
    return;
  }
  values.insert_or_assign(std::string(key), value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
  values.insert_or_assign(std::string(key), std::string(value));
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  // get_if answers null for another kind: after SetFloat("x", 1.0f), GetInt("x", 7) gives 7.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

bool StoredSettings::Has(std::string_view key) const { return values.find(key) != values.end(); }

// An unknown key is ignored. The file still holds a deleted key until Save.
void StoredSettings::Delete(std::string_view key) {
  auto found = values.find(key);
  if (found != values.end()) values.erase(found);
}

void StoredSettings::DeleteAll() { values.clear(); }

}  // namespace Engine
