#include "game/blocks/ChunkMesher.h"

#include <array>

#include "game/blocks/Block.h"
#include "game/blocks/Block_LeavesOak.h"
#include "game/blocks/Block_Water.h"
#include "game/blocks/ObjectBlock.h"
#include "game/blocks/PlaneBlock.h"

namespace Qub {

namespace {
constexpr uint8_t kOpaqueKind = 1, kWaterKind = 2, kFoliageKind = 4;
}  // namespace

ChunkMesher::ChunkMesher() = default;

uint8_t ChunkMesher::KindsOf(uint32_t id) {
  const Block* block = Block::Create(id);
  uint8_t kinds = 0;
  if (!dynamic_cast<const ObjectBlock*>(block) &&
      (dynamic_cast<const Block_LeavesOak*>(block) || !block->IsTransparent())) {
    kinds |= kOpaqueKind;
  }
  if (dynamic_cast<const Block_Water*>(block)) kinds |= kWaterKind;
  if (dynamic_cast<const PlaneBlock*>(block)) kinds |= kFoliageKind;
  return kinds;
}

void ChunkMesher::Build(const ChunkSnapshot& snapshot,
                        std::span<const uint8_t, LightPass::CellCount> lights, BlockMeshData& opaque,
                        BlockMeshData& water, BlockMeshData& foliage) {
  opaque.Clear();
  water.Clear();
  foliage.Clear();
  BlockMeshData* const data[3] = {&opaque, &water, &foliage};
  const Engine::Int3 origin = snapshot.Origin();
  for (int x = 0; x < LightPass::SizeX; ++x) {
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      for (int y = 0; y < LightPass::SizeY; ++y) {
        const Engine::Int3 world = origin + Engine::Int3(x, y, z);
        const uint32_t id = snapshot.GetBlock(world);
        const uint8_t kinds = KindsOf(id);
        if (kinds == 0) continue;
        std::array<bool, 6> visible{};
        bool any = false;
        for (int face = 0; face < 6; ++face) {
          // The lowest layer's down neighbour is the cell itself.
          if (face == 1 && y == 0) continue;
          const Engine::Int3 next = world + Engine::Int3(Block::FACE_DIRECTIONS[face]);
          visible[face] = snapshot.IsTransparent(next) && snapshot.GetBlock(next) != id;
          any |= visible[face];
        }
        if (!any) continue;
        Block* block = Block::Create(id);
        for (int kind = 0; kind < 3; ++kind) {
          if (!(kinds & (1 << kind))) continue;
          block->GenerateMesh(*data[kind], visible, {x, y, z}, Block::GetForward(world), false);
          Block::GetVertexAOSides(data[kind]->_sides, visible, world, snapshot);
          Block::GetLight(visible, lights[LightPass::Index(x, y, z)], data[kind]->_lights);
        }
      }
    }
  }
}

}  // namespace Qub
