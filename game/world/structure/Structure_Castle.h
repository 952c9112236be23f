#pragma once
// The castle: the "castle" structure file placed on a flat grass clearing, its offsets counted
// from two cells below the anchor (the foundation sits in the ground). At most one castle is
// built in the life of the process, whichever world it runs.

#include <atomic>
#include <cstdint>

#include "game/world/structure/IStructure.h"

namespace Qub {

class Structure_Castle final : public IStructure {
public:
  // Castles built since the process started; never reset by the game (tests may).
  static inline std::atomic<int32_t> count{0};

  float Probability() const override { return 5.0f; }
  // No castle built yet and the clearing (StructureCondition::IsClearing). Any thread.
  bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const override;
  StructureAnchor Anchor() const override { return StructureAnchor::Clearing; }
  // Counts the castle and returns the file's blocks in file order at (x, y - 2, z) plus their
  // offsets, logging "城堡生成". Blocks that would land above or below the world are left
  // out (logged); with no castle registered the set is empty (logged) and the castle still
  // counts, so it is not asked for again. Any thread.
  StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) override;
};

}  // namespace Qub
