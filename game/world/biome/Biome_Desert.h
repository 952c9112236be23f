#pragma once
// The Desert biome: the common column rules, shaped by its data asset.

#include "game/world/biome/NormalBiome.h"

namespace Qub {

class Biome_Desert : public NormalBiome {
public:
  using NormalBiome::NormalBiome;
};

}  // namespace Qub
