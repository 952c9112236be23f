/*
 * Turns the camera by elapsed time, so its pace does not depend on the frame rate.
 */
#include "game/core/MenuCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Qub {

void MenuCamera::Update() {
  Engine::Transform* self = transform();
  const Engine::Quat turn = glm::angleAxis(glm::radians(rotateSpeed * Engine::Time::deltaTime()), Engine::Vec3(0, 1, 0));
  // Multiplying from the left turns about the world's axis, so a tilted camera keeps its pitch.
  self->SetRotation(turn * self->rotation());
}

}  // namespace Qub
