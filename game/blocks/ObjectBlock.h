#pragma once
// Base of the blocks drawn by a model object placed in the world (torch, box, bed, door,
// smelter, Christmas decorations); never made directly.

#include <string>
#include <unordered_map>

#include "game/blocks/CubeBlock.h"

namespace Qub {

class ObjectBlock : public CubeBlock {
public:
  // Model name by block id, in the main bundle's block-model folder "Entity/Block/".
  static const std::unordered_map<uint32_t, std::string> map;

  // Never drawn by a chunk sub-mesh, so neighbouring faces always show.
  bool IsTransparent() const override { return true; }

  // Not used by the game.
  uint32_t partnerBlockID = 0;

protected:
  explicit ObjectBlock(uint32_t id) : CubeBlock(id) {}
};

}  // namespace Qub
