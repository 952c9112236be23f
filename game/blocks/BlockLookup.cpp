/*
 * Derives the mesher's other questions from the one pure virtual GetBlock, so a lookup that
 * implements only that is complete.
 */
#include "game/blocks/BlockLookup.h"

#include "game/blocks/Block.h"

namespace Qub {

bool BlockLookup::IsOpaque(Engine::Int3 worldPos) const {
  const Block::BlockConfig* row = Block::Create(GetBlock(worldPos))->block;
  // A block whose config pointer is null counts as not opaque.
  return row && row->Opacity != 0;
}

bool BlockLookup::IsTransparent(Engine::Int3 worldPos) const {
  return Block::Create(GetBlock(worldPos))->IsTransparent();
}

void BlockLookup::GetColumn(Engine::Int3 bottom, std::span<uint32_t> ids) const {
  // With bottom (4, 0, 7), ids[2] gets the block at (4, 2, 7).
  for (size_t y = 0; y < ids.size(); ++y) ids[y] = GetBlock(bottom + Engine::Int3(0, static_cast<int>(y), 0));
}

}  // namespace Qub
