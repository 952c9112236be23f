#include "engine/files/ResourceFolders.h"

#include "engine/log/Log.h"

#include <system_error>

namespace Engine {
namespace {

// tests/ and bench/ programs sit one level below the build root; a little slack for nesting.
constexpr int LevelsUp = 3;

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::filesystem::path FindNextToExecutable(std::string_view name) {
  std::filesystem::path start = ResourceFolders::ExecutableFolder();
  std::filesystem::path found = start.empty() ? start : ResourceFolders::Find(start, name);
  if (found.empty())
    Log::Error("no " + std::string(name) + " folder next to the executable in " + start.string());
  return found;
}

}  // namespace

std::filesystem::path ResourceFolders::ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path();
}

std::filesystem::path ResourceFolders::Resources() { return FindNextToExecutable(ResourcesName); }

std::filesystem::path ResourceFolders::StreamingAssets() {
  return FindNextToExecutable(StreamingAssetsName);
}

std::filesystem::path ResourceFolders::Find(const std::filesystem::path& start,
                                            std::string_view name) {
  std::filesystem::path folder = start;
  for (int level = 0; level <= LevelsUp; ++level) {
    if (IsFolder(folder / name)) return folder / name;
    if (IsFolder(folder / "app" / name)) return folder / "app" / name;
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return {};
}

}  // namespace Engine
