#pragma once
// A ready-made group of blocks the generator may place while it fills a new chunk: it asks
// OnCondition cell by cell and, after a probability test, Build for the blocks. Structures are
// used by the generation thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/ChunkGrid.h"

namespace Qub {

// A structure's blocks in insertion order: local position (may lie outside the chunk on x and
// z) -> block id. The generator lets the first entry for a cell win.
using StructureBlocks = std::vector<std::pair<Engine::Int3, uint32_t>>;

// Where a structure's OnCondition can hold: on a surface plant (StructureCondition::
// IsPlantAnchor), on a grass clearing (StructureCondition::IsClearing) or anywhere.
enum class StructureAnchor { Anywhere, Plant, Clearing };

class IStructure {
public:
  virtual ~IStructure() = default;
  // Chance in percent, compared with a random value in [0, 100).
  virtual float Probability() const = 0;
  // Whether the structure fits with its anchor at local cell (x, y, z) of blocks.
  virtual bool OnCondition(const ChunkGrid& blocks, int x, int y, int z) const = 0;
  // The anchor OnCondition implies, fixed for the structure's life: the generator asks
  // OnCondition only at cells where that anchor may hold. Anywhere unless overridden.
  virtual StructureAnchor Anchor() const { return StructureAnchor::Anywhere; }
  // The blocks of the structure anchored at local (x, y, z) of the chunk at chunkPos; may draw
  // from the world's shared random generator.
  virtual StructureBlocks Build(int x, int y, int z, Engine::Int3 chunkPos) = 0;
};

}  // namespace Qub
