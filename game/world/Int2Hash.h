#pragma once
// Hash of a world column (x, z) for the generator's column maps.

#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"

namespace Qub {

struct Int2Hash {
  // Mixes both coordinates; any thread.
  size_t operator()(const Engine::Int2& column) const noexcept {
    uint64_t h = static_cast<uint32_t>(column.x);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(column.y);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

}  // namespace Qub
