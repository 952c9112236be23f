/*
 * Holds the shared block objects, one per id, and the helpers that place, dig, orient and mesh
 * them. FillRegistry stores the tables and then builds objects through Create; on an empty slot
 * CreateSlow asks GetBlock for an object, and GetBlock picks the class by the name ClassOf
 * returns. Constructors read table rows through the same stored pointer, so the tables must be set
 * first. The meshing helpers at the end keep no state: they turn a cell's neighbours, light and
 * tile into per-vertex values in one common face order.
 */
#include "game/blocks/Block.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/blocks/BlockClassTable.h"
#include "game/blocks/BlockLookup.h"
#include "game/blocks/CubeBlock.h"
#include "game/blocks/PlaneBlock.h"
#include "game/blocks/VoxelBlock.h"
#include "game/ui/UI.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/KitRandom.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto BlockCreateLog = Lumo::GameLog("Block.Create", Engine::LogTag::Form::Plain);
constexpr auto BlockInstallLog = Lumo::GameLog("Block.Install", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

namespace {

// Set by FillRegistry before other threads start; read by constructors on any thread.
const BlockTables* registryTables = nullptr;

// Empty until SetCreativeQuery is called; an empty query counts as not Creative.
std::function<bool()> creativeQuery;

}  // namespace

// The index is shared: visibility arrays, CubeBlock::OcclusionPairs and the test for face 0 in
// FaceTriples all rely on this order, so they must change together.
const std::array<Engine::Vec3, 6> Block::FACE_DIRECTIONS = {
    Engine::Vec3(0, 1, 0),  Engine::Vec3(0, -1, 0), Engine::Vec3(1, 0, 0),
    Engine::Vec3(-1, 0, 0), Engine::Vec3(0, 0, 1),  Engine::Vec3(0, 0, -1)};

// A null slot means that the id has no object yet.
std::array<std::atomic<Block*>, Block::RegistrySize> Block::sharedDatas{};
// Only counts up, so a reader that kept an older value can tell by a plain comparison that its
// results are stale.
std::atomic<uint64_t> Block::registryGeneration{0};
BlockForwardMap Block::ForwardMap;

Block::Block(uint32_t id) : Block(id, false) {}

// The test against 256 must come before the cast, which would wrap: id 300 would read block row
// 44. Both row pointers are const, so a block built before the tables are set keeps null rows for
// life.
Block::Block(uint32_t id, bool plant)
    : ID(id),
      block(registryTables && id < 256 ? registryTables->OnGetBlockConfig(static_cast<uint8_t>(id))
                                       : nullptr),
      item(registryTables ? registryTables->OnGetItemConfig(id) : nullptr),
      isPlant(plant) {}

// The timer belongs to the shared object, so all cells of one id use the same one and moving to
// another cell starts over. With a total of 2 seconds begun at 10, time 10.5 gives 0.25, and 12 or
// later gives 1.
float Block::OnTimeOperate(Engine::Int3 worldPosition, bool reset,
                           const std::function<float()>& onGetTotalValue) {
  const float total = onGetTotalValue();
  const double now = Engine::Time::time();
  if (worldPosition != lastOperatePosition || reset) {
    lastOperatePosition = worldPosition;
    lastOperateTime = now;
  }
  // The zero test also keeps the division below from dividing by 0.
  if (total == 0 || (creativeQuery && creativeQuery())) return 1;
  const float progress = static_cast<float>((now - lastOperateTime) / total);
  return progress < 0 ? 0 : std::min(progress, 1.0f);
}

float Block::DigTime(int grade) const {
  if (!block || block->Time.empty()) return 0;
  const int last = static_cast<int>(block->Time.size()) - 1;
  // Grades beyond the list use its last entry: with three times, grade 5 reads index 2.
  return block->Time[static_cast<size_t>(std::clamp(grade, 0, last))];
}

bool Block::Place(Engine::Int3 cell) const {
  ChunkSystem* chunks = QubWorld::Entity;
  return chunks != nullptr && chunks->ModifyAndUpdateBlock(cell, ID);
}

bool Block::WeightedDrop(std::vector<uint32_t>& items) const {
  if (!block || Lumo::KitRandom::Range(0, 100) > block->Weight) return false;
  items.push_back(block->DropItem);
  return true;
}

// A block without times has a total of 0, so it breaks on the first call.
float Block::PlainDig(Engine::Int3 cell, bool reset) {
  return OnTimeOperate(cell, reset, [this] { return DigTime(0); });
}

bool Block::IsUIMissing() {
  if (UI::Instance() != nullptr) return false;
  Lumo::Utilities::Warn("没有UIInstance");
  return true;
}

// Measures the angle from +z towards +x, in 0..360, and picks the quarter it falls in. For (-1, 0,
// 0) the arc cosine gives 90, the sign makes it -90, adding 360 gives 270, and the result is (-1,
// 0, 0). A direction with no horizontal part skips the division, keeps angle 0 and faces forward.
Engine::Vec3 Block::CalculeteForward(Engine::Vec3 direction) const {
  // Float arithmetic throughout, so that exactly 45 degrees stays 45 and snaps forward.
  const Engine::Vec3 flat(direction.x, 0, direction.z);
  const float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
  float angle = 0;
  if (length >= 1e-15f) {
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(flat.z / length, -1.0f, 1.0f);
    angle = std::acos(cosine) * 57.29578f;
  }
  // (0, 0, 1) x flat = (0, flat.x, 0): its dot with up is flat.x.
  if (flat.x < 0) angle = -angle;
  if (angle < 0) angle += 360;
  if (angle > 45 && angle <= 135) return {1, 0, 0};
  if (angle > 135 && angle <= 225) return {0, 0, -1};
  if (angle > 225 && angle <= 315) return {-1, 0, 0};
  return {0, 0, 1};
}

// The item row decides first, then the block row, and a BlockType counts only if the class table
// knows it. A block row with an unknown type still picks between plant and cube by IsPlant. Ids
// from 256 up have no block row, so without a known item type they become "VoxelBlock".
std::string Block::ClassOf(uint32_t id) {
  constexpr std::string_view prefix = "Block_";
  if (const BlockTables* tables = registryTables) {
    if (const ItemConfig* itemRow = tables->OnGetItemConfig(id); itemRow && BlockClassTable::Find(itemRow->BlockType)) {
      return std::string(prefix) + itemRow->BlockType;
    }
    if (id < 256) {
      if (const BlockConfig* blockRow = tables->OnGetBlockConfig(static_cast<uint8_t>(id))) {
        if (BlockClassTable::Find(blockRow->BlockType)) return std::string(prefix) + blockRow->BlockType;
        return blockRow->IsPlant ? "PlaneBlock" : "CubeBlock";
      }
    }
  }
  return "VoxelBlock";
}

std::unique_ptr<Block> Block::GetBlock(uint32_t id) {
  const std::string kind = ClassOf(id);
  if (kind == "PlaneBlock") return std::make_unique<PlaneBlock>(id);
  if (kind == "CubeBlock") return std::make_unique<CubeBlock>(id);
  if (kind == "VoxelBlock") return std::make_unique<VoxelBlock>(id);
  // Only prefixed names get this far, and ClassOf returns one only after the same lookup
  // succeeded, so Find has a factory to call. A new unprefixed name in ClassOf needs its own
  // branch above.
  return BlockClassTable::Find(std::string_view(kind).substr(std::string_view("Block_").size()))(id);
}

Block* Block::CreateSlow(uint32_t id) {
  if (id >= RegistrySize) {
    BlockCreateLog.Error(
        fmt::format("id {} is outside the registry (0..{}); air is used", id, RegistrySize - 1));
    // Air is 255 and inside the registry, so this call cannot come back here.
    return Create(Air);
  }
  std::unique_ptr<Block> made = GetBlock(id);
  Block* expected = nullptr;
  // Publishes the finished object only if the slot is still null. The release half pairs with the
  // acquire load in Create, so a thread that sees the pointer also sees the built object. On
  // failure expected receives the winner's pointer, and made deletes the losing object on return.
  if (sharedDatas[id].compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel,
                                              std::memory_order_acquire)) {
    return made.release();
  }
  // Another thread stored its object first: that one is the id's object from now on.
  return expected;
}

