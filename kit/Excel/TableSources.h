#pragma once
// Where TableCollection looks for its files: settings of the installation, not of the tables.
// Plain record; main thread.

#include <filesystem>
#include <optional>
#include <string>

namespace Lumo {

struct TableSources {
  // Built-in resources: the ExcelDataConfig asset, and the table files when it selects them.
  std::filesystem::path resourcesFolder;
  // The streaming-assets root (a folder, or an address with a scheme) the table files sit
  // under when the config selects streaming assets.
  std::string streamingAssetsRoot;
  // Replaces the config's netURL when set (an empty text then skips the network).
  std::optional<std::string> netURL;
  // Seconds one request may take before the source counts as failing.
  double timeoutSeconds = 10.0;

  // The built-in resources folder (Engine::ResourceFolders), the asset system's
  // streaming-assets root (the shipped folder when no asset system runs), and netURL from the
  // environment variable QUB_TABLES_URL when it is set. Main thread.
  static TableSources FindDefault();
};

}  // namespace Lumo
