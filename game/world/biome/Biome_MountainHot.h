#pragma once
// The MountainHot biome: a mountain shaped by its own data asset.

#include "game/world/biome/Biome_Mountain.h"

namespace Qub {

class Biome_MountainHot : public Biome_Mountain {
public:
  using Biome_Mountain::Biome_Mountain;
};

}  // namespace Qub