void Block::FillRegistry(const BlockTables& tables) {
  registryGeneration.fetch_add(1, std::memory_order_acq_rel);
  // Must be set before the first Create, since ClassOf and the constructors read it. Create leaves
  // filled slots alone, so objects made from earlier tables stay unless ClearRegistry runs first.
  registryTables = &tables;
  for (uint32_t id = 0; id < 256; ++id) Create(id);
  for (const uint32_t id : tables.AllIds()) {
    if (id >= RegistrySize) {
      Lumo::Utilities::Error(
          fmt::format("Block registry: table id {} is outside the registry (0..{})", id,
                      RegistrySize - 1));
      continue;
    }
    Create(id);
  }
}

bool Block::IsRegistryFilled() { return registryTables != nullptr; }

void Block::ClearRegistry() {
  registryGeneration.fetch_add(1, std::memory_order_acq_rel);
  // Pointers that callers got from Create dangle after this.
  for (auto& slot : sharedDatas) delete slot.exchange(nullptr);
  registryTables = nullptr;
}

void Block::Install(std::unique_ptr<Block> block) {
  const uint32_t id = block->ID;
  if (id >= RegistrySize) {
    BlockInstallLog.Error(fmt::format("id {} is outside the registry", id));
    return;
  }
  registryGeneration.fetch_add(1, std::memory_order_acq_rel);
  // An empty slot yields null, which delete accepts. Pointers handed out earlier for this id
  // become invalid.
  delete sharedDatas[id].exchange(block.release());
}

