/*
 * Covers held items that are not blocks: they are drawn from their icon, and using them can only
 * mean eating. Each call while the use is held passes the hunger and food tests, then the meal
 * timer, and only a finished meal reaches the bag and the hunger value.
 */
#include "game/blocks/VoxelBlock.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/blocks/BlockMeshData.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "kit/Common/Utilities.h"

namespace Qub {

void VoxelBlock::GenerateMesh(BlockMeshData& data, const std::array<bool, 6>&, Engine::Int3,
                              Engine::Vec3, bool) {
  data = BlockMeshData::FromItemIcon(item);
}

bool VoxelBlock::OnMutual(Engine::Int3 worldPosition, bool reset) {
  if (reset) {
    lastOperateTime = Engine::Time::time();
    return true;
  }
  const Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  PropertyComponent* property = player ? player->GetComponent<PropertyComponent>() : nullptr;
  if (property == nullptr || !property->IsHungry() || item == nullptr || item->EnergyAddition <= 0) return true;
  // A result below 1 means the meal is still going on, so nothing is taken yet.
  if (OnTimeOperate(worldPosition, false, [] { return EatTime; }) < 1) return true;
  Lumo::Utilities::Log(Lumo::Utilities::Colorful(fmt::format("吃东西 => {}", ID), "orange"));
  BagSystem* bag = BagSystem::Instance();
  const BagBarElement* bar = BagBarElement::OfPlayScreen();
  if (bag && bar) bag->CostInUse(bar->Selected(), 1);
  // Restarts the clock as a reset does, so holding on begins a new meal.
  lastOperateTime = Engine::Time::time();
  property->ApplyHungry(item->EnergyAddition);
  return true;
}

}  // namespace Qub
