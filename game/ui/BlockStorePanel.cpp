/*
 * Shows one box's slots and keeps the world's block storage in step with them. SetState reads the
 * slots by chunk and cell, opens the lid and rebuilds; each Rebuild then writes them back through
 * Store. The open flag gates those writes, so nothing is stored before a box is loaded or after
 * OnHide lets it go.
 */
#include "game/ui/BlockStorePanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/blocks/BoxEntity.h"
#include "game/core/SaveDataManager.h"
#include "game/tables/Consts.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto BlockStorePanelLog = Lumo::GameLog("BlockStorePanel");

}  // namespace

namespace Qub {

BlockStorePanel* BlockStorePanel::Create(Engine::Transform* parent) {
  return MakeFrame<BlockStorePanel>("BlockStorePanel", parent, "Box");
}

void BlockStorePanel::Initialize() {
  elements = SlotGrid::Build(transform(), {0.5f, 0.5f}, {-(5 * SlotGrid::Pitch - 8) / 2, 200}, Length, 5, {},
                             [] { return true; });
}

void BlockStorePanel::SetState(const std::any& state) {
  const auto* target = std::any_cast<Target>(&state);
  if (target == nullptr) {
    BlockStorePanelLog.Error("SetState needs the box's chunk and cell");
    return;
  }
  chunkEntity = target->chunk;
  worldPos = target->cell;
  SaveDataManager* save = SaveDataManager::Instance();
  items = save ? save->ReadBlock(chunkEntity, worldPos, Length) : BagItemData::Slots(Length);
  // Guarantees Length slots whatever was read: a shorter array gains null slots, a longer one is
  // cut.
  items.resize(Length);
  // A stack with id 255 or a count of zero or less stands for an empty slot and becomes null.
  for (auto& slot : items)
    if (slot && (slot->id == 255 || slot->count <= 0)) slot.reset();
  // Must precede Rebuild, whose Store does nothing while open is false.
  open = true;
  SwitchLid(Consts::Animation::OpenBox);
  SetActive(true);
  Rebuild();
}

void BlockStorePanel::SwitchLid(int hash) const {
  const ChunkSystem* chunks = QubWorld::Entity;
  ChunkEntity* chunk = chunks ? chunks->GetNearestChunk(worldPos) : nullptr;
  Engine::GameObject* model = chunk ? chunk->GetObject(worldPos) : nullptr;
  if (BoxEntity* box = model ? model->GetComponent<BoxEntity>() : nullptr) box->SwitchAnimation(hash, 0.2f);
}

void BlockStorePanel::Store() {
  if (!open) return;
  if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveBlock(chunkEntity, worldPos, items);
}

void BlockStorePanel::Rebuild() {
  SlotPanel::Rebuild();
  Store();
}

void BlockStorePanel::OnHide() {
  // Saves while open and items still describe the box; clearing either first would lose the write
  // or store empty slots.
  Store();
  if (open) SwitchLid(Consts::Animation::ClosedBox);
  open = false;
  items = BagItemData::Slots(Length);
}

}  // namespace Qub
