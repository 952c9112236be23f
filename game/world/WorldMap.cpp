/*
 * Draws the terrain from above in two passes. Survey gets each column's biome and height from
 * BiomeColumns, a tile at a time, and Inspect walks down the column to its top block. Shade then
 * colours the finished grid, which it needs whole because slopes compare a column with its
 * neighbours. Biome objects come from the shared cache behind Biome::Create.
 */
#include "game/world/WorldMap.h"

#include <algorithm>
#include <array>

#include "game/world/ChunkGrid.h"
#include "game/world/WorldCell.h"
#include "game/world/biome/BiomeColumns.h"
#include "game/world/biome/NormalBiome.h"

namespace Qub {

namespace {

constexpr int Tile = 64;


// A NormalBiome answers from its prepared column, so one PrepareColumn serves each y of the walk;
// other biomes get the virtual GetBlock with the raw height.
std::uint32_t BlockAt(const Biome& biome, const NormalBiome* normal, const NormalBiome::Column& column,
                      std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t height) {
  const Engine::Int3 chunk = WorldCell::ChunkOf({x, 0, z});
  return normal ? normal->GetBlock(x, y, z, chunk, column) : biome.GetBlock(x, y, z, chunk, height);
}

WorldMap::Column Inspect(const Biome& biome, std::int32_t x, std::int32_t z, std::uint32_t height) {
  const auto* normal = dynamic_cast<const NormalBiome*>(&biome);
  const NormalBiome::Column column = normal ? normal->PrepareColumn(x, z, height) : NormalBiome::Column{};
  int y = normal ? std::min(column.surface, ChunkGrid::SizeY - 1) : ChunkGrid::SizeY - 1;
  WorldMap::Column cell;
  for (; y >= 0; --y) {
    cell.id = BlockAt(biome, normal, column, x, y, z, height);
    if (cell.id != NormalBiome::Air) break;
  }
  // When the walk finds only air, y ends at -1; the clamp then reports height 0 and cell.id stays
  // air.
  cell.top = std::max(y, 0);
  if (cell.id == 254) {
    int below = cell.top;
    while (below > 0 && BlockAt(biome, normal, column, x, below, z, height) == 254) --below;
    // With water from 60 down to 57 over ground, below stops at 56 and depth is 4.
    cell.depth = cell.top - below;
  }
  return cell;
}

// Clamps before the cast, since converting an out-of-range float to an 8-bit integer is undefined:
// 200 at factor 1.5 gives 255.
std::uint8_t Scale(std::uint8_t channel, float factor) {
  return static_cast<std::uint8_t>(std::clamp(static_cast<float>(channel) * factor, 0.0f, 255.0f));
}

}  // namespace

Engine::Color32 WorldMap::BlockColor(std::uint32_t id) {
  switch (id) {
    case 0: return {40, 40, 40};
    case 1: return {96, 160, 56};
    case 2: return {134, 96, 67};
    case 3: return {125, 125, 125};
    case 4: return {110, 110, 110};
    case 5: return {60, 60, 60};
    case 6: return {170, 140, 120};
    case 7: return {220, 200, 80};
    case 8: return {100, 220, 220};
    case 12: return {190, 190, 190};
    case 13: return {160, 110, 90};
    case 14: return {140, 140, 140};
    case 15: return {220, 210, 160};
    case 16: return {210, 190, 140};
    case 37: return {240, 245, 250};
    case 254: return {50, 90, 200};
    default: return {128, 128, 128};
  }
}

std::vector<WorldMap::Column> WorldMap::Survey(Engine::Int2 centre, int radius,
                                               std::shared_ptr<const Biome::BiomeList> list) {
  const int size = 2 * radius;
  const Engine::Int2 origin = centre - Engine::Int2(radius, radius);
  const BiomeColumns columns(std::move(list));
  std::vector<Column> cells(static_cast<size_t>(size) * static_cast<size_t>(size));
  std::array<ColumnBiome, Tile * Tile> tile;
  for (int ti = 0; ti < size; ti += Tile) {
    for (int tj = 0; tj < size; tj += Tile) {
      // Edge tiles shrink: radius 100 gives size 200, so tiles of 64, 64, 64 and 8.
      const int w = std::min(Tile, size - ti), d = std::min(Tile, size - tj);
      columns.Area(origin + Engine::Int2(ti, tj), w, d, tile);
      for (int i = 0; i < w; ++i) {
        for (int j = 0; j < d; ++j) {
          // Area packs its output by the actual depth d with x outermost, while cells is ordered
          // by z row, so the two indexes differ.
          const ColumnBiome& c = tile[static_cast<size_t>(i * d + j)];
          const int x = origin.x + ti + i, z = origin.y + tj + j;
          // The id comes from `list`, but Biome::Create resolves it in the installed list, so the
          // two need the same content.
          cells[static_cast<size_t>((tj + j) * size + ti + i)] = Inspect(Biome::Create(c.biomeId), x, z, c.height);
        }
      }
    }
  }
  return cells;
}

std::vector<Engine::Color32> WorldMap::Shade(const std::vector<Column>& cells, int size) {
  std::vector<Engine::Color32> pixels(cells.size());
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const Column& cell = cells[static_cast<size_t>(row * size + col)];
      // On the western and southern edges the neighbour is the column itself, which makes that
      // slope term 0.
      const Column& west = cells[static_cast<size_t>(row * size + std::max(col - 1, 0))];
      const Column& south = cells[static_cast<size_t>(std::max(row - 1, 0) * size + col)];
      // Height 45 gives 0.75 and height 75 gives 1.0, before the slope is added.
      float factor = 0.75f + static_cast<float>(cell.top - 45) / 120.0f;
      if (cell.id == 254) {
        // Replaces the height factor: depth 1 gives 1.17, and from depth 12 on it stays at 0.84.
        factor = 1.2f - static_cast<float>(std::min(cell.depth, 12)) * 0.03f;
      } else {
        // Light from the south-west: slopes facing it brighter.
        factor += static_cast<float>((cell.top - west.top) + (cell.top - south.top)) * 0.06f;
      }
      const Engine::Color32 base = BlockColor(cell.id);
      pixels[static_cast<size_t>(row * size + col)] = {Scale(base.r, factor), Scale(base.g, factor),
                                                       Scale(base.b, factor), 255};
    }
  }
  return pixels;
}

std::vector<Engine::Color32> WorldMap::Render(Engine::Int2 centre, int radius,
                                              std::shared_ptr<const Biome::BiomeList> list) {
  return Shade(Survey(centre, radius, std::move(list)), 2 * radius);
}

}  // namespace Qub
