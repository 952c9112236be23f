#pragma once
// The read-only folders shipped with the game: the built-in resources ("Resources": configs
// and tables) and the streaming assets ("StreamingAssets": the asset bundles). Both sit next to
// the executable; a program of the build tree (tests, benchmarks) finds the ones the build put
// under <build>/app instead.

#include <filesystem>
#include <string_view>

namespace Engine {

class ResourceFolders {
public:
  static constexpr std::string_view ResourcesName = "Resources";
  static constexpr std::string_view StreamingAssetsName = "StreamingAssets";

  // The folder of the running executable; empty when the system does not say. Any thread.
  static std::filesystem::path ExecutableFolder();
  // The built-in resources folder, or empty (logged as an error) when none is found. Any thread.
  static std::filesystem::path Resources();
  // The streaming-assets folder, or empty (logged as an error) when none is found. Any thread.
  static std::filesystem::path StreamingAssets();
  // The folder called `name` next to `start` or next to the app folder of a build tree above
  // it (at most three levels up); empty when there is none. Any thread.
  static std::filesystem::path Find(const std::filesystem::path& start, std::string_view name);
};

}  // namespace Engine
