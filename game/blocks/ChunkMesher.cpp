#include "game/blocks/ChunkMesher.h"

#include <cstring>
#include <typeinfo>

#include "game/blocks/Block.h"
#include "game/blocks/Block_CraftTable.h"
#include "game/blocks/Block_Glass.h"
#include "game/blocks/Block_LeavesOak.h"
#include "game/blocks/Block_Water.h"
#include "game/blocks/CubeBlock.h"
#include "game/blocks/ObjectBlock.h"
#include "game/blocks/PlaneBlock.h"

namespace Qub {

namespace {

using Snap = ChunkSnapshot;

// Slot offsets of the six face neighbours, FACE_DIRECTIONS order.
constexpr int kFaceStep[6] = {Snap::StepY, -Snap::StepY, Snap::StepX, -Snap::StepX, Snap::StepZ, -Snap::StepZ};
constexpr unsigned kDownFace = 1u << 1;

int StepOf(Engine::Int3 d) { return d.x * Snap::StepX + d.y * Snap::StepY + d.z * Snap::StepZ; }

// Slot offsets of each face's occlusion cells: per triple side1, side2, corner.
struct OcclusionSteps {
  int steps[6][4][3];
  OcclusionSteps() {
    for (int face = 0; face < 6; ++face) {
      const Engine::Int3 front(Block::FACE_DIRECTIONS[face]);
      for (int k = 0; k < 4; ++k) {
        const Engine::Int3 a = CubeBlock::OcclusionPairs[face][k][0];
        const Engine::Int3 b = CubeBlock::OcclusionPairs[face][k][1];
        steps[face][k][0] = StepOf(front + a);
        steps[face][k][1] = StepOf(front + b);
        steps[face][k][2] = StepOf(front + a + b);
      }
    }
  }
};

const OcclusionSteps& Occlusion() {
  static const OcclusionSteps steps;
  return steps;
}

// The representative facing of each CubeBlock::FacingOf answer.
const Engine::Vec3 kFacings[4] = {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};

constexpr std::array<bool, 6> kAllFaces = {true, true, true, true, true, true};

// Faces set in a six-bit visibility mask.
constexpr std::array<uint8_t, 64> kFaceCount = [] {
  std::array<uint8_t, 64> counts{};
  for (unsigned mask = 0; mask < 64; ++mask) {
    for (unsigned bits = mask; bits; bits &= bits - 1) ++counts[mask];
  }
  return counts;
}();

std::array<bool, 6> FaceFlags(unsigned visible) {
  std::array<bool, 6> flags{};
  for (int face = 0; face < 6; ++face) flags[face] = (visible >> face) & 1;
  return flags;
}

uint64_t Load8(const uint8_t* cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

constexpr uint64_t kEveryByte = 0x0101010101010101ull;

}  // namespace

struct ChunkMesher::Cursor {
  Engine::Vec3* vertex;
  Engine::Vec3* normal;
  Engine::Vec2* uv;
  Engine::Color* color;
  int32_t* triangle;
  Engine::Vec2* light;
  Engine::Vec3* side;
  int32_t next = 0;  // index of the next vertex

  void Cube(const IdInfo& info, int facing, Engine::Vec3 position, unsigned visible) {
    for (int face = 0; face < 6; ++face) {
      if (!((visible >> face) & 1)) continue;
      const Engine::Vec3 direction = Block::FACE_DIRECTIONS[face];
      const auto& corners = CubeBlock::FaceCorners[face];
      const auto& uvs = info.uvs[facing][face];
      for (int k = 0; k < 4; ++k) {
        vertex[k] = corners[k] + position;
        normal[k] = direction;
        uv[k] = uvs[k];
      }
      vertex += 4;
      normal += 4;
      uv += 4;
      for (int k = 0; k < 6; ++k) triangle[k] = next + CubeBlock::BaseTriangles[k];
      triangle += 6;
      next += 4;
    }
    // Water's colour mark, as Block_Water adds it.
    if (info.shape == Shape::Water) {
      const int count = 4 * kFaceCount[visible];
      for (int k = 0; k < count; ++k) color[k] = Engine::Color(0, 0, 1, 1);
      color += count;
    }
  }

  void Plant(const IdInfo& info, Engine::Vec3 position) {
    for (int k = 0; k < 16; ++k) {
      vertex[k] = position + PlaneBlock::Corners[k];
      color[k] = PlaneBlock::BaseColors[k % 4];
      normal[k] = Engine::Vec3(0, 0, 1);
      uv[k] = info.plantUVs[k];
    }
    for (int k = 0; k < 24; ++k) triangle[k] = next + PlaneBlock::BaseTriangles[k];
    vertex += 16;
    color += 16;
    normal += 16;
    uv += 16;
    triangle += 24;
    next += 16;
  }

