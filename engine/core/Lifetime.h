#pragma once
// A shared "still alive" flag. The owner ends it (or is destroyed); watchers on any thread can
// ask whether it still lives. Scene objects and components own one, so handles, tasks and
// tweens that refer to them read as gone once they are destroyed.

#include <atomic>
#include <memory>

namespace Engine {

class LifetimeWatch {
public:
  LifetimeWatch() = default;
  // True until the watched owner ends; false for a default-made watch. Any thread.
  bool IsAlive() const { return flag && flag->load(std::memory_order_acquire); }
  // True when both watch the same owner.
  bool SameOwner(const LifetimeWatch& other) const { return flag == other.flag; }
  bool IsEmpty() const { return !flag; }

private:
  friend class Lifetime;
  explicit LifetimeWatch(std::shared_ptr<const std::atomic<bool>> f) : flag(std::move(f)) {}
  std::shared_ptr<const std::atomic<bool>> flag;
};

class Lifetime {
public:
  Lifetime() : flag(std::make_shared<std::atomic<bool>>(true)) {}
  ~Lifetime() { End(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Marks the owner as gone; every watch reads false from now on. Main thread.
  void End() { flag->store(false, std::memory_order_release); }
  bool IsAlive() const { return flag->load(std::memory_order_acquire); }
  LifetimeWatch Watch() const { return LifetimeWatch(flag); }

private:
  std::shared_ptr<std::atomic<bool>> flag;
};

}  // namespace Engine
