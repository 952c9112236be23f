/*
 * Runs a smelter on two clocks, burn time left and progress of the raw item, over three stored
 * slots. Burn is the one step that moves both: it spends fuel time, lets Smelt advance and finish
 * an item, and calls Ignite once the fuel has run out. Both helpers only alter the slots, and Burn
 * writes them to storage when either reports a change. Init must come first, since it sets the
 * position under which the slots are saved.
 */
#include "game/blocks/SmelterEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/blocks/Block.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/tables/Consts.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

// Float steps of 0.02 s never sum to exactly 5 s; this much short still counts as done.
constexpr float kTimeSlack = 1e-3f;

const Table_Item::ItemConfig* ItemRow(const BagItemData* stack) {
  const Block* block = stack ? Block::Create(stack->id) : nullptr;
  return block ? block->item : nullptr;
}

bool IsEmpty(const std::shared_ptr<BagItemData>& slot) { return slot == nullptr || slot->id == Block::Air || slot->count <= 0; }

// Takes one item out of slot; the slot empties with the last.
void TakeOne(std::shared_ptr<BagItemData>& slot) {
  // The slot must not be empty here, as it is dereferenced at once.
  if (--slot->count <= 0) slot.reset();
}

}  // namespace

const Table_Item::SmelterConfig* SmelterEntity::SmelterRow(std::uint32_t rawId) {
  const auto items = Lumo::TableCollection::Get<Table_Item>();
  return items ? items->OnGetSmelterConfig(rawId) : nullptr;
}

bool SmelterEntity::AcceptsRaw(const BagItemData* entering) {
  return entering == nullptr || SmelterRow(entering->id) != nullptr;
}

bool SmelterEntity::AcceptsFuel(const BagItemData* entering) {
  if (entering == nullptr) return true;
  const Table_Item::ItemConfig* row = ItemRow(entering);
  return row && row->BurnValue > 0;
}

void SmelterEntity::Init(Engine::Int3 worldPos) {
  worldPosition = worldPos;
  chunkPos = WorldCell::ChunkOf(worldPos);
  SaveDataManager* save = SaveDataManager::Instance();
  if (save == nullptr) return;
  bagItemDatas = save->ReadBlock(chunkPos, worldPos, Length);
  // Storage may hand back another number of slots, while the code below indexes all three.
  bagItemDatas.resize(Length);
  // Air and used-up stacks become null, so that a plain null test is enough to tell an empty slot,
  // as in NeedTime.
  for (auto& slot : bagItemDatas)
    if (IsEmpty(slot)) slot.reset();
  Store();
}

void SmelterEntity::Store() const {
  if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveBlock(chunkPos, worldPosition, bagItemDatas);
}

float SmelterEntity::BurnMaximum() const {
  // Zero until the first ignition; until then the bar is scaled by the fuel waiting in its slot.
  if (burningValue > 0) return burningValue;
  const Table_Item::ItemConfig* row = ItemRow(bagItemDatas[Fuel].get());
  return row && row->BurnValue > 0 ? row->BurnValue : DefaultBurnValue;
}

float SmelterEntity::NeedTime() const {
  const Table_Item::SmelterConfig* row = bagItemDatas[Raw] ? SmelterRow(bagItemDatas[Raw]->id) : nullptr;
  return row && row->NeedTime > 0 ? row->NeedTime : DefaultNeedTime;
}

void SmelterEntity::FixedUpdate() {
  // While the panel is open it calls Burn itself, so stepping here too would burn at double speed.
  if (!isOpened && Initialization::InitCompleted()) Burn(Engine::Time::fixedDeltaTime());
}

void SmelterEntity::LateUpdate() {
  if (auto* animator = GetComponent<Engine::Animator>())
    animator->CrossFade(IsBurning() ? Consts::Animation::Burning : Consts::Animation::Idle, 0.2f);
}

bool SmelterEntity::Burn(float dt) {
  bool changed = false;
  if (leftBurnTime > 0) {
    leftBurnTime -= dt;
    changed = Smelt(dt);
    if (leftBurnTime > 0) {
      if (changed) Store();
      return changed;
    }
  }
  // Without burning fuel, progress slides back at the speed it grew, down to 0, instead of being
  // lost at once.
  if (creatNeedTime > 0) creatNeedTime = std::max(creatNeedTime - dt, 0.0f);
  // Ignite stands first so that it runs even when changed is already true; the other way round, ||
  // would skip it.
  changed = Ignite() || changed;
  if (changed) Store();
  return changed;
}

bool SmelterEntity::Smelt(float dt) {
  std::shared_ptr<BagItemData>& raw = bagItemDatas[Raw];
  if (IsEmpty(raw)) return false;
  const Table_Item::SmelterConfig* row = SmelterRow(raw->id);
  if (row == nullptr || row->NeedTime <= 0) return false;
  std::shared_ptr<BagItemData>& product = bagItemDatas[Product];
  const auto creat = static_cast<std::uint32_t>(row->Creat);
  // A different product blocks the slot; the fuel burns on, but progress stands still.
  if (!IsEmpty(product) && product->id != creat) return false;
  creatNeedTime += dt;
  if (creatNeedTime < row->NeedTime - kTimeSlack) return false;
  if (IsEmpty(product)) product = std::make_shared<BagItemData>(creat, 1);
  else ++product->count;
  TakeOne(raw);
  // With a need time of 5, finishing at 5.01 carries 0.01 into the next item. The slack can also
  // finish at 4.9995, and the clamp stops that from leaving a negative progress.
  creatNeedTime = std::max(creatNeedTime - row->NeedTime, 0.0f);
  // With the raw stack used up, there is no next item to take the excess.
  if (raw == nullptr) creatNeedTime = 0;
  return true;
}

bool SmelterEntity::Ignite() {
  std::shared_ptr<BagItemData>& fuel = bagItemDatas[Fuel];
  std::shared_ptr<BagItemData>& raw = bagItemDatas[Raw];
  // Every test comes before TakeOne, so no fuel is spent while there is nothing to smelt or no
  // room for the result.
  if (IsEmpty(fuel) || IsEmpty(raw)) return false;
  const Table_Item::SmelterConfig* row = SmelterRow(raw->id);
  const Table_Item::ItemConfig* fuelRow = ItemRow(fuel.get());
  if (row == nullptr || fuelRow == nullptr || fuelRow->BurnValue <= 0) return false;
  const std::shared_ptr<BagItemData>& product = bagItemDatas[Product];
  if (!IsEmpty(product) && product->id != static_cast<std::uint32_t>(row->Creat)) return false;
  burningValue = fuelRow->BurnValue;
  // Added, not assigned: a last step that overran to -0.01 makes a fuel of 60 start at 59.99.
  leftBurnTime += fuelRow->BurnValue;
  Lumo::Utilities::Log(fmt::format("获得燃烧值:{0},当前燃烧值{1},开烧!", fuelRow->BurnValue, leftBurnTime));
  TakeOne(fuel);
  return true;
}

// Goes from cell to chunk to placed object to component, and a gap at any stage gives null.
SmelterEntity* SmelterEntity::Find(Engine::Int3 cell) {
  const ChunkSystem* chunks = QubWorld::Entity;
  ChunkEntity* chunk = chunks ? chunks->GetNearestChunk(cell) : nullptr;
  Engine::GameObject* object = chunk ? chunk->GetObject(cell) : nullptr;
  return object ? object->GetComponent<SmelterEntity>() : nullptr;
}

}  // namespace Qub
