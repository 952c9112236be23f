#pragma once
// A block registry with the blocks the structures read and place, a seeded world generator, no
// castle built yet, and grids to try the structures' conditions on.

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

#include "game/blocks/Block.h"
#include "game/blocks/Int3Hash.h"
#include "game/blocks/MemoryBlockTables.h"
#include "game/world/ChunkGrid.h"
#include "game/world/QubWorld.h"
#include "game/world/structure/IStructure.h"
#include "game/world/structure/Structure_Castle.h"

namespace Qub::Testing {

class StructureTest : public ::testing::Test {
protected:
  void SetUp() override {
    Block::ClearRegistry();
    const struct {
      uint8_t id;
      const char* type;
      uint8_t opacity;
      bool plant;
    } rows[] = {{Block::Grass, "Grass", 1, false},        {Block::Dirt, "Dirt", 1, false},
                {Block::Stone, "Stone", 1, false},        {Block::CobbleStone, "CobbleStone", 1, false},
                {Block::Glass, "Glass", 0, false},        {Block::Leaves_OAK, "LeavesOak", 1, false},
                {Block::Weeds, "Weeds", 0, true},         {Block::RedFlower, "RedFlower", 0, true},
                {Block::Water, "Water", 0, false},        {Block::Air, "Air", 0, false}};
    for (const auto& row : rows) tables.AddBlock(row.id, row.type, row.opacity, 0, row.plant);
    Block::FillRegistry(tables);
    QubWorld::ResetRandom(20261223);
    // The castle counts its builds for the whole process.
    Structure_Castle::count = 0;
  }
  void TearDown() override {
    Structure_Castle::count = 0;
    Block::ClearRegistry();
    QubWorld::Random.reset();
  }

  // A grid of grass up to and including layer y - 1 and air above: the 6 x 6 clearing holds at
  // every anchor of layer y that the ranges allow.
  static std::unique_ptr<ChunkGrid> GrassBelow(int y) {
    auto grid = std::make_unique<ChunkGrid>();
    for (int x = 0; x < ChunkGrid::SizeX; ++x)
      for (int z = 0; z < ChunkGrid::SizeZ; ++z)
        for (int h = 0; h < y; ++h) grid->Set({x, h, z}, Block::Grass);
    return grid;
  }

  // The number of positions that appear more than once.
  static int RepeatedPositions(const StructureBlocks& blocks) {
    std::unordered_set<Engine::Int3, Int3Hash> seen;
    int repeated = 0;
    for (const auto& entry : blocks)
      if (!seen.insert(entry.first).second) ++repeated;
    return repeated;
  }

  MemoryBlockTables tables;
};

}  // namespace Qub::Testing