  void SidesAndLight(const uint8_t* flags, int slot, unsigned visible, uint8_t level) {
    const OcclusionSteps& occlusion = Occlusion();
    // Opacity is bit 0 of the flags, so a flag converts to the occlusion value at once.
    auto solid = [&](int step) { return static_cast<float>(flags[slot + step] & Snap::kOpaque); };
    for (int face = 0; face < 6; ++face) {
      if (!((visible >> face) & 1)) continue;
      // The up face marks an open top on all four corners.
      const float topMark =
          face == 0 ? 0.5f * static_cast<float>((flags[slot + Snap::StepY] & Snap::kTransparent) >> 1) : 0.0f;
      for (int k = 0; k < 4; ++k) {
        const int* steps = occlusion.steps[face][k];
        side[k] = Engine::Vec3(solid(steps[0]), solid(steps[1]), solid(steps[2]) + topMark);
        light[k] = Engine::Vec2(level, 0);
      }
      side += 4;
      light += 4;
    }
  }
};

static_assert(ChunkSnapshot::kOpaque == 1 && ChunkSnapshot::kTransparent == 2);

ChunkMesher::ChunkMesher() {
  infos.reserve(256);
  cells.reserve(LightPass::CellCount);
}

uint8_t ChunkMesher::KindsOf(const Block& block) {
  uint8_t kinds = 0;
  if (!dynamic_cast<const ObjectBlock*>(&block) &&
      (dynamic_cast<const Block_LeavesOak*>(&block) || !block.IsTransparent())) {
    kinds |= kOpaqueKind;
  }
  if (dynamic_cast<const Block_Water*>(&block)) kinds |= kWaterKind;
  if (dynamic_cast<const PlaneBlock*>(&block)) kinds |= kFoliageKind;
  return kinds;
}

int16_t ChunkMesher::InfoOf(uint32_t id) {
  if (infoIndex[id] != kNoInfo) return infoIndex[id];
  IdInfo info;
  info.block = Block::Create(id);
  info.kinds = KindsOf(*info.block);
  const std::type_info& type = typeid(*info.block);
  // Only classes whose GenerateMesh is the cube's, water's or the plant's take the tables.
  if (info.block->block && (type == typeid(CubeBlock) || type == typeid(Block_CraftTable) ||
                            type == typeid(Block_LeavesOak) || type == typeid(Block_Glass))) {
    info.shape = Shape::Cube;
  } else if (info.block->block && type == typeid(Block_Water)) {
    info.shape = Shape::Water;
  } else if (type == typeid(PlaneBlock)) {
    info.shape = Shape::Plant;
  }
  // The atlas coordinates as the block's own mesher gives them.
  if (info.shape == Shape::Cube || info.shape == Shape::Water) {
    for (int facing = 0; facing < 4; ++facing) {
      probe.Clear();
      info.block->GenerateMesh(probe, kAllFaces, {0, 0, 0}, kFacings[facing], false);
      for (int face = 0; face < 6; ++face) {
        for (int k = 0; k < 4; ++k) info.uvs[facing][face][k] = probe._uvs[face * 4 + k];
      }
      if (info.uvs[facing] != info.uvs[0]) info.turns = true;
    }
  } else if (info.shape == Shape::Plant) {
    probe.Clear();
    static_cast<const PlaneBlock*>(info.block)->GenerateNormalPlaneMesh(probe, {0, 0, 0});
    std::copy(probe._uvs.begin(), probe._uvs.end(), info.plantUVs.begin());
  }
  infoIndex[id] = static_cast<int16_t>(infos.size());
  infos.push_back(info);
  return infoIndex[id];
}

void ChunkMesher::Build(const ChunkSnapshot& chunk, std::span<const uint8_t, LightPass::CellCount> grid,
                        BlockMeshData& opaque, BlockMeshData& water, BlockMeshData& foliage) {
  snapshot = &chunk;
  lights = grid.data();
  outputs = {&opaque, &water, &foliage};
  infoIndex.fill(kNoInfo);
  infos.clear();
  if (FindCells(chunk)) {
    AppendCells();
  } else {
    WriteCells();
  }
}

bool ChunkMesher::FindCells(const ChunkSnapshot& chunk) {
  cells.clear();
  bool needsVirtuals = false;
  const uint32_t* const ids = chunk.Ids();
  const uint8_t* const flags = chunk.Flags();
  // Byte masks: a drawn cell, moved onto the transparent bit, and an open neighbour.
  constexpr uint64_t kMeshedBytes = kEveryByte * Snap::kMeshed;
  constexpr uint64_t kOpenBytes = kEveryByte * Snap::kTransparent;
  static_assert(Snap::kMeshed == Snap::kTransparent << 1);
  for (int x = 0; x < LightPass::SizeX; ++x) {
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      const int column = Snap::Slot(x, 0, z);
      for (int y0 = 0; y0 < LightPass::SizeY; y0 += 8) {
        const int run = column + y0;
        const uint64_t meshed = Load8(flags + run) & kMeshedBytes;
        if (meshed == 0) continue;
        const uint64_t open = (Load8(flags + run - Snap::StepY) | Load8(flags + run + Snap::StepY) |
                               Load8(flags + run - Snap::StepX) | Load8(flags + run + Snap::StepX) |
                               Load8(flags + run - Snap::StepZ) | Load8(flags + run + Snap::StepZ)) &
                              kOpenBytes;
        // One bit per cell that is drawn and has some open neighbour.
        for (uint64_t found = (meshed >> 1) & open; found != 0; found &= found - 1) {
          const int y = y0 + __builtin_ctzll(found) / 8;
          const int slot = column + y;
          const uint32_t id = ids[slot];
          unsigned visible = 0;
          for (int face = 0; face < 6; ++face) {
            const int next = slot + kFaceStep[face];
            if ((flags[next] & Snap::kTransparent) && ids[next] != id) visible |= 1u << face;
          }
          // The lowest layer's down neighbour is the cell itself.
          if (y == 0) visible &= ~kDownFace;
          if (visible == 0) continue;
          const int16_t info = id < 256 ? InfoOf(id) : kNoInfo;
          needsVirtuals |= info == kNoInfo || infos[info].shape == Shape::Other;
          cells.push_back({slot, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z),
                           static_cast<uint8_t>(visible), info});
        }
      }
    }
  }
  return needsVirtuals;
}

