#include "engine/files/WorldLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {
namespace {

std::string HolderText(int fd) {
  char text[32] = {};
  const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
  std::string pid = read > 0 ? std::string(text, static_cast<std::size_t>(read)) : "";
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.empty() ? "another qub process" : "another qub process (pid " + pid + ")";
}

}  // namespace

std::filesystem::path WorldLock::LockPath(const std::filesystem::path& world) {
  std::filesystem::path lock = world;
  lock += Suffix;
  return lock;
}

WorldLock::Result WorldLock::Acquire(const std::filesystem::path& world) {
  const std::filesystem::path path = LockPath(world);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int openError = errno;
    // A read-only folder may still hold the lock file of a process that plays the world.
    if (IsInUse(world)) return {Status::InUse, nullptr, "the world is in use by another qub process"};
    return {Status::Unlockable, nullptr,
            "cannot make the lock file " + path.string() + ": " + std::strerror(openError)};
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int lockError = errno;
    std::string reason = lockError == EWOULDBLOCK
                             ? "the world is in use by " + HolderText(fd)
                             : "cannot lock " + path.string() + ": " + std::strerror(lockError);
    ::close(fd);
    return {lockError == EWOULDBLOCK ? Status::InUse : Status::Unlockable, nullptr, std::move(reason)};
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The pid only makes the refusal's message better; the hold stands without it.
  }
  return {Status::Held, std::unique_ptr<WorldLock>(new WorldLock(fd)), ""};
}

bool WorldLock::IsInUse(const std::filesystem::path& world) {
  const int fd = ::open(LockPath(world).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A shared lock is refused only while someone holds the exclusive one.
  const bool inUse = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return inUse;
}

WorldLock::~WorldLock() { ::close(fd); }

}  // namespace Engine
