#include "game/player/RenderCameraComponent.h"

#include "engine/core/Transform.h"

namespace Qub {

void RenderCameraComponent::LateUpdate() {
  const Engine::GameObject* target = follow.Get();
  if (target == nullptr) return;
  const Engine::Vec3 at = target->transform()->position();
  const Engine::Vec3 f = target->transform()->forward();
  const Engine::Vec3 position(at.x + 2 * f.x, at.y + offsetY, at.z + 2 * f.z);
  transform()->SetPosition(position);
  // Looks back along the ground at the followed object, whatever the height offset.
  const Engine::Vec3 back = at - Engine::Vec3(position.x, at.y, position.z);
  if (glm::length(back) > 1e-5f) transform()->LookAt(transform()->position() + back);
}

}  // namespace Qub
