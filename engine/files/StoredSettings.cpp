#include "engine/files/StoredSettings.h"

#include "engine/files/DurableFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace Engine {
namespace {

// Sets a broken file aside so that the next Save does not destroy what is left of it.
void KeepBadFile(const std::filesystem::path& file, std::string_view why) {
  std::filesystem::path bad = file;
  bad += ".bad";
  std::error_code error;
  std::filesystem::rename(file, bad, error);
  Log::Warn("stored settings " + file.string() + " unreadable (" + std::string(why) + "), " +
            (error ? "cannot keep it as " + bad.string() + ": " + error.message()
                   : "kept as " + bad.string()) +
            "; using defaults");
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path path) : file(std::move(path)) {}

void StoredSettings::Load() {
  values.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
      Log::Warn("cannot read stored settings " + file.string() + "; using defaults");
    }
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    in.close();
    KeepBadFile(file, document.is_discarded() ? "not JSON" : "not a JSON object");
    return;
  }
  for (const auto& [key, value] : document.items()) {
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
    std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);
  }
  std::string text =
      document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  std::string error;
  if (!DurableFile::Replace(file, text, &error)) {
    Log::Error("cannot save stored settings: " + error);
    return false;
  }
  return true;
}

void StoredSettings::SetInt(std::string_view key, int value) {
  values.insert_or_assign(std::string(key), value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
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

void StoredSettings::Delete(std::string_view key) {
  auto found = values.find(key);
  if (found != values.end()) values.erase(found);
}

void StoredSettings::DeleteAll() { values.clear(); }

}  // namespace Engine
