#include "game/ui/BlockStorePanel.h"

#include <fmt/format.h>

#include "game/core/SaveDataManager.h"
#include "kit/Common/Utilities.h"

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
    Lumo::Utilities::Error("[BlockStorePanel]: SetState needs the box's chunk and cell");
    return;
  }
  chunkEntity = target->chunk;
  worldPos = target->cell;
  SaveDataManager* save = SaveDataManager::Instance();
  items = save ? save->ReadBlock(chunkEntity, worldPos, Length) : BagItemData::Slots(Length);
  items.resize(Length);
  for (auto& slot : items)
    if (slot && (slot->id == 255 || slot->count <= 0)) slot.reset();
  open = true;
  SetActive(true);
  Rebuild();
}

void BlockStorePanel::Store() const {
  if (!open) return;
  if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveBlock(chunkEntity, worldPos, items);
}

void BlockStorePanel::Rebuild() {
  SlotPanel::Rebuild();
  Store();
}

void BlockStorePanel::OnHide() {
  Store();
  open = false;
  items = BagItemData::Slots(Length);
}

}  // namespace Qub
