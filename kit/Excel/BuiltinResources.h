#pragma once
// The application's built-in resources: a folder of files shipped next to the executable,
// addressed by name without extension (folders separated by "/" or "\"). Text resources are
// the files "<name>.json" or "<name>.txt".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo {

class BuiltinResources {
public:
  // The "Resources" folder next to the running executable, or, when there is none (tests and
  // tools run from the build tree), the build tree's resources folder; empty when neither
  // exists. Any thread.
  static std::filesystem::path FindFolder();

  // The "StreamingAssets" folder found the same way; empty when there is none. Any thread.
  static std::filesystem::path FindStreamingAssetsFolder();

  // The text of the resource called name in folder; nothing when there is no such file or it
  // cannot be read. Any thread.
  static std::optional<std::string> LoadText(const std::filesystem::path& folder,
                                             std::string_view name);
};

}  // namespace Lumo
