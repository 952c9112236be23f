#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path result = std::filesystem::absolute(path, error);
  return error ? path : result.lexically_normal();
}

bool CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("cannot create folder " + folder.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path DataFolder::Choose(std::string_view commandLineDir) {
  if (!commandLineDir.empty()) return Absolute(std::filesystem::path(commandLineDir));
  if (const char* dir = std::getenv("QUB_DATA_DIR"); dir && *dir) return Absolute(dir);
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return Absolute(std::filesystem::path(xdg) / "qub");
  }
  return Absolute(HomeFolder() / ".local" / "share" / "qub");
}

DataFolder::DataFolder(std::filesystem::path root) : root(std::move(root)) {}

bool DataFolder::Ensure() const { return CreateFolder(root); }

std::filesystem::path DataFolder::Worlds() const {
  std::filesystem::path worlds = root / WorldsName;
  CreateFolder(worlds);
  return worlds;
}

}  // namespace Engine
