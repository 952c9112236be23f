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
  // What the map shows of one column.
  struct Column {
    std::uint32_t id = 255;  // the top block below the open air (air only over an empty column)
    int top = 0;             // its height
    int depth = 0;           // water cells from the top down (0 when the top is not water)
    friend bool operator==(const Column&, const Column&) = default;
  };

  // The columns of the 2 * radius square centred on centre, row by row from the southern edge
  // (index row * 2 * radius + col is the column (centre.x - radius + col, centre.y - radius +
  // row)), from biome list `list`. Throws std::exception when the biome data is unusable.
  static std::vector<Column> Survey(Engine::Int2 centre, int radius, std::shared_ptr<const Biome::BiomeList> list);
  // The RGBA pixels of a survey of size x size columns, in the same order: each column in its
  // block's colour, brighter the higher it stands and on slopes facing the south-west, water
  // darker the deeper it is.
  static std::vector<Engine::Color32> Shade(const std::vector<Column>& columns, int size);
  // Shade(Survey(centre, radius, list), 2 * radius).
  static std::vector<Engine::Color32> Render(Engine::Int2 centre, int radius,
                                             std::shared_ptr<const Biome::BiomeList> list);
  // The map colour of a block id (unlisted ids are grey). Any thread.
  static Engine::Color32 BlockColor(std::uint32_t id);
};

}  // namespace Qub
