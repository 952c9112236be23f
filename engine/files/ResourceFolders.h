#pragma once
// The read-only folders shipped with the game: the built-in resources ("Resources": configs
// and tables) and the streaming assets ("StreamingAssets": the asset bundles). Both sit in the
// runtime folder: the executable's own folder, or the one a program names with
// SetRuntimeFolder (the tests and benchmarks of the build tree name the build's app folder).
// No other folder is searched, so an installed game never picks up a stranger's files.

#include <filesystem>
#include <string_view>

namespace Engine {

class ResourceFolders {
public:
  static constexpr std::string_view ResourcesName = "Resources";
  static constexpr std::string_view StreamingAssetsName = "StreamingAssets";

  // The folder of the running executable; empty when the system does not say. Any thread.
  static std::filesystem::path ExecutableFolder();
  // Names the folder that holds the two, instead of the executable's. Call before any thread
  // that reads them starts (a static initialiser of the program is fine).
  static void SetRuntimeFolder(std::filesystem::path folder);
  // The named or the executable's folder. Any thread once set.
  static std::filesystem::path RuntimeFolder();
  // The built-in resources folder, or empty (logged as an error) when none is there. Any thread.
  static std::filesystem::path Resources();
  // The streaming-assets folder, or empty (logged as an error) when none is there. Any thread.
  static std::filesystem::path StreamingAssets();
  // The folder called `name` inside `runtimeFolder`; empty when there is none. Any thread.
  static std::filesystem::path Find(const std::filesystem::path& runtimeFolder,
                                    std::string_view name);
};

}  // namespace Engine
