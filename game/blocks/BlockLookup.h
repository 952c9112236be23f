#pragma once
// The block id at any world cell, as the mesher's occlusion reads it: the chunk build answers
// from its snapshot of the chunk and its border, tests from fixtures.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace Qub {

class BlockLookup {
public:
  virtual ~BlockLookup() = default;
  // The block id at worldPos (air where nothing is known). The building thread.
  virtual uint32_t GetBlock(Engine::Int3 worldPos) const = 0;
  // Whether the block at worldPos has a non-zero Opacity; by default read through GetBlock and
  // the registry. The building thread.
  virtual bool IsOpaque(Engine::Int3 worldPos) const;
  // Whether the block at worldPos is transparent (IsTransparent); same default. Building thread.
  virtual bool IsTransparent(Engine::Int3 worldPos) const;
  // Fills ids with the blocks of the column from bottom upwards (ids.size() cells), so a
  // snapshot reads a neighbour chunk's border a column at a time; by default through GetBlock.
  // The building thread.
  virtual void GetColumn(Engine::Int3 bottom, std::span<uint32_t> ids) const;
};

}  // namespace Qub
