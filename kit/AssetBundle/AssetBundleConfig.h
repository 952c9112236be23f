#pragma once
// The list of asset bundles to mount, read from "AssetBundleConfig.json" among the built-in
// resources.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Lumo {

struct AssetBundleConfig {
  // Authoring-time switches; nothing reads them at run time.
  bool simulation = false;
  bool useWebRequestTest = false;
  // Bundle files relative to the streaming-assets folder, in load order.
  std::vector<std::string> paths;

  // Reads "<resources>/<name>.json". Nullopt when the file is missing, and also when it is not
  // a JSON object (then logged as an error with the file and the reason). Any thread.
  static std::optional<AssetBundleConfig> Load(const std::filesystem::path& resources,
                                               const std::string& name);
};

}  // namespace Lumo
