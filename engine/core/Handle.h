#pragma once
// A weak reference to a GameObject or a component that reads as empty once its target is
// destroyed. Keep these, not raw pointers, across frames.
// Get() and operator-> are main-thread only (the target may be used only there); IsAlive()
// and operator bool may be called from any thread on a handle that thread owns (copy the
// handle across, do not share one object being reassigned).

#include <cassert>

#include "engine/core/Lifetime.h"

namespace Engine {

template <class T>
class Handle {
public:
  // An empty handle.
  Handle() = default;
  // Refers to target (null gives an empty handle).
  Handle(T* target) : pointer(target), watch(target ? target->Watch() : LifetimeWatch{}) {}

  // The target, or null once it is destroyed. Main thread.
  T* Get() const { return watch.IsAlive() ? pointer : nullptr; }
  // The target; must be alive (a dead or empty handle asserts). Main thread.
  T* operator->() const {
    T* target = Get();
    assert(target && "Handle: the target is destroyed or the handle is empty");
    return target;
  }
  // True while the target lives. Any thread.
  bool IsAlive() const { return watch.IsAlive(); }
  // Same as IsAlive. Any thread.
  explicit operator bool() const { return IsAlive(); }
  // True when both refer to the same target (two empty handles are equal).
  friend bool operator==(const Handle& a, const Handle& b) { return a.watch.SameOwner(b.watch); }

private:
  T* pointer = nullptr;
  LifetimeWatch watch;
};

}  // namespace Engine
