#pragma once
// The fixed table of block classes that the tables may name: "Block_" + BlockType -> class.
// CubeBlock, PlaneBlock, VoxelBlock, ObjectBlock and ChristmasBase are never found by name.

#include <cstdint>
#include <memory>
#include <string_view>

namespace Qub {

class Block;

class BlockClassTable {
public:
  using Constructor = std::unique_ptr<Block> (*)(uint32_t id);

  // The constructor of the class named "Block_" + blockType (exact match), or null. Any thread.
  static Constructor Find(std::string_view blockType);
};

}  // namespace Qub
