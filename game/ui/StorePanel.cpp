/*
 * Lays out the bag's slot grid and lends out the bag system's own slots, so edits through
 * Reference reach the bag.
 */
#include "game/ui/StorePanel.h"

#include "game/ui/BagSystem.h"

namespace Qub {

StorePanel* StorePanel::Create(Engine::Transform* parent) { return MakeFrame<StorePanel>("StorePanel", parent, Title); }

void StorePanel::Initialize() {
  elements = SlotGrid::Build(transform(), {0.5f, 0.5f}, ContentAt, Count, Columns, {}, [] { return true; });
}

BagItemData::Slots& StorePanel::Reference() {
  BagSystem* bag = BagSystem::Instance();
  // Without a bag system the panel's own list keeps the reference valid.
  return bag ? bag->inBag : none;
}

}  // namespace Qub
