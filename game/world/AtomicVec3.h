#pragma once
// A Vec3 that one thread writes and others read without a lock. Each axis is a relaxed atomic,
// so a reader may see a mix of two consecutive writes, which is fine for a tracked position.

#include <atomic>

#include "engine/core/Math.h"

namespace Qub {

class AtomicVec3 {
public:
  AtomicVec3() = default;
  explicit AtomicVec3(Engine::Vec3 value) { store(value); }

  // Stores value. Any thread.
  void store(Engine::Vec3 value) {
    x.store(value.x, std::memory_order_relaxed);
    y.store(value.y, std::memory_order_relaxed);
    z.store(value.z, std::memory_order_relaxed);
  }
  // The last stored value (axes may come from consecutive stores). Any thread.
  Engine::Vec3 load() const {
    return {x.load(std::memory_order_relaxed), y.load(std::memory_order_relaxed),
            z.load(std::memory_order_relaxed)};
  }

private:
  std::atomic<float> x{0}, y{0}, z{0};
};

}  // namespace Qub
