#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldMap.h"
#include "game/world/biome/NormalBiome.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "tests/game/GameTestSupport.h"

namespace Qub {
namespace {

using Engine::Int2;
using Engine::Int3;
using MapColumn = WorldMap::Column;

// The map's view of a generated column: its top block under the open air with plants left out,
// and how many water cells it holds from there down.
MapColumn TopOfGeneratedColumn(const ChunkGrid& grid, int i, int j) {
  MapColumn column;
  int y = ChunkGrid::SizeY - 1;
  for (; y >= 0; --y) {
    const std::uint32_t id = grid.Get({i, y, j});
    const bool plant = id == NormalBiome::Weeds || id == NormalBiome::RedFlower || id == NormalBiome::YellowFlower;
    if (id != NormalBiome::Air && !plant) break;
  }
  column.top = std::max(y, 0);
  column.id = grid.Get({i, column.top, j});
  if (column.id == 254) {
    int below = column.top;
    while (below > 0 && grid.Get({i, below, j}) == 254) --below;
    column.depth = column.top - below;
  }
  return column;
}

int FloorToChunk(int v) { return (v >= 0 ? v : v - 15) / 16 * 16; }

class WorldMapSurveyTest : public Testing::GameTest {};

// The survey, which never generates a chunk, sees what the generator builds, column for column
// and in the picture's row order; areas off the chunk grid included.
TEST_F(WorldMapSurveyTest, SurveyMatchesTheGeneratedTerrain) {
  Engine::GameObject::Create("AssetSystem")->AddComponent<Lumo::AssetSystem>(QUB_RESOURCES_DIR, QUB_STREAMING_ASSETS_DIR);
  ChunkPreloadData generator;
  generator.SetBiomes(BiomeAttributes::LoadDefaultList());
  generator.SetStructures({});
  QubWorld::ResetRandom(5);
  NormalBiome::ResetOffset(5);
  constexpr int radius = 12;
  std::set<std::uint32_t> tops;
  for (const Int2 centre : {Int2(-40, 72), Int2(1203, -517), Int2(-2999, -3001), Int2(610, 2400)}) {
    const std::vector<MapColumn> survey = WorldMap::Survey(centre, radius, Biome::GetBiomeList());
    ASSERT_EQ(survey.size(), static_cast<size_t>(4 * radius * radius));
    for (int row = 0; row < 2 * radius; ++row) {
      for (int col = 0; col < 2 * radius; ++col) {
        const int x = centre.x - radius + col, z = centre.y - radius + row;
        const Int3 chunk(FloorToChunk(x), 0, FloorToChunk(z));
        if (!generator.WorldData()->Contains(chunk)) generator.AddMapDate(chunk);
        const MapColumn expected = TopOfGeneratedColumn(*generator.WorldData()->Find(chunk), x - chunk.x, z - chunk.z);
        const MapColumn& seen = survey[static_cast<size_t>(row * 2 * radius + col)];
        ASSERT_EQ(seen, expected) << "column " << x << ", " << z << ": id " << seen.id << " at " << seen.top
                                  << ", generated " << expected.id << " at " << expected.top;
        tops.insert(seen.id);
      }
    }
  }
  // Land and water both came up, so the water depth was compared too.
  EXPECT_TRUE(tops.contains(254));
  EXPECT_GE(tops.size(), 3u);
}

// A small field of hand-made columns, size x size, all grass at height 60 unless changed.
std::vector<MapColumn> Field(int size) { return std::vector<MapColumn>(static_cast<size_t>(size * size), {1, 60, 0}); }

int Brightness(Engine::Color32 c) { return c.r + c.g + c.b; }

TEST(WorldMapShadeTest, ColourFollowsTheBlockHeightSlopeAndWaterDepth) {
  constexpr int size = 6;
  std::vector<MapColumn> field = Field(size);
  const auto at = [](int row, int col) { return static_cast<size_t>(row * size + col); };
  const std::vector<Engine::Color32> flat = WorldMap::Shade(field, size);
  for (const Engine::Color32& pixel : flat) EXPECT_EQ(pixel, flat[0]);
  EXPECT_GT(flat[0].g, flat[0].r);  // grass is green
  EXPECT_EQ(flat[0].a, 255);

  // One raised column: brighter than the field; the columns it shades (east and north of it,
  // stepping down away from the light) darker.
  field[at(2, 2)].top = 62;
  // Sand at a known spot shows in its own colour at exactly that pixel.
  field[at(4, 1)].id = 15;
  // Water, a deep and a shallow cell side by side.
  field[at(0, 4)] = {254, 45, 10};
  field[at(0, 5)] = {254, 45, 1};
  const std::vector<Engine::Color32> shaded = WorldMap::Shade(field, size);
  EXPECT_GT(Brightness(shaded[at(2, 2)]), Brightness(flat[0]));
  EXPECT_LT(Brightness(shaded[at(2, 3)]), Brightness(flat[0]));
  EXPECT_LT(Brightness(shaded[at(3, 2)]), Brightness(flat[0]));
  EXPECT_EQ(shaded[at(2, 1)], flat[0]);
  EXPECT_EQ(shaded[at(1, 2)], flat[0]);
  EXPECT_GT(shaded[at(4, 1)].r, shaded[at(4, 1)].g);  // sand, not grass
  EXPECT_GT(shaded[at(0, 4)].b, shaded[at(0, 4)].r + 60);
  EXPECT_LT(Brightness(shaded[at(0, 4)]), Brightness(shaded[at(0, 5)]));
}

}  // namespace
}  // namespace Qub
