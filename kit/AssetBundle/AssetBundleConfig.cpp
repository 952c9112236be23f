/*
 * Turns a JSON file into a bundle configuration; a file that cannot be opened gives nullopt
 * silently, a malformed one is logged first.
 */
#include "kit/AssetBundle/AssetBundleConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "kit/Common/Utilities.h"

namespace Lumo {

std::optional<AssetBundleConfig> AssetBundleConfig::Load(const std::filesystem::path& resources,
                                                         const std::string& name) {
  std::filesystem::path file = resources / (name + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    nlohmann::json json = nlohmann::json::parse(in);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    AssetBundleConfig config;
    // An absent key takes its default, but a key of the wrong type throws like a syntax error, so
    // one bad entry rejects the whole file.
    config.simulation = json.value("simulation", false);
    config.useWebRequestTest = json.value("useWebRequestTest", false);
    config.paths = json.value("paths", std::vector<std::string>{});
    return config;
  } catch (const std::exception& error) {
    Utilities::Error(file.string() + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace Lumo