void ChunkMesher::WriteCells() {
  // Entries per sub-mesh: four per cube face, sixteen per plant; light and occlusion four per
  // visible face of either.
  size_t geometry[3] = {}, triangles[3] = {}, colors[3] = {}, channels[3] = {};
  for (const Cell& cell : cells) {
    const IdInfo& info = infos[cell.info];
    const size_t faces = kFaceCount[cell.visible];
    for (int kind = 0; kind < 3; ++kind) {
      if (!(info.kinds & (1 << kind))) continue;
      channels[kind] += 4 * faces;
      if (info.shape == Shape::Plant) {
        geometry[kind] += 16;
        triangles[kind] += 24;
        colors[kind] += 16;
      } else {
        geometry[kind] += 4 * faces;
        triangles[kind] += 6 * faces;
        if (info.shape == Shape::Water) colors[kind] += 4 * faces;
      }
    }
  }
  // Every entry is written below, so the lists are resized without clearing: storage and
  // entries from the last build are reused as they are.
  Cursor cursors[3];
  for (int kind = 0; kind < 3; ++kind) {
    BlockMeshData& data = *outputs[kind];
    data._vertices.resize(geometry[kind]);
    data._normals.resize(geometry[kind]);
    data._uvs.resize(geometry[kind]);
    data._colors.resize(colors[kind]);
    data._triangles.resize(triangles[kind]);
    data._lights.resize(channels[kind]);
    data._sides.resize(channels[kind]);
    cursors[kind] = {data._vertices.data(),  data._normals.data(), data._uvs.data(),
                     data._colors.data(),    data._triangles.data(), data._lights.data(),
                     data._sides.data(),     0};
  }
  const uint8_t* const flags = snapshot->Flags();
  const Engine::Int3 origin = snapshot->Origin();
  for (const Cell& cell : cells) {
    const IdInfo& info = infos[cell.info];
    const Engine::Vec3 position(cell.x, cell.y, cell.z);
    const uint8_t level = lights[LightPass::Index(cell.x, cell.y, cell.z)];
    for (int kind = 0; kind < 3; ++kind) {
      if (!(info.kinds & (1 << kind))) continue;
      Cursor& cursor = cursors[kind];
      if (info.shape == Shape::Plant) {
        cursor.Plant(info, position);
      } else {
        const int facing =
            info.turns ? CubeBlock::FacingOf(Block::GetForward(origin + Engine::Int3(cell.x, cell.y, cell.z))) : 0;
        cursor.Cube(info, facing, position, cell.visible);
      }
      cursor.SidesAndLight(flags, cell.slot, cell.visible, level);
    }
  }
}

void ChunkMesher::AppendCells() {
  for (BlockMeshData* data : outputs) data->Clear();
  for (const Cell& cell : cells) {
    if (cell.info == kNoInfo) {
      Block* block = Block::Create(snapshot->Ids()[cell.slot]);
      const uint8_t kinds = KindsOf(*block);
      for (int kind = 0; kind < 3; ++kind) {
        if (kinds & (1 << kind)) AppendOther(*block, *outputs[kind], cell);
      }
      continue;
    }
    const IdInfo& info = infos[cell.info];
    for (int kind = 0; kind < 3; ++kind) {
      if (info.kinds & (1 << kind)) AppendOther(*info.block, *outputs[kind], cell);
    }
  }
}

void ChunkMesher::AppendOther(Block& block, BlockMeshData& data, const Cell& cell) {
  const Engine::Int3 local(cell.x, cell.y, cell.z);
  const Engine::Int3 world = snapshot->Origin() + local;
  const std::array<bool, 6> faces = FaceFlags(cell.visible);
  block.GenerateMesh(data, faces, local, Block::GetForward(world), false);
  Block::GetVertexAOSides(data._sides, faces, world, *snapshot);
  Block::GetLight(faces, lights[LightPass::Index(cell.x, cell.y, cell.z)], data._lights);
}

}  // namespace Qub
