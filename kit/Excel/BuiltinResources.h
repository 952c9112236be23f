#pragma once
// Text among the application's built-in resources (Engine::ResourceFolders::Resources()),
// addressed by name without extension (folders separated by "/" or "\"): the file
// "<name>.json" or "<name>.txt".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumo {

class BuiltinResources {
public:
  // The text of the resource called name in folder; nothing when there is no such file or it
  // cannot be read. Any thread.
  static std::optional<std::string> LoadText(const std::filesystem::path& folder,
                                             std::string_view name);
};

}  // namespace Lumo
