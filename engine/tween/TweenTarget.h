#pragma once
// What a tween animates, as far as the tween manager cares: whether it still lives and a key
// that Kill(key) matches. Scene objects give their Watch() and, for transform tweens, the
// Transform's address; a UI image gives its own watch and address.

#include "engine/core/Lifetime.h"

namespace Engine {

struct TweenTarget {
  LifetimeWatch life;       // empty: the target lives as long as the tween
  const void* key = nullptr;  // null: only the tween's own handle can kill it
};

}  // namespace Engine
