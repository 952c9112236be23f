#include "game/blocks/BlockLookup.h"

#include "game/blocks/Block.h"

namespace Qub {

bool BlockLookup::IsOpaque(Engine::Int3 worldPos) const {
  const Block::BlockConfig* row = Block::Create(GetBlock(worldPos))->block;
  return row && row->Opacity != 0;
}

bool BlockLookup::IsTransparent(Engine::Int3 worldPos) const {
  return Block::Create(GetBlock(worldPos))->IsTransparent();
}

}  // namespace Qub
