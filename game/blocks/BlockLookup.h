#pragma once
// The block id at any world cell, as the mesher's occlusion reads it: the chunk build answers
// from its snapshot of the chunk and its border, tests from fixtures.

#include <cstdint>

#include "engine/core/Math.h"

namespace Qub {

class BlockLookup {
public:
  virtual ~BlockLookup() = default;
  // The block id at worldPos (air where nothing is known). The building thread.
  virtual uint32_t GetBlock(Engine::Int3 worldPos) const = 0;
};

}  // namespace Qub
