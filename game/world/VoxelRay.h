#pragma once
// A ray walked cell by cell through the block grid (cells centred on integer points, so a cell
// c spans c - 0.5 to c + 0.5 on each axis): every cell the ray enters, in order, until one is
// hit or the distance runs out. Used for picking the block under the screen centre. Pure; any
// thread (isHit is called on the caller's thread).

#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace Qub {

class VoxelRay {
public:
  struct Hit {
    Engine::Int3 cell;
    // The face the ray came in through, pointing back at the ray's origin; (0, 0, 0) when the
    // origin's own cell is hit.
    Engine::Int3 normal;
    float distance = 0;  // along the normalised direction to the entry point
  };

  // The first cell within maxDistance of origin, along direction, for which isHit holds; none
  // when no such cell lies that close or direction is zero.
  static std::optional<Hit> Cast(Engine::Vec3 origin, Engine::Vec3 direction, float maxDistance,
                                 const std::function<bool(Engine::Int3)>& isHit);
};

}  // namespace Qub
