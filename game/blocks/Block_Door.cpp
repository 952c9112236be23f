/*
 * Builds a door from two cells and one DoorEntity, which sits on the lower half's model object and
 * holds the open state. Placement checks and fills the cells, object creation attaches the entity,
 * and uses from either half reach it through DoorOf.
 */
#include "game/blocks/Block_Door.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/blocks/DoorEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

// Null when the world, the model object or its entity is absent, which callers read as no door to
// toggle and as not open.
DoorEntity* DoorOf(Engine::Int3 cell) {
  const ChunkSystem* chunks = QubWorld::Entity;
  Engine::GameObject* object = chunks ? chunks->GetModelObject(cell) : nullptr;
  return object ? object->GetComponent<DoorEntity>() : nullptr;
}

}  // namespace

bool Block_Door::OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) {
  ChunkSystem* chunks = QubWorld::Entity;
  if (chunks == nullptr) return false;
  const Block* below = chunks->GetBlock(worldPosition + Engine::Int3(0, -1, 0));
  const Engine::Int3 upper = worldPosition + Engine::Int3(0, 1, 0);
  // Both cells are checked before either is written, so a refusal here leaves no stray upper half.
  // A door at y=10 needs ground at y=9 and air at y=11.
  if (below->ID == Air || below->isPlant || below->ID == Water || chunks->GetBlock(upper)->ID != Air) return false;
  chunks->ModifyAndUpdateBlock(upper, DoorUp);
  return ObjectBlock::OnPlaced(worldPosition, direction, normal);
}

bool Block_Door::OnMutual(Engine::Int3 worldPosition, bool) {
  return worldPosition != InHand && ChangeDoorState(worldPosition);
}

void Block_Door::OnObjectCreated(Engine::GameObject& object, Engine::Int3) const {
  auto* door = object.GetComponent<DoorEntity>();
  if (door == nullptr) door = object.AddComponent<DoorEntity>();
  // A collider the entity already holds is kept; otherwise the object's own box is used.
  if (!door->collider) door->collider = Engine::Handle<Engine::BoxCollider>(object.GetComponent<Engine::BoxCollider>());
}

bool Block_Door::ChangeDoorState(Engine::Int3 cell) {
  DoorEntity* door = DoorOf(cell);
  if (door == nullptr) return false;
  door->ChangeDoorState();
  return true;
}

bool Block_Door::IsDoorOpen(Engine::Int3 cell) {
  const DoorEntity* door = DoorOf(cell);
  return door != nullptr && door->isDoorOpen;
}

}  // namespace Qub
