#pragma once
// A chunk's block ids plus a one-cell border, copied when a build starts, so that the mesher's
// neighbour reads (faces, occlusion, the open-top mark) are array reads instead of world
// lookups. Every cell the mesher reads for a cell of the chunk lies in this box. Per cell it
// also keeps flags of its block (opaque, transparent, drawn into a chunk sub-mesh), read from
// the registry once per id and Take.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/blocks/BlockLookup.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class ChunkSnapshot : public BlockLookup {
public:
  // The box: the chunk and one cell round it, in the chunk's own [x, y, z] order, so a row
  // along z is contiguous and is copied whole.
  static constexpr int PX = LightPass::SizeX + 2, PY = LightPass::SizeY + 2, PZ = LightPass::SizeZ + 2;
  static constexpr int StepX = PY * PZ, StepY = PZ, StepZ = 1;
  // Flags of a cell: a non-zero Opacity, IsTransparent, and taken by a chunk sub-mesh.
  static constexpr uint8_t kOpaque = 1, kTransparent = 2, kMeshed = 4;

  // Slot in the box of chunk-local (x, y, z), each from -1 to the chunk size.
  static constexpr int Slot(int x, int y, int z) { return ((x + 1) * PY + (y + 1)) * PZ + (z + 1); }

  ChunkSnapshot();

  // Copies cells ([x, y, z] order, LightPass::Index) of the chunk whose minimum corner is
  // origin, and reads the border cells through world (air above and below the world). The
  // building thread; world must answer from that thread.
  void Take(Engine::Int3 origin, std::span<const uint32_t, LightPass::CellCount> cells,
            const BlockLookup& world);

  // The id at worldPos inside the box; air outside it. The building thread.
  uint32_t GetBlock(Engine::Int3 worldPos) const override;
  // Answered from flags taken with the cells. The building thread.
  bool IsOpaque(Engine::Int3 worldPos) const override;
  bool IsTransparent(Engine::Int3 worldPos) const override;
  // The minimum corner of the chunk last taken. The building thread.
  Engine::Int3 Origin() const { return origin; }
  // The ids and flags of the box by Slot; owned by the snapshot, valid until the next Take.
  // The building thread.
  const uint32_t* Ids() const { return padded.data(); }
  const uint8_t* Flags() const { return flags.data(); }

private:
  // Slot of worldPos in the box, or -1 outside it.
  int SlotOf(Engine::Int3 worldPos) const;
  // The flags of id, from the registry.
  static uint8_t FlagsOf(uint32_t id);
  // The flags of id through flagsOf.
  uint8_t CachedFlagsOf(uint32_t id);

  Engine::Int3 origin{0, 0, 0};
  std::vector<uint32_t> padded;
  std::vector<uint8_t> flags;
  // Flags by id below 256 for the current Take; kUnread until an id is first met. The last
  // entry stands for every larger id and stays kUnread.
  static constexpr uint8_t kUnread = 0x80;
  std::array<uint8_t, 257> flagsOf{};
  // One border column read through the world.
  std::array<uint32_t, LightPass::SizeY> column{};
};

}  // namespace Qub
