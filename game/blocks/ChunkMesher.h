#pragma once
// Builds a chunk's three sub-mesh data (opaque, water, foliage) from its snapshot and light
// grid, cell by cell in x, z, y order:
// - a face shows when the neighbour on that side is transparent and of another id; neighbours
//   outside the chunk come from the snapshot's border, above the top layer is air, and the
//   lowest layer's down face compares the block with itself, so it never shows;
// - opaque takes every block that is not transparent, plus leaves and glass; water takes
//   Block_Water, foliage PlaneBlock; object blocks go into none (their models stand for them);
// - per accepted kind with a visible face: the block's GenerateMesh, the occlusion triples and
//   the light of the cell, four entries per visible face in FACE_DIRECTIONS order.
//
// Cells whose six in-chunk neighbours are all there and none is transparent cannot show a face,
// so the external-cell rule needs no grid of its own: the visibility test skips them.
//
// Speed: rows are scanned eight cells at a time from the snapshot's flags, so open air and
// buried cells cost a few word operations per run; the cells with a visible face are listed
// first, so every list is sized once and written in place. Plain cubes, water and plants (the
// classes whose geometry is known here) are written from per-id tables made once per build
// from the block's own GenerateMesh, so they match it exactly; a chunk holding any other
// meshed class is appended cell by cell, that class through its virtual GenerateMesh. The
// facing map is read only for blocks whose side tiles differ.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkSnapshot.h"
#include "game/blocks/LightPass.h"

namespace Qub {

class Block;

class ChunkMesher {
public:
  // Which sub-meshes take a block (KindsOf).
  static constexpr uint8_t kOpaqueKind = 1, kWaterKind = 2, kFoliageKind = 4;

  ChunkMesher();

  // Clears opaque, water and foliage and fills them with the chunk of snapshot, whose light
  // levels are lights and whose levels under a full sky are skyLights (LightPass::Index order,
  // the x and y of each vertex's light entry). The caller owns all of them; reusing the same
  // mesher and data for the next build allocates nothing once the lists have grown. One
  // mesher per thread; the block registry must be filled.
  void Build(const ChunkSnapshot& snapshot, std::span<const uint8_t, LightPass::CellCount> lights,
             std::span<const uint8_t, LightPass::CellCount> skyLights, BlockMeshData& opaque,
             BlockMeshData& water, BlockMeshData& foliage);

  // The sub-meshes that take block: kOpaqueKind, kWaterKind and kFoliageKind bits. Any thread.
  static uint8_t KindsOf(const Block& block);

private:
  // How a block's cells are written: straight from the tables, or through its virtuals.
  enum class Shape : uint8_t { Cube, Water, Plant, Other };
  struct IdInfo {
    Block* block = nullptr;
    uint8_t kinds = 0;
    Shape shape = Shape::Other;
    bool turns = false;  // side tiles depend on the stored facing
    // Cubes: atlas coordinates by CubeBlock::FacingOf, face and corner. Plants: all 16.
    std::array<std::array<std::array<Engine::Vec2, 4>, 6>, 4> uvs{};
    std::array<Engine::Vec2, 16> plantUVs{};
    // Found in this build: cells with a visible face, and their visible faces.
    size_t cells = 0, faces = 0;
  };
  // A cell with a visible face, in build order; info is -1 for ids from 256 up.
  struct Cell {
    int32_t slot;
    uint8_t x, y, z, visible;
    int16_t info;
  };
  // Where the next entries of one sub-mesh go in the fast path.
  struct Cursor;

  // The index in infos of id (below 256), its tables made on its first use.
  int16_t InfoOf(uint32_t id);
  // Finds the cells with a visible face; true when one needs a block's virtuals.
  bool FindCells(const ChunkSnapshot& chunk);
  // Sizes the sub-meshes' lists from the found cells and faces of each id.
  void Count();
  // Sizes the lists for the found cells and writes them in place.
  void WriteCells();
  // Appends each found cell in turn, through the virtuals where the tables do not serve.
  void AppendCells();
  void AppendOther(Block& block, BlockMeshData& data, const Cell& cell);

  // Per build: the inputs and outputs.
  const ChunkSnapshot* snapshot = nullptr;
  const uint8_t* lights = nullptr;
  const uint8_t* skyLights = nullptr;
  std::array<BlockMeshData*, 3> outputs{};
  std::vector<Cell> cells;
  // Entries of the found cells per sub-mesh: vertices (with normals and atlas coordinates),
  // triangle indices, colours, and light and occlusion entries.
  struct Sizes {
    size_t geometry = 0, triangles = 0, colors = 0, channels = 0;
  };
  std::array<Sizes, 3> sizes{};
  // Index into infos by id; kNoInfo until made. Kept from build to build while the block
  // registry's generation stays infoGeneration.
  static constexpr int16_t kNoInfo = -1;
  std::array<int16_t, 256> infoIndex{};
  std::vector<IdInfo> infos;
  uint64_t infoGeneration = ~uint64_t{0};
  // Scratch for reading a block's tiles from its GenerateMesh.
  BlockMeshData probe;
};

}  // namespace Qub
