#pragma once
// One asset archive (a zip bundle, or a folder laid out the same way) mounted through
// PhysicsFS. Entries are addressed by their path inside the archive ("Assets/Res/..."),
// case-sensitively. Every archive gets a mount point of its own, so a caller that holds several
// decides itself which one answers first. An archive opened twice is mounted once and shared;
// it is unmounted when the last holder lets go.
// Main thread only (PhysicsFS's search path is process-wide state).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetArchive {
public:
  // Mounts the archive at `file`; nullptr, with the file and PhysicsFS's reason logged as a
  // warning, when it cannot be read. The caller shares ownership of the result.
  static std::shared_ptr<AssetArchive> Open(const std::filesystem::path& file);

  // Unmounts the archive.
  ~AssetArchive();
  AssetArchive(const AssetArchive&) = delete;
  AssetArchive& operator=(const AssetArchive&) = delete;

  // The archive file as opened.
  const std::filesystem::path& GetFile() const { return file; }
  // True when the archive holds a file (not a folder) at the address.
  bool Contains(std::string_view address) const;
  // The bytes stored at the address; nullopt, logged as an error with the archive and the
  // address, when it is missing or cannot be read.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view address) const;

private:
  AssetArchive(std::filesystem::path file, std::string key, std::string mountPoint);
  std::string PathOf(std::string_view address) const;

  std::filesystem::path file;
  std::string key;
  std::string mountPoint;
};

}  // namespace Engine
