#pragma once
// One block of a structure file: its offset from the structure's anchor and its block id.

#include <cstdint>

#include "engine/core/Math.h"

namespace Qub {

struct SerializableEntry {
  int32_t x = 0, y = 0, z = 0;
  uint32_t value = 0;

  // The offset (x, y, z). Any thread.
  Engine::Int3 GetKey() const { return {x, y, z}; }
};

}  // namespace Qub
