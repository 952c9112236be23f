/*
 * Places the loaded castle on a clearing, with a process-wide counter to stop further ones.
 * OnCondition only reads the counter and Build raises it, so a cell is refused once Build has run.
 */
#include "game/world/structure/Structure_Castle.h"

#include <fmt/format.h>

#include "game/world/structure/ReadStructData.h"
#include "game/world/structure/StructureCondition.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto Structure_CastleLog = Lumo::GameLog("Structure_Castle", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

bool Structure_Castle::OnCondition(const ChunkGrid& blocks, int x, int y, int z) const {
  // Testing the counter first spares the 6 x 6 footprint scan once a castle is counted.
  return count.load() == 0 && StructureCondition::IsClearing(blocks, x, y, z);
}

StructureBlocks Structure_Castle::Build(int x, int y, int z, Engine::Int3) {
  count.fetch_add(1);
  const std::shared_ptr<const StructureBlocks> castle = ReadStructData::Get("castle");
  if (!castle) {
    Structure_CastleLog.Error("no castle structure is registered; no castle is built");
    return {};
  }
  StructureBlocks blocks;
  blocks.reserve(castle->size());
  int outside = 0;
  for (const auto& [offset, id] : *castle) {
    // With the anchor at y = 70, a file offset of 0 lands at 68 and an offset of 2 at the anchor's
    // own height. Only y is checked below, since x and z may lie outside the chunk.
    const Engine::Int3 position{x + offset.x, y - 2 + offset.y, z + offset.z};
    // The world has no cells there: the grid would be written out of its bounds.
    if (position.y < 0 || position.y >= ChunkGrid::SizeY) {
      ++outside;
      continue;
    }
    blocks.push_back({position, id});
  }
  if (outside > 0)
    Structure_CastleLog.Warn(
        fmt::format("{} blocks of the castle at ({}, {}, {}) lie outside "
                    "the world's height and are left out",
                    outside, x, y, z));
  Lumo::Utilities::Log("城堡生成");
  return blocks;
}

}  // namespace Qub
