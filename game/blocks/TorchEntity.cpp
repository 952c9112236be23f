#include "game/blocks/TorchEntity.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Qub {
namespace {

// The torch stick's foot in the model, and where it rests on a wall: on the wall's face, a
// little below the cell's middle.
constexpr Engine::Vec3 kFoot{0, -0.5f, 0};
constexpr float kWallFace = 0.41f, kFootHeight = -0.3f;

}  // namespace

Engine::Mat4 TorchEntity::Placement(Engine::Vec3 facing) {
  const Engine::Vec3 up(0, 1, 0);
  const Engine::Vec3 flat(facing.x, 0, facing.z);
  if (glm::dot(flat, flat) < 1e-10f) return Engine::Mat4(1);
  const Engine::Vec3 out = glm::normalize(flat);
  // Tipping the top towards out turns about the axis up x out.
  const Engine::Mat4 lean = glm::rotate(Engine::Mat4(1), glm::radians(LeanDegrees), glm::cross(up, out));
  const Engine::Vec3 foot = -out * kWallFace + Engine::Vec3(0, kFootHeight, 0);
  return glm::translate(Engine::Mat4(1), foot) * lean * glm::translate(Engine::Mat4(1), -kFoot);
}

void TorchEntity::Init() {
  const Engine::Vec3 facing = transform()->forward();
  transform()->SetLocalRotation(Engine::Quat(1, 0, 0, 0));
  if (auto* instance = GetComponent<Engine::ModelInstance>()) {
    instance->SetModelMatrix(Placement(facing));
    instance->FitColliders();
  }
}

}  // namespace Qub
