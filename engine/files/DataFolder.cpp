/*
 * Creates the data folder and its worlds subfolder when asked, through one helper that logs a
 * failure instead of throwing.
 */
#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <system_error>

namespace Engine {
namespace {

bool CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that already exists is no error, so repeated calls succeed.
  std::filesystem::create_directories(folder, error);
  if (error) {
    Log::Error("cannot create folder " + folder.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path folder) : root(std::move(folder)) {}

bool DataFolder::Ensure() const { return CreateFolder(root); }

std::filesystem::path DataFolder::Worlds() const {
  std::filesystem::path worlds = root / WorldsName;
  CreateFolder(worlds);
  return worlds;
}

}  // namespace Engine
