#pragma once
// The MountainCold biome: a mountain shaped by its own data asset.

#include "game/world/biome/Biome_Mountain.h"

namespace Qub {

class Biome_MountainCold : public Biome_Mountain {
public:
  using Biome_Mountain::Biome_Mountain;
};

}  // namespace Qub
