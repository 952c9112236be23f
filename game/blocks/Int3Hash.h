#pragma once
// Hash of a cell, for maps and sets keyed by world cells.

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace Qub {

struct Int3Hash {
  // Mixes the three coordinates; any thread.
  size_t operator()(const Engine::Int3& cell) const noexcept {
    uint64_t h = static_cast<uint32_t>(cell.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(cell.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(cell.z);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

}  // namespace Qub
