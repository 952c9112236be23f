#pragma once
// The hold of one process on one world. A world is played by one process at a time: a second
// one is refused before it reads the file, so the first one's saves are never overwritten.
//
// The hold is an exclusive flock on "<world>.lock" beside the world file, so the kernel ends it
// with the process, also when the process is killed; a lock file left behind means nothing by
// itself. The file holds the holder's process id, for the refusal's message.
//
// Any thread; a WorldLock belongs to its maker, and the hold lasts until it is destroyed.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class WorldLock {
public:
  // Suffix of the lock file beside a world; world listings skip names ending in it.
  static constexpr std::string_view Suffix = ".lock";

  enum class Status {
    Held,       // this process now holds the world
    InUse,      // another process holds it
    Unlockable  // the lock file cannot be made (a read-only folder): nobody can write it anyway
  };

  struct Result {
    Status status = Status::Unlockable;
    std::unique_ptr<WorldLock> lock;  // set when Held; owned by the caller
    std::string reason;               // for InUse and Unlockable, for the caller's log line
  };

  // Takes the hold of the world file at `world` without waiting.
  static Result Acquire(const std::filesystem::path& world);

  // True when another process holds the world (for the world list). Does not take the hold.
  static bool IsInUse(const std::filesystem::path& world);

  // The lock file of the world file at `world`.
  static std::filesystem::path LockPath(const std::filesystem::path& world);

  ~WorldLock();
  WorldLock(const WorldLock&) = delete;
  WorldLock& operator=(const WorldLock&) = delete;

private:
  explicit WorldLock(int held) : fd(held) {}
  int fd;
};

}  // namespace Engine
