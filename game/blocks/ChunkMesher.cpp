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

// Four floats or ints: most entries are written sixteen bytes at a time.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

template <class T>
void Put(void* to, const T& value) {
  std::memcpy(to, &value, sizeof value);
}

// One cube face's four corners and four normals, each as three words of four floats.
struct FaceWords {
  Float4 corners[3];
  Float4 normals[3];
};

const std::array<FaceWords, 6>& CubeFaceWords() {
  static const std::array<FaceWords, 6> words = [] {
    std::array<FaceWords, 6> all{};
    for (int face = 0; face < 6; ++face) {
      const Engine::Vec3 normals[4] = {Block::FACE_DIRECTIONS[face], Block::FACE_DIRECTIONS[face],
                                       Block::FACE_DIRECTIONS[face], Block::FACE_DIRECTIONS[face]};
      std::memcpy(all[face].corners, CubeBlock::FaceCorners[face].data(), sizeof all[face].corners);
      std::memcpy(all[face].normals, normals, sizeof all[face].normals);
    }
    return all;
  }();
  return words;
}

// Two occlusion triples by six opacity bits (side1, side2, corner of the first, then of the
// second), without and with the up face's open-top mark on the corners.
struct TriplePair {
  float values[6];
};

const std::array<std::array<TriplePair, 64>, 2>& TriplePairs() {
  static const std::array<std::array<TriplePair, 64>, 2> pairs = [] {
    std::array<std::array<TriplePair, 64>, 2> all{};
    for (int marked = 0; marked < 2; ++marked) {
      const float mark = marked ? 0.5f : 0.0f;
      for (int bits = 0; bits < 64; ++bits) {
        float* v = all[marked][bits].values;
        for (int n = 0; n < 6; ++n) v[n] = static_cast<float>((bits >> n) & 1);
        v[2] += mark;
        v[5] += mark;
      }
    }
    return all;
  }();
  return pairs;
}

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

  void Cube(const IdInfo& info, int facing, int x, int y, int z, unsigned visible,
            const uint8_t* flags, int slot, uint8_t level, uint8_t skyLevel) {
    const std::array<FaceWords, 6>& faces = CubeFaceWords();
    const auto& pairs = TriplePairs();
    const OcclusionSteps& occlusion = Occlusion();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
    // The cell position laid over three words of four corner coordinates.
    const Float4 position[3] = {{fx, fy, fz, fx}, {fy, fz, fx, fy}, {fz, fx, fy, fz}};
    const float lit = static_cast<float>(level), sky = static_cast<float>(skyLevel);
    const Float4 lights = {lit, sky, lit, sky};
    // Opacity is bit 0 of the flags.
    auto solid = [&](int step) { return static_cast<unsigned>(flags[slot + step] & Snap::kOpaque); };
    for (int face = 0; face < 6; ++face) {
      if (!((visible >> face) & 1)) continue;
      const FaceWords& words = faces[face];
      for (int w = 0; w < 3; ++w) {
        Put(reinterpret_cast<float*>(vertex) + 4 * w, words.corners[w] + position[w]);
        Put(reinterpret_cast<float*>(normal) + 4 * w, words.normals[w]);
      }
      std::memcpy(uv, info.uvs[facing][face].data(), 4 * sizeof(Engine::Vec2));
      Put(triangle, Int4{next, next + 1, next + 2, next});
      triangle[4] = next + 2;
      triangle[5] = next + 3;
      // The up face marks an open top on all four corners.
      const int marked = face == 0 ? (flags[slot + Snap::StepY] & Snap::kTransparent) >> 1 : 0;
      const auto& steps = occlusion.steps[face];
      for (int half = 0; half < 2; ++half) {
        const int* a = steps[2 * half];
        const int* b = steps[2 * half + 1];
        const unsigned bits = solid(a[0]) | solid(a[1]) << 1 | solid(a[2]) << 2 | solid(b[0]) << 3 |
                              solid(b[1]) << 4 | solid(b[2]) << 5;
        std::memcpy(side + 2 * half, pairs[marked][bits].values, sizeof(TriplePair));
      }
      Put(light, lights);
      Put(light + 2, lights);
      vertex += 4;
      normal += 4;
      uv += 4;
      triangle += 6;
      side += 4;
      light += 4;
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

  void SidesAndLight(const uint8_t* flags, int slot, unsigned visible, uint8_t level, uint8_t skyLevel) {
    const OcclusionSteps& occlusion = Occlusion();
    auto solid = [&](int step) { return static_cast<float>(flags[slot + step] & Snap::kOpaque); };
    for (int face = 0; face < 6; ++face) {
      if (!((visible >> face) & 1)) continue;
      const float topMark =
          face == 0 ? 0.5f * static_cast<float>((flags[slot + Snap::StepY] & Snap::kTransparent) >> 1) : 0.0f;
      for (int k = 0; k < 4; ++k) {
        const int* steps = occlusion.steps[face][k];
        side[k] = Engine::Vec3(solid(steps[0]), solid(steps[1]), solid(steps[2]) + topMark);
        light[k] = Engine::Vec2(level, skyLevel);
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
                        std::span<const uint8_t, LightPass::CellCount> skyGrid, BlockMeshData& opaque,
                        BlockMeshData& water, BlockMeshData& foliage) {
  snapshot = &chunk;
  lights = grid.data();
  skyLights = skyGrid.data();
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
  sizes = {};
  bool needsVirtuals = false;
  const uint32_t* const ids = chunk.Ids();
  const uint8_t* const flags = chunk.Flags();
  // Byte masks: a drawn cell, moved onto the transparent bit, and an open neighbour.
  constexpr uint64_t kMeshedBytes = kEveryByte * Snap::kMeshed;
  constexpr uint64_t kOpenBytes = kEveryByte * Snap::kTransparent;
  static_assert(Snap::kMeshed == Snap::kTransparent << 1);
  static_assert(Snap::StepZ == 1 && LightPass::SizeZ == 16, "a row is two words of flags");
  for (int x = 0; x < LightPass::SizeX; ++x) {
    // Rows along z are tested eight cells a word; the cells found are then taken by column,
    // so they come out in x, z, y order.
    std::array<std::array<uint64_t, 2>, LightPass::SizeZ> found{};
    for (int y = 0; y < LightPass::SizeY; ++y) {
      for (int half = 0; half < 2; ++half) {
        const int run = Snap::Slot(x, y, 8 * half);
        const uint64_t meshed = Load8(flags + run) & kMeshedBytes;
        if (meshed == 0) continue;
        const uint64_t open = (Load8(flags + run - Snap::StepY) | Load8(flags + run + Snap::StepY) |
                               Load8(flags + run - Snap::StepX) | Load8(flags + run + Snap::StepX) |
                               Load8(flags + run - 1) | Load8(flags + run + 1)) &
                              kOpenBytes;
        for (uint64_t bits = (meshed >> 1) & open; bits != 0; bits &= bits - 1) {
          const int z = 8 * half + __builtin_ctzll(bits) / 8;
          found[z][y / 64] |= 1ull << (y % 64);
        }
      }
    }
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      for (int part = 0; part < 2; ++part) {
        for (uint64_t bits = found[z][part]; bits != 0; bits &= bits - 1) {
          const int y = 64 * part + __builtin_ctzll(bits);
          const int slot = Snap::Slot(x, y, z);
          unsigned visible = 0;
          for (int face = 0; face < 6; ++face) {
            visible |= ((flags[slot + kFaceStep[face]] & Snap::kTransparent) >> 1) << face;
          }
          // A face between two blocks of one id stays hidden; only a transparent block can
          // touch a transparent block of its own id.
          const uint32_t id = ids[slot];
          if (flags[slot] & Snap::kTransparent) {
            for (int face = 0; face < 6; ++face) {
              if (ids[slot + kFaceStep[face]] == id) visible &= ~(1u << face);
            }
          }
          // The lowest layer's down neighbour is the cell itself.
          if (y == 0) visible &= ~kDownFace;
          if (visible == 0) continue;
          const int16_t info = id < 256 ? InfoOf(id) : kNoInfo;
          if (info == kNoInfo || infos[info].shape == Shape::Other) {
            needsVirtuals = true;
          } else {
            Count(infos[info], visible);
          }
          cells.push_back({slot, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z),
                           static_cast<uint8_t>(visible), info});
        }
      }
    }
  }
  return needsVirtuals;
}

void ChunkMesher::Count(const IdInfo& info, unsigned visible) {
  // Four entries per cube face, sixteen per plant; light and occlusion four per visible face
  // of either.
  const size_t faces = kFaceCount[visible];
  for (int kind = 0; kind < 3; ++kind) {
    if (!(info.kinds & (1 << kind))) continue;
    Sizes& size = sizes[kind];
    size.channels += 4 * faces;
    if (info.shape == Shape::Plant) {
      size.geometry += 16;
      size.triangles += 24;
      size.colors += 16;
    } else {
      size.geometry += 4 * faces;
      size.triangles += 6 * faces;
      if (info.shape == Shape::Water) size.colors += 4 * faces;
    }
  }
}

void ChunkMesher::WriteCells() {
  // Every entry is written below, so the lists are resized without clearing: storage and
  // entries from the last build are reused as they are.
  Cursor cursors[3];
  for (int kind = 0; kind < 3; ++kind) {
    BlockMeshData& data = *outputs[kind];
    const Sizes& size = sizes[kind];
    data._vertices.resize(size.geometry);
    data._normals.resize(size.geometry);
    data._uvs.resize(size.geometry);
    data._colors.resize(size.colors);
    data._triangles.resize(size.triangles);
    data._lights.resize(size.channels);
    data._sides.resize(size.channels);
    cursors[kind] = {data._vertices.data(),  data._normals.data(), data._uvs.data(),
                     data._colors.data(),    data._triangles.data(), data._lights.data(),
                     data._sides.data(),     0};
  }
  const uint8_t* const flags = snapshot->Flags();
  const Engine::Int3 origin = snapshot->Origin();
  for (const Cell& cell : cells) {
    const IdInfo& info = infos[cell.info];
    const Engine::Vec3 position(cell.x, cell.y, cell.z);
    const int index = LightPass::Index(cell.x, cell.y, cell.z);
    const uint8_t level = lights[index], skyLevel = skyLights[index];
    for (int kind = 0; kind < 3; ++kind) {
      if (!(info.kinds & (1 << kind))) continue;
      Cursor& cursor = cursors[kind];
      if (info.shape == Shape::Plant) {
        cursor.Plant(info, position);
        cursor.SidesAndLight(flags, cell.slot, cell.visible, level, skyLevel);
      } else {
        const int facing =
            info.turns ? CubeBlock::FacingOf(Block::GetForward(origin + Engine::Int3(cell.x, cell.y, cell.z))) : 0;
        cursor.Cube(info, facing, cell.x, cell.y, cell.z, cell.visible, flags, cell.slot, level, skyLevel);
      }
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
  const int index = LightPass::Index(cell.x, cell.y, cell.z);
  Block::GetLight(faces, lights[index], data._lights, skyLights[index]);
}

}  // namespace Qub
