/*
 * Finds the game's shipped folders inside one runtime folder: the one set by SetRuntimeFolder,
 * else the executable's. Resources and StreamingAssets share a lookup that logs when nothing is
 * found and returns an empty path.
 */
#include "engine/files/ResourceFolders.h"

#include "engine/log/Log.h"

#include <system_error>

namespace Engine {
namespace {

// A function-local static exists from its first use, so a static initialiser in another source
// file can set it without depending on initialisation order.
std::filesystem::path& NamedRuntimeFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FindInRuntimeFolder(std::string_view name) {
  std::filesystem::path runtime = ResourceFolders::RuntimeFolder();
  // An empty runtime folder is not searched: joined with the name it would give a relative path
  // and look in the current directory.
  std::filesystem::path found = runtime.empty() ? runtime : ResourceFolders::Find(runtime, name);
  if (found.empty())
    Log::Error("no " + std::string(name) + " folder in " + runtime.string() +
               " (the game's data sits beside the qub executable)");
  return found;
}

}  // namespace

std::filesystem::path ResourceFolders::ExecutableFolder() {
  std::error_code error;
  // On Linux this link points to the running program's file.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path();
}

void ResourceFolders::SetRuntimeFolder(std::filesystem::path folder) {
  NamedRuntimeFolder() = std::move(folder);
}

std::filesystem::path ResourceFolders::RuntimeFolder() {
  const std::filesystem::path& named = NamedRuntimeFolder();
  return named.empty() ? ExecutableFolder() : named;
}

std::filesystem::path ResourceFolders::Resources() { return FindInRuntimeFolder(ResourcesName); }

std::filesystem::path ResourceFolders::StreamingAssets() {
  return FindInRuntimeFolder(StreamingAssetsName);
}

std::filesystem::path ResourceFolders::Find(const std::filesystem::path& runtimeFolder,
                                            std::string_view name) {
  std::error_code error;
  std::filesystem::path folder = runtimeFolder / name;
  // With an error code given, a missing or unreadable path counts as no folder instead of
  // throwing.
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path{};
}

}  // namespace Engine