void Block::SetCreativeQuery(std::function<bool()> isCreative) {
  creativeQuery = std::move(isCreative);
}

void Block::AddForward(const Block& block, Engine::Int3 position, Engine::Vec3 direction) {
  // CalculeteForward is virtual, so the kind of block decides how its facing snaps.
  ForwardMap.Add(position, block.CalculeteForward(direction));
}

Engine::Vec3 Block::GetForward(Engine::Int3 position) { return ForwardMap.Get(position); }

void Block::DelForward(Engine::Int3 position) { ForwardMap.Delete(position); }

BlockForwardMap::Map Block::SerializeForwardData() { return ForwardMap.Copy(); }

void Block::DeserializeForwardData(BlockForwardMap::Map map) { ForwardMap.Replace(std::move(map)); }

// The atlas has 28 tiles each way. Rows count from the top while v grows upwards, hence the 1
// minus: tile [0, 0] spans u from 0.0001 to about 0.0356 and v from about 0.9644 to 0.9999. The
// corners run bottom right, top right, top left, bottom left.
std::array<Engine::Vec2, 4> Block::GetUVs(int i, int j) {
  constexpr float t = 1.0f / 28, e = 0.0001f;
  const float u0 = i * t + e, u1 = i * t + t - e;
  const float vTop = 1 - (j * t + e), vBottom = 1 - (j * t + t - e);
  return {Engine::Vec2(u1, vBottom), Engine::Vec2(u1, vTop), Engine::Vec2(u0, vTop),
          Engine::Vec2(u0, vBottom)};
}

namespace {

const Engine::Int3 kUp(0, 1, 0);

float Solid(const BlockLookup& blocks, Engine::Int3 cell) {
  return blocks.IsOpaque(cell) ? 1.0f : 0.0f;
}

// Looks at the layer of cells in front of the face: for each corner the two side cells and the
// diagonal one between them. An up face below a transparent cell adds 0.5 to the third value,
// which is then 0.5 or 1.5 instead of 0 or 1, so the solid bit can still be told apart.
void FaceTriples(int face, Engine::Int3 pos, const BlockLookup& blocks, Engine::Vec3* out) {
  const Engine::Int3 front = pos + Engine::Int3(Block::FACE_DIRECTIONS[face]);
  const float topMark =
      face == 0 && blocks.IsTransparent(pos + kUp) ? 0.5f : 0.0f;
  for (int k = 0; k < 4; ++k) {
    const Engine::Int3 a = CubeBlock::OcclusionPairs[face][k][0], b = CubeBlock::OcclusionPairs[face][k][1];
    out[k] = Engine::Vec3(Solid(blocks, front + a), Solid(blocks, front + b),
                          Solid(blocks, front + a + b) + topMark);
  }
}

}  // namespace

void Block::GetVertexAOSides(std::vector<Engine::Vec3>& sides,
                             const std::array<bool, 6>& visibility, Engine::Int3 pos,
                             const BlockLookup& blocks) {
  for (int face = 0; face < 6; ++face) {
    // Hidden faces add nothing, which keeps sides in step with the four entries per visible face
    // that GetLight writes.
    if (!visibility[face]) continue;
    Engine::Vec3 triples[4];
    FaceTriples(face, pos, blocks, triples);
    sides.insert(sides.end(), triples, triples + 4);
  }
}

std::array<Engine::Vec3, 4> Block::GetVertexAOSides(Engine::Vec3 direction, Engine::Int3 pos,
                                                    const BlockLookup& blocks) {
  std::array<Engine::Vec3, 4> triples{};
  for (int face = 0; face < 6; ++face) {
    // The direction must equal a table entry; (0, 2, 0) matches none and leaves zeros.
    if (FACE_DIRECTIONS[face] == direction) FaceTriples(face, pos, blocks, triples.data());
  }
  return triples;
}

void Block::GetLight(const std::array<bool, 6>& visibility, uint8_t light,
                     std::vector<Engine::Vec2>& lights, uint8_t skyLight) {
  const Engine::Vec2 entry(light, skyLight);
  for (const bool visible : visibility) {
    // With light 7, skyLight 15 and two visible faces, eight copies of (7, 15) are appended.
    if (visible) lights.insert(lights.end(), 4, entry);
  }
}

}  // namespace Qub
