#include "kit/Excel/BuiltinResources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Lumo {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FindBeside(const char* name, const char* buildTreeFolder) {
  std::error_code error;
  const auto beside = ExecutableFolder() / name;
  if (std::filesystem::is_directory(beside, error)) return beside;
  const std::filesystem::path built(buildTreeFolder);
  if (!built.empty() && std::filesystem::is_directory(built, error)) return built;
  return {};
}

}  // namespace

std::filesystem::path BuiltinResources::FindFolder() {
#ifdef QUB_RESOURCES_DIR
  return FindBeside("Resources", QUB_RESOURCES_DIR);
#else
  return FindBeside("Resources", "");
#endif
}

std::filesystem::path BuiltinResources::FindStreamingAssetsFolder() {
#ifdef QUB_STREAMING_ASSETS_DIR
  return FindBeside("StreamingAssets", QUB_STREAMING_ASSETS_DIR);
#else
  return FindBeside("StreamingAssets", "");
#endif
}

std::optional<std::string> BuiltinResources::LoadText(const std::filesystem::path& folder,
                                                      std::string_view name) {
  std::string relative(name);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  for (const char* extension : {".json", ".txt"}) {
    std::ifstream file(folder / (relative + extension), std::ios::binary);
    if (!file) continue;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

}  // namespace Lumo
