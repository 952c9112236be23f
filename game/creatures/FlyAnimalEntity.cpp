/*
 * Steers a flyer without gravity: each Step wanders and moves as the base class does, then
 * corrects the target's height and eases the body towards it. The toGround value chooses between
 * the flying height and the ground, and for the bird a listener bound in Awake turns the model to
 * match. OnDestroy unbinds that listener before the base class cleans up.
 */
#include "game/creatures/FlyAnimalEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "game/blocks/Block.h"
#include "game/tables/Consts.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Euler angles in degrees turned Z first, then X, then Y.
Engine::Quat FromEuler(Engine::Vec3 degrees) {
  const Engine::Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Engine::Vec3(0, 1, 0)) * glm::angleAxis(r.x, Engine::Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Engine::Vec3(0, 0, 1));
}

}  // namespace

void FlyAnimalEntity::Awake() {
  AnimalEntity::Awake();
  if (creatureID != kBirdID || transform()->childCount() == 0) return;
  Engine::Transform* model = transform()->GetChild(0);
  Engine::Handle<Engine::GameObject> modelObject(model->gameObject());
  toGroundListener = toGround.RegistBindAction(
      [model, modelObject](const bool& down) {
        // The raw model pointer is used only after this handle shows that its object still lives.
        if (!modelObject) return;
        const Engine::Quat turned = FromEuler(down ? Engine::Vec3(0, 90, -90) : Engine::Vec3(0, 90, 0));
        // Ends a turn still running, so that two tweens never write the same rotation.
        Engine::TweenManager::Kill(model);
        Engine::TweenManager::To<Engine::Quat>(
            Engine::TweenTarget{model->gameObject()->Watch(), model}, [model] { return model->localRotation(); },
            [model](Engine::Quat q) { model->SetLocalRotation(q); }, turned, kTurnSeconds);
      },
      true);
}

void FlyAnimalEntity::OnDestroy() {
  toGround.RemoveBindAction(toGroundListener);
  AnimalEntity::OnDestroy();
}

bool FlyAnimalEntity::CheckPositionIsMoveable(Engine::Int3 cell) { return BlockAt(cell)->ID == Block::Air; }

std::string_view FlyAnimalEntity::StateName() const { return Arrived() ? "hover" : "fly"; }

void FlyAnimalEntity::Step() {
  MoveAround();
  Movement(WorldMode::Spectator);
  CheckHeightAndDestorySelf();
  const float flyHeight = static_cast<float>(Consts::Value::AnimalFlyHeight);
  // Read once per step, because a read may draw a new value and both branches must judge the same
  // one.
  const bool down = toGround.Value();
  // A target already on the right side of flyHeight is left alone, so the downward scan does not
  // repeat once it has put the target below that height.
  if (!down && targetPosition.y < flyHeight) {
    targetPosition.y = flyHeight;
  } else if (down && targetPosition.y >= flyHeight) {
    // Down to the ground under the target, never through the world's floor.
    Engine::Int3 cell = WorldCell::Round(targetPosition);
    while (cell.y > 0 && BlockAt(cell)->ID == Block::Air) --cell.y;
    // The scan stops at the first block that is not air, or at height 0; a stop at 63 gives a
    // target of 64.
    targetPosition.y = static_cast<float>(cell.y + 1);
  }
  Engine::Vec3 position = transform()->position();
  // Closes a share of the gap equal to the frame time, a tenth of it in a 0.1 s frame; the cap of
  // 1 keeps a long frame from overshooting. The added 0.5 aims at the middle of the cell.
  position.y += (targetPosition.y + 0.5f - position.y) * std::min(1.0f, Engine::Time::deltaTime());
  transform()->SetPosition(position);
}

}  // namespace Qub
