#pragma once
// A top-down picture of the untouched terrain: each column coloured by its top block and shaded
// by height and slope, water darker with depth. Runs the column and block functions directly,
// so it needs no generated chunks, and never looks above a column's surface (no plants, no
// draws from the world's generator). Any thread that may call Biome::Create.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/biome/Biome.h"

namespace Qub {

class WorldMap {
public:
  // The RGBA pixels (row 0 = the southern edge, z grows upward) of the 2 * radius square of
  // columns centred on centre, from biome list `list`; width and height are 2 * radius.
  // Throws std::exception when the biome data is unusable.
  static std::vector<Engine::Color32> Render(Engine::Int2 centre, int radius,
                                             std::shared_ptr<const Biome::BiomeList> list);
  // The map colour of a block id (unlisted ids are grey). Any thread.
  static Engine::Color32 BlockColor(std::uint32_t id);
};

}  // namespace Qub
