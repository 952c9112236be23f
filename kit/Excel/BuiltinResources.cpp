/*
 * Reads a whole resource file into a string, trying the .json name before the .txt one.
 */
#include "kit/Excel/BuiltinResources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Lumo {

std::optional<std::string> BuiltinResources::LoadText(const std::filesystem::path& folder,
                                                      std::string_view name) {
  std::string relative(name);
  // Forward slashes separate folders on every platform, backslashes only on Windows.
  std::replace(relative.begin(), relative.end(), '\\', '/');
  for (const char* extension : {".json", ".txt"}) {
    std::ifstream file(folder / (relative + extension), std::ios::binary);
    if (!file) continue;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A failed read ends the search; .txt is tried only when .json cannot be opened.
    if (file.bad()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

}  // namespace Lumo
