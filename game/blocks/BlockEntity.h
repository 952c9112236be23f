#pragma once
// Shows one block or item outside the chunk meshes (a dropped item): a cube for blocks drawn as
// cubes, the voxel model of its icon for plants, object blocks and items. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"

namespace Qub {

class BlockEntity : public Engine::Component {
public:
  // Shows id at scale on this object: a cube of side scale, or the voxel model of its icon
  // fitted to that width (the icons' pixel count would leave it a fraction of a block); nothing
  // is drawn for 255 (air) or for an id with nothing to show.
  void Init(std::uint32_t id, float scale);
};

}  // namespace Qub
