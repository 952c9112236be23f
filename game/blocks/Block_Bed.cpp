/*
 * Places a bed across two cells and turns a use into sleep. Placement finishes its own checks
 * before the first write, so a refusal there leaves no half bed behind. A use stores the revive
 * point and then asks Sleep, which the other half shares, whether the night can be passed.
 */
#include "game/blocks/Block_Bed.h"

#include "game/core/SaveDataManager.h"
#include "game/ui/UI.h"
#include "game/ui/WakeUpUI.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"
#include "kit/Common/Utilities.h"

namespace Qub {

float Block_Bed::OnRemove(Engine::Int3 worldPosition, bool reset) { return PlainDig(worldPosition, reset); }

bool Block_Bed::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3, Engine::Vec3) {
  ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return false;
  const Engine::Int3 second = worldPosition + Engine::Int3(-1, 0, 0);
  if (chunks->GetBlock(second)->ID != Air) return false;
  // For a bed at (5, 8, 2) the ground is read at (5, 7, 2) and the second half goes to (4, 8, 2).
  const Block* below = chunks->GetBlock(worldPosition + Engine::Int3(0, -1, 0));
  if (below->isPlant || below->ID == Water || below->ID == Air) return false;
  chunks->ModifyAndUpdateBlock(second, BedUp);
  return Place(worldPosition);
}

bool Block_Bed::OnMutual(Engine::Int3 worldPosition, bool) {
  if (worldPosition == InHand) return false;
  if (SaveDataManager* saves = SaveDataManager::Instance()) saves->saveAllData.PlayerRevivePos = worldPosition;
  return Sleep();
}

bool Block_Bed::Sleep() {
  // This must come first, because UI::Instance() is used below without a null check. A missing
  // environment counts as day.
  if (IsUIMissing()) return false;
  const EnvironmentSystem* environment = QubWorld::Environment;
  if (environment == nullptr || environment->Weather != Weather::Neight) {
    Lumo::Utilities::Log("只有晚上才可以碎觉");
    return false;
  }
  // The night passes on the wake-up screen, which fades and starts the next morning. The use
  // is taken either way, so nothing is placed on the bed.
  if (UI::Instance()->Show<WakeUpUI>() == nullptr) Lumo::Utilities::Error("WakeUpUI is not in the scene; the night goes on");
  return true;
}

}  // namespace Qub
