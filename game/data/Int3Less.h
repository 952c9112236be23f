#pragma once
// Orders cells by x, then y, then z, so maps keyed by cells iterate (and save) in one fixed
// order. Pure.

#include <tuple>

#include "engine/core/Math.h"

namespace Qub {

struct Int3Less {
  bool operator()(const Engine::Int3& a, const Engine::Int3& b) const {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  }
};

}  // namespace Qub
