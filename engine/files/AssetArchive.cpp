/*
 * Mounts archives through PhysicsFS and reads their entries by address. Open looks the normalised
 * absolute path up in a table of weak pointers and returns the live archive if there is one, else
 * mounts a new one under a numbered mount point. Contains and Read put that mount point before the
 * address, so archives holding equal addresses do not mix. The last archive to go also shuts
 * PhysicsFS down, and the next Open starts it again.
 */
#include "engine/files/AssetArchive.h"

#include <physfs.h>

#include <map>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Archives alive by their absolute path; PhysicsFS would silently reuse an existing mount.
std::map<std::string, std::weak_ptr<AssetArchive>>& OpenArchives() {
  static std::map<std::string, std::weak_ptr<AssetArchive>> archives;
  return archives;
}

// Grows with each mount attempt and is not turned back, so a mount point is not reused after an
// archive closes.
int mountCounter = 0;

// Asking PhysicsFS for the last error also clears it, so call this once per failure and before
// other PhysicsFS calls.
std::string LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

bool EnsureInitialized() {
  if (PHYSFS_isInit() != 0) return true;
  if (PHYSFS_init(nullptr) != 0) return true;
  Log::Error("PhysicsFS does not start: " + LastError());
  return false;
}

}  // namespace

std::shared_ptr<AssetArchive> AssetArchive::Open(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // Normalising makes "data/../a.zip" and "a.zip" share one key. If no absolute path can be
  // formed, the path is used as given.
  std::string key = (error ? file : absolute.lexically_normal()).string();
  auto& archives = OpenArchives();
  if (auto it = archives.find(key); it != archives.end()) {
    if (auto existing = it->second.lock()) return existing;
  }
  if (!EnsureInitialized()) return nullptr;
  std::string mountPoint = "/archive" + std::to_string(++mountCounter);
  if (PHYSFS_mount(key.c_str(), mountPoint.c_str(), 1) == 0) {
    Log::Warn("asset archive " + file.string() + " cannot be mounted: " + LastError());
    return nullptr;
  }
  std::shared_ptr<AssetArchive> archive(new AssetArchive(file, key, mountPoint));
  archives[key] = archive;
  return archive;
}

AssetArchive::AssetArchive(std::filesystem::path f, std::string k, std::string m)
    : file(std::move(f)), key(std::move(k)), mountPoint(std::move(m)) {}

AssetArchive::~AssetArchive() {
  if (PHYSFS_unmount(key.c_str()) == 0)
    Log::Warn("asset archive " + file.string() + " cannot be unmounted: " + LastError());
  // By now the last shared owner is gone, so this archive's own entry has expired and can be
  // removed.
  auto& archives = OpenArchives();
  if (auto it = archives.find(key); it != archives.end() && it->second.expired())
    archives.erase(it);
  if (archives.empty() && PHYSFS_deinit() == 0)
    Log::Warn("PhysicsFS does not stop: " + LastError());
}

std::string AssetArchive::PathOf(std::string_view address) const {
  return mountPoint + "/" + std::string(address);
}

bool AssetArchive::Contains(std::string_view address) const {
  // An empty address would name the mount point itself, not an entry.
  if (address.empty()) return false;
  PHYSFS_Stat stat;
  if (PHYSFS_stat(PathOf(address).c_str(), &stat) == 0) return false;
  return stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::vector<std::uint8_t>> AssetArchive::Read(std::string_view address) const {
  auto fail = [&](const std::string& reason) {
    Log::Error("asset archive " + file.string() + ": cannot read " + std::string(address) + ": " +
               reason);
    return std::nullopt;
  };
  PHYSFS_File* handle = PHYSFS_openRead(PathOf(address).c_str());
  if (handle == nullptr) return fail(LastError());
  PHYSFS_sint64 length = PHYSFS_fileLength(handle);
  std::vector<std::uint8_t> bytes(length > 0 ? static_cast<size_t>(length) : 0);
  PHYSFS_sint64 read = bytes.empty() ? 0 : PHYSFS_readBytes(handle, bytes.data(), bytes.size());
  // The reason is taken before the close, which could replace the error. An unknown length is
  // negative: the buffer stays empty, nothing is read, and the check below reports it.
  std::string reason = read == length ? std::string() : LastError();
  PHYSFS_close(handle);
  if (length < 0) return fail("unknown length");
  if (read != length) return fail(reason);
  return bytes;
}

}  // namespace Engine
