#include "game/blocks/ChunkMesher.h"

#include <cassert>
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

// Each face's occlusion cells round the cell in front of it, as slot offsets: the four side
// cells (side1 of triple k is side k) and the four corner cells (corner k of triple k). A
// triple's side2 is a neighbouring triple's side1, so eight reads serve the twelve values. By
// the opacity of the eight (bit k side k, bit 4 + k corner k), the TriplePairs entries of the
// face's two halves (triples 0 and 1 in the low byte, 2 and 3 in the high byte).
struct OcclusionRings {
  int cells[6][8];
  uint16_t halves[6][256];
  OcclusionRings() {
    for (int face = 0; face < 6; ++face) {
      const Engine::Int3 front(Block::FACE_DIRECTIONS[face]);
      const auto& pairs = CubeBlock::OcclusionPairs[face];
      int sideTwo[4] = {};
      for (int k = 0; k < 4; ++k) {
        cells[face][k] = StepOf(front + pairs[k][0]);
        cells[face][4 + k] = StepOf(front + pairs[k][0] + pairs[k][1]);
        for (int j = 0; j < 4; ++j) {
          if (pairs[j][0] == pairs[k][1]) sideTwo[k] = j;
        }
        assert(pairs[sideTwo[k]][0] == pairs[k][1] && "side2 of a triple is side1 of another");
      }
      for (unsigned ring = 0; ring < 256; ++ring) {
        auto bit = [&](int n) { return (ring >> n) & 1u; };
        auto half = [&](int t) {
          return bit(t) | bit(sideTwo[t]) << 1 | bit(4 + t) << 2 | bit(t + 1) << 3 | bit(sideTwo[t + 1]) << 4 |
                 bit(5 + t) << 5;
        };
        halves[face][ring] = static_cast<uint16_t>(half(0) | half(2) << 8);
      }
    }
  }
};

const OcclusionRings& Occlusion() {
  static const OcclusionRings rings;
  return rings;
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

// Writes the four occlusion triples of a face of the cell at slot; marked: the open-top mark.
// Inlined into the per-face loops, where it is most of the work.
[[gnu::always_inline]] inline void PutTriples(Engine::Vec3* side, const uint8_t* flags, int slot, int face,
                                              int marked) {
  const OcclusionRings& rings = Occlusion();
  const int* cells = rings.cells[face];
  const uint8_t* const at = flags + slot;
  unsigned ring = 0;
  // Opacity is bit 0 of the flags.
#pragma GCC unroll 8
  for (int n = 0; n < 8; ++n) ring |= static_cast<unsigned>(at[cells[n]] & Snap::kOpaque) << n;
  const uint16_t halves = rings.halves[face][ring];
  const auto& pairs = TriplePairs()[marked];
  std::memcpy(side, pairs[halves & 0xFF].values, sizeof(TriplePair));
  std::memcpy(side + 2, pairs[halves >> 8].values, sizeof(TriplePair));
}

// The open-top mark of an up face: 1 when the cell above is transparent.
int TopMark(const uint8_t* flags, int slot, int face) {
  return face == 0 ? (flags[slot + Snap::StepY] & Snap::kTransparent) >> 1 : 0;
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
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
    // The cell position laid over three words of four corner coordinates.
    const Float4 position[3] = {{fx, fy, fz, fx}, {fy, fz, fx, fy}, {fz, fx, fy, fz}};
    const float lit = static_cast<float>(level), sky = static_cast<float>(skyLevel);
    const Float4 lights = {lit, sky, lit, sky};
    // Visible faces in FACE_DIRECTIONS order, a bit at a time.
    for (unsigned bits = visible; bits != 0; bits &= bits - 1) {
      const int face = __builtin_ctz(bits);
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
      PutTriples(side, flags, slot, face, TopMark(flags, slot, face));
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
    // Visible faces in FACE_DIRECTIONS order, a bit at a time.
    for (unsigned bits = visible; bits != 0; bits &= bits - 1) {
      const int face = __builtin_ctz(bits);
      PutTriples(side, flags, slot, face, TopMark(flags, slot, face));
      for (int k = 0; k < 4; ++k) light[k] = Engine::Vec2(level, skyLevel);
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
  // The per-id tables hold while the registry does.
  if (const uint64_t generation = Block::RegistryGeneration(); generation != infoGeneration) {
    infoIndex.fill(kNoInfo);
    infos.clear();
    infoGeneration = generation;
  }
  for (IdInfo& info : infos) info.cells = info.faces = 0;
  if (FindCells(chunk)) {
    AppendCells();
  } else {
    Count();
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
#pragma GCC unroll 6
          for (int face = 0; face < 6; ++face) {
            visible |= ((flags[slot + kFaceStep[face]] & Snap::kTransparent) >> 1) << face;
          }
          // A face between two blocks of one id stays hidden; only a transparent block can
          // touch a transparent block of its own id.
          const uint32_t id = ids[slot];
          if (flags[slot] & Snap::kTransparent) {
#pragma GCC unroll 6
            for (int face = 0; face < 6; ++face) {
              if (ids[slot + kFaceStep[face]] == id) visible &= ~(1u << face);
            }
          }
          // The lowest layer's down neighbour is the cell itself.
          if (y == 0) visible &= ~kDownFace;
          if (visible == 0) continue;
          const int16_t info = id >= 256 ? kNoInfo : infoIndex[id] != kNoInfo ? infoIndex[id] : InfoOf(id);
          if (info == kNoInfo || infos[info].shape == Shape::Other) {
            needsVirtuals = true;
          } else {
            infos[info].cells += 1;
            infos[info].faces += kFaceCount[visible];
          }
          cells.push_back({slot, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(z),
                           static_cast<uint8_t>(visible), info});
        }
      }
    }
  }
  return needsVirtuals;
}

void ChunkMesher::Count() {
  // Four entries per cube face, sixteen per plant; light and occlusion four per visible face
  // of either.
  sizes = {};
  for (const IdInfo& info : infos) {
    for (int kind = 0; kind < 3; ++kind) {
      if (!(info.kinds & (1 << kind)) || info.shape == Shape::Other) continue;
      Sizes& size = sizes[kind];
      size.channels += 4 * info.faces;
      if (info.shape == Shape::Plant) {
        size.geometry += 16 * info.cells;
        size.triangles += 24 * info.cells;
        size.colors += 16 * info.cells;
      } else {
        size.geometry += 4 * info.faces;
        size.triangles += 6 * info.faces;
        if (info.shape == Shape::Water) size.colors += 4 * info.faces;
      }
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
