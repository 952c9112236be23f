/*
 * Parses the ads setting on demand and hands out a reference to the one kept value, which Use
 * overwrites.
 */
#include "game/ads/AdsInfoBase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files/ResourceFolders.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/BuiltinResources.h"

namespace Qub {

std::optional<AdsInfoSetting> AdsInfoBase::loaded;

const AdsInfoSetting& AdsInfoBase::Setting() {
  if (loaded) return *loaded;
  // Filled with defaults before the load, so after a missing or unparsable asset later calls
  // return these defaults without trying again or logging twice.
  loaded.emplace();
  const auto text = Lumo::BuiltinResources::LoadText(Engine::ResourceFolders::Resources(), "AdsSetting");
  if (!text) {
    Lumo::Utilities::Error("Error Ads Setting: no built-in resource \"AdsSetting\"");
    return *loaded;
  }
  try {
    *loaded = AdsInfoSetting::FromJson(nlohmann::json::parse(*text), "AdsSetting");
  } catch (const nlohmann::json::exception& e) {
    Lumo::Utilities::Error(fmt::format("Error Ads Setting {}", e.what()));
  }
  return *loaded;
}

void AdsInfoBase::Use(std::optional<AdsInfoSetting> setting) { loaded = std::move(setting); }

}  // namespace Qub
