#pragma once
// The Forest biome: the common column rules, shaped by its data asset.

#include "game/world/biome/NormalBiome.h"

namespace Qub {

class Biome_Forest : public NormalBiome {
public:
  using NormalBiome::NormalBiome;
};

}  // namespace Qub
