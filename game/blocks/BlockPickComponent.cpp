#include "game/blocks/BlockPickComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "game/data/BagItemData.h"
#include "game/tables/Consts.h"
#include "game/tables/Layer.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UI.h"

namespace Qub {
namespace {

// The least depth of an icon model's box, of its width: it rests on the ground like a card.
constexpr float kCardDepth = 0.2f;

}  // namespace

std::string_view BlockPickComponent::StateName(State value) {
  switch (value) {
    case State::Floating: return "floating";
    case State::Falling: return "falling";
    case State::Resting: return "resting";
    case State::Flying: return "flying";
  }
  return "unknown";
}

void BlockPickComponent::Init(std::uint32_t itemId, int itemCount) {
  id = itemId;
  count = itemCount;
  box = GetComponent<Engine::BoxCollider>();
  if (box == nullptr) box = gameObject()->AddComponent<Engine::BoxCollider>();
  body = GetComponent<Engine::Rigidbody>();
  if (body == nullptr) body = gameObject()->AddComponent<Engine::Rigidbody>();
  body->freezeRotation = true;
  const auto* filter = GetComponent<Engine::MeshFilter>();
  const bool cube = filter && filter->GetMesh() && filter->GetMesh()->GetName() == Consts::Value::NameForBlockMesh;
  // Radius and box are in the object's space, which the dropped item's scale shrinks; an icon's
  // model is a thin card round its drawn pixels.
  radius = cube ? 1.0f : 0.5f;
  if (cube || filter == nullptr || !filter->GetMesh()) {
    box->size = Engine::Vec3(1);
  } else {
    const Engine::Bounds shown = filter->GetMesh()->GetBounds();
    const Engine::Vec3 size = shown.GetSize();
    box->center = shown.center;
    box->size = {size.x, size.y, std::max(size.z, kCardDepth * std::max(size.x, size.y))};
  }
  DropToRandomPosition();
}

void BlockPickComponent::Init(std::shared_ptr<BagItemData> stack) {
  data = std::move(stack);
  Init(data->id, data->count);
}

void BlockPickComponent::DropToRandomPosition() {
  state = State::Floating;
  stateStart = Engine::Time::time();
  body->useGravity = false;
  // Kinematic while it floats: the cell it was dropped from may still be solid until its chunk
  // is rebuilt, and the body must not be pushed out of it sideways.
  body->isKinematic = true;
  body->velocity = Engine::Vec3(0);
  box->SetEnabled(true);
}

bool BlockPickComponent::TouchesPlayer() {
  const Engine::Bounds reach(transform()->position(), 2 * radius * transform()->lossyScale());
  const auto players = Engine::Physics::OverlapBox(reach, 1u << Layer::Player);
  if (players.empty()) return false;
  flyTarget = players.front()->gameObject();
  return true;
}

void BlockPickComponent::StartFlying() {
  state = State::Flying;
  stateStart = Engine::Time::time();
  flyFrom = transform()->position();
  box->SetEnabled(false);
  body->useGravity = false;
  body->isKinematic = true;
}

void BlockPickComponent::Arrive() {
  BagSystem* bag = BagSystem::Instance();
  const bool taken = bag != nullptr && (data ? bag->TryAddItem(data) : bag->TryAddItem(id, count));
  if (taken) {
    Engine::Destroy(gameObject());
    return;
  }
  DropToRandomPosition();
}

void BlockPickComponent::Update() {
  if (body == nullptr) return;
  Engine::Transform& self = *transform();
  self.SetRotation(self.rotation() * glm::angleAxis(glm::radians(1.0f), Engine::Vec3(0, 1, 0)));
  // A drop hangs where it is while a menu is shown, and the player cannot collect it then.
  const UI* ui = UI::Instance();
  if (ui && ui->IsInUI()) {
    if (state == State::Floating) stateStart = Engine::Time::time();
    return;
  }
  const double elapsed = Engine::Time::time() - stateStart;

  if (state == State::Flying) {
    const Engine::GameObject* target = flyTarget.Get();
    const float t = std::min(1.0f, static_cast<float>(elapsed / kFlyTime));
    if (target) self.SetPosition(glm::mix(flyFrom, target->transform()->position(), t));
    if (t >= 1 || target == nullptr) Arrive();
    return;
  }
  const bool near = TouchesPlayer();
  if (near && !touching) {
    touching = true;
    StartFlying();
    return;
  }
  touching = near;

  if (state == State::Floating) {
    if (elapsed >= kDropDelay) {
      state = State::Falling;
      body->useGravity = true;
      body->isKinematic = false;
    }
    return;
  }
  const Engine::Ray down(self.position(), Engine::Vec3(0, -1, 0));
  // It rests once the ground has stopped it, not as soon as the probe reaches the ground.
  const bool grounded = std::abs(body->velocity.y) < 1e-3f &&
                        Engine::Physics::Raycast(down, kGroundProbe, 1u << Layer::Default).has_value();
  state = grounded ? State::Resting : State::Falling;
  body->isKinematic = grounded;
  if (grounded) body->velocity = Engine::Vec3(0);
  box->SetEnabled(!grounded);
  if (self.position().y <= 0) Engine::Destroy(gameObject());
}

}  // namespace Qub
