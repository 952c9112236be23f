/*
 * Forwards typed reads and writes to one shared pointer to the engine's stored settings, which Use
 * must set first. Settings hands out that pointer and the helpers test it for null before use. The
 * writing helpers do not call the store's own Save; a caller does that through the Save without
 * arguments.
 */
#include "kit/Prefs/PlayerPrefsHelp.h"

#include <fmt/format.h>

#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto PlayerPrefsHelpLog = Lumo::GameLog("PlayerPrefsHelp");

}  // namespace

namespace Lumo {

void PlayerPrefsHelp::Use(Engine::StoredSettings* stored) { settings = stored; }

Engine::StoredSettings* PlayerPrefsHelp::Settings() {
  // With NDEBUG the assert vanishes and null is returned, which is why the callers still test the
  // pointer.
  assert(settings && "PlayerPrefsHelp used before PlayerPrefsHelp::Use bound the stored settings");
  return settings;
}

void PlayerPrefsHelp::WarnUnnamed(std::string_view key) {
  PlayerPrefsHelpLog.Warn(
      fmt::format("the value for {} has no registered name; nothing stored", key));
}

void PlayerPrefsHelp::Save(std::string_view key, int value) {
  if (auto* s = Settings()) s->SetInt(key, value);
}

void PlayerPrefsHelp::Save(std::string_view key, float value) {
  if (auto* s = Settings()) s->SetFloat(key, value);
}

void PlayerPrefsHelp::Save(std::string_view key, std::string_view value) {
  if (auto* s = Settings()) s->SetString(key, value);
}

void PlayerPrefsHelp::Save(std::string_view key, bool value) { Save(key, value ? 1 : 0); }

int PlayerPrefsHelp::GetInt(std::string_view key, int fallback) {
  auto* s = Settings();
  return s ? s->GetInt(key, fallback) : fallback;
}

std::string PlayerPrefsHelp::GetString(std::string_view key, std::string_view fallback) {
  auto* s = Settings();
  return s ? s->GetString(key, fallback) : std::string(fallback);
}

float PlayerPrefsHelp::GetFloat(std::string_view key, float fallback) {
  auto* s = Settings();
  return s ? s->GetFloat(key, fallback) : fallback;
}

bool PlayerPrefsHelp::GetBool(std::string_view key, bool fallback) {
  // Missing keys end here. The fallback passed on as 1 or 0 still counts for a key that exists but
  // holds another kind.
  if (!Exist(key)) return fallback;
  return GetInt(key, fallback ? 1 : 0) != 0;
}

bool PlayerPrefsHelp::Exist(std::string_view key) {
  auto* s = Settings();
  return s && s->Has(key);
}

bool PlayerPrefsHelp::Save() {
  auto* s = Settings();
  return s && s->Save();
}

void PlayerPrefsHelp::Delete(std::string_view key) {
  if (auto* s = Settings()) s->Delete(key);
}

void PlayerPrefsHelp::Delete() {
  if (auto* s = Settings()) s->DeleteAll();
}

}  // namespace Lumo
