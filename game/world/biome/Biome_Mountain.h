#pragma once
// The Mountain biome, also the base of the cold and hot mountains: the common column rules,
// shaped by its data asset.

#include "game/world/biome/NormalBiome.h"

namespace Qub {

class Biome_Mountain : public NormalBiome {
public:
  using NormalBiome::NormalBiome;
};

}  // namespace Qub
