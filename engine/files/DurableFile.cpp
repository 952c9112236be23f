/*
 * Replaces files so that a crash leaves whole content, and flushes files and folders to disk.
 * Replace writes and syncs a temporary, renames it over the target, then syncs the folder that
 * holds the name. Failures come back as false with the system's reason in the optional error text.
 */
#include "engine/files/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path,
          int code) {
  if (error) {
    *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
  }
  return false;
}

bool SyncPath(const std::filesystem::path& path, int flags, std::string* error) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open", path, errno);
  bool ok = ::fsync(fd) == 0;
  // Saved at once, because close may overwrite errno.
  int code = errno;
  ::close(fd);
  return ok || Fail(error, "cannot sync", path, code);
}

// A write may take only part of the content, so it loops over the rest and retries when a signal
// interrupts. On failure errno is left for the caller.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool DurableFile::Replace(const std::filesystem::path& path, std::string_view content,
                          std::string* error) {
  std::filesystem::path temp = path;
  temp += TempSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create", temp, errno);
  int code = 0;
  // The data must reach the disk before the rename, or a crash could leave the new name on missing
  // content.
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    ::unlink(temp.c_str());
    return Fail(error, "cannot write", temp, code);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    code = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot rename into", path, code);
  }
  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path; its folder is the current one.
  return SyncFolder(folder.empty() ? "." : folder, error);
}

bool DurableFile::SyncFile(const std::filesystem::path& path, std::string* error) {
  return SyncPath(path, O_RDONLY, error);
}

bool DurableFile::SyncFolder(const std::filesystem::path& folder, std::string* error) {
  return SyncPath(folder, O_RDONLY | O_DIRECTORY, error);
}

}  // namespace Engine
