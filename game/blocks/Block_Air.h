#pragma once
// Air (id 255): nothing to draw, dig, use, place or drop; also means "no block".

#include "game/blocks/Block.h"

namespace Qub {

class Block_Air : public Block {
public:
  // Air for id; rows come from the registry's tables.
  explicit Block_Air(uint32_t id) : Block(id) {}

  // Appends nothing.
  void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                    Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) override;
  bool IsTransparent() const override { return true; }
  // Leaves items empty and returns false; the other behaviours keep their defaults.
  bool OnDrop(std::vector<uint32_t>& items) override;
};

}  // namespace Qub
