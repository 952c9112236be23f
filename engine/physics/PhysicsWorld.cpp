#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// Rounds of pushing a body out of what it overlaps before it moves; one is enough unless it
// stands in several things at once.
constexpr int kPushOutRounds = 3;
// Up and down first, so a body on the ground slides along it.
constexpr int kAxisOrder[3] = {1, 0, 2};

// Pairs are kept in one order whichever side moved, so a pair is found once.
auto PairKey(const Collider* a, const Collider* b, bool trigger) {
  return std::make_tuple(std::min(a, b), std::max(a, b), trigger);
}

// For a log line about a call that may have destroyed the object.
std::string ObjectName(const Handle<Collider>& collider) {
  return collider ? collider->gameObject()->name() : std::string("a destroyed object");
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : registered) collider->registeredIn = nullptr;
  for (Rigidbody* body : registeredBodies) body->registeredIn = nullptr;
}

void PhysicsWorld::Add(Collider* collider) {
  if (collider->registeredIn == this) return;
  if (collider->registeredIn) collider->registeredIn->Remove(collider, true);
  collider->registeredIn = this;
  collider->registryIndex = registered.size();
  registered.push_back(collider);
  broadPhase.Add(collider);
}

void PhysicsWorld::Remove(Collider* collider, bool notify) {
  if (collider->registeredIn != this) return;
  // Swap with the last, so leaving costs the same however many colliders there are.
  broadPhase.RemoveAt(collider->registryIndex);
  Collider* last = registered.back();
  registered[collider->registryIndex] = last;
  last->registryIndex = collider->registryIndex;
  registered.pop_back();
  collider->registeredIn = nullptr;

  // Its pairs end now; the calls run after the pairs are gone, so a call that disables
  // another collider finds the lists whole.
  std::vector<ContactEvent> ended;
  const auto involved = [collider](const Contact& c) { return c.body == collider || c.other == collider; };
  for (const Contact& c : contacts) {
    if (involved(c)) ended.push_back({ContactPhase::Exit, c.body, c.other, c.trigger, c.point, c.normal});
  }
  std::erase_if(contacts, involved);
  std::erase_if(found, involved);
  std::erase_if(pendingEvents, [collider](const ContactEvent& e) {
    return e.body.Get() == collider || e.other.Get() == collider;
  });
  if (!notify) return;
  for (const ContactEvent& event : ended) Deliver(event);
}

void PhysicsWorld::Add(Rigidbody* body) {
  if (body->registeredIn == this) return;
  if (body->registeredIn) body->registeredIn->Remove(body);
  body->registeredIn = this;
  body->registryIndex = registeredBodies.size();
  registeredBodies.push_back(body);
}

void PhysicsWorld::Remove(Rigidbody* body) {
  if (body->registeredIn != this) return;
  Rigidbody* last = registeredBodies.back();
  registeredBodies[body->registryIndex] = last;
  last->registryIndex = body->registryIndex;
  registeredBodies.pop_back();
  body->registeredIn = nullptr;
}

bool PhysicsWorld::Accepts(const Collider& collider, unsigned layerMask, QueryTriggers triggers) {
  if (collider.isTrigger && triggers == QueryTriggers::Ignore) return false;
  return (layerMask >> collider.layer()) & 1u;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                                QueryTriggers triggers) const {
  broadPhase.Refresh();
  std::optional<RaycastHit> nearest;
  broadPhase.Walk(ray.origin, ray.direction, maxDistance, [&](size_t index) {
    Collider* collider = registered[index];
    // Only nearer hits matter once one is found.
    const float limit = nearest ? nearest->distance : maxDistance;
    if (!Accepts(*collider, layerMask, triggers)) return limit;
    std::optional<RaycastHit> hit = collider->Raycast(ray, limit);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = hit;
      nearest->collider = collider;
    }
    return nearest ? nearest->distance : maxDistance;
  });
  return nearest;
}

void PhysicsWorld::OverlapBox(const Bounds& box, unsigned layerMask, QueryTriggers triggers,
                              std::vector<Collider*>& out) const {
  broadPhase.Refresh();
  broadPhase.Query(box, [&](size_t index) {
    Collider* collider = registered[index];
    if (Accepts(*collider, layerMask, triggers) && collider->Overlaps(box)) out.push_back(collider);
  });
}

void PhysicsWorld::FindNear(const Bounds& region, std::vector<Collider*>& out) const {
  broadPhase.Query(region, [&](size_t index) { out.push_back(registered[index]); });
}

void PhysicsWorld::Step(float step, Vec3 gravity) {
  found.clear();
  broadPhase.Refresh();
  // A body's step makes no calls, so the list stays as it is.
  for (Rigidbody* body : registeredBodies) StepBody(*body, step, gravity);
  CompareContacts();
}

void PhysicsWorld::StepBody(Rigidbody& body, float step, Vec3 gravity) {
  Transform* transform = body.transform();
  BoxCollider* box = body.box();
  if (body.pendingPosition) {
    transform->SetPosition(*body.pendingPosition);
    body.pendingPosition.reset();
    if (box) broadPhase.Refresh(box->registryIndex);
  }
  const Vec3 force = body.accumulatedForce;
  body.accumulatedForce = Vec3(0);
  Vec3 velocity = body.velocity;
  if (!body.isKinematic) {
    if (body.mass > 0) velocity += force / body.mass * step;
    if (body.useGravity) velocity += gravity * step;
    if (body.drag > 0) velocity /= 1 + body.drag * step;
    body.velocity = velocity;
    if (box == nullptr) {
      transform->SetPosition(transform->position() + velocity * step);
      return;
    }
  } else {
    velocity = Vec3(0);
    if (box == nullptr) return;
  }

  Bounds bounds = box->GetWorldBounds();
  const Vec3 start = bounds.center;
  Bounds region = bounds;
  region.extents += glm::abs(velocity * step) + kContactSkin;
  near.clear();
  FindNear(region, near);
  // Its own colliders, and those of the objects below it, move with it.
  std::erase_if(near, [transform](Collider* c) { return c->transform()->IsChildOf(transform); });

  const auto blocking = [&](const Collider* c) { return !box->isTrigger && !c->isTrigger; };
  if (!body.isKinematic && !box->isTrigger) {
    for (int round = 0; round < kPushOutRounds; ++round) {
      bool pushed = false;
      for (Collider* other : near) {
        if (!blocking(other)) continue;
        const std::optional<Vec3> push = other->PushOut(bounds);
        if (!push) continue;
        pushed = true;
        bounds.center += *push;
        const int axis = (*push)[0] != 0 ? 0 : ((*push)[1] != 0 ? 1 : 2);
        const float normal = (*push)[axis] > 0 ? 1.0f : -1.0f;
        if (velocity[axis] * normal < 0) velocity[axis] = 0;
        Vec3 point = bounds.center, facing(0);
        point[axis] -= normal * bounds.extents[axis];
        facing[axis] = normal;
        AddContact(box, other, false, point, facing);
      }
      if (!pushed) break;
    }
    for (const int axis : kAxisOrder) {
      const float travel = velocity[axis] * step;
      if (travel == 0) continue;
      // The nearest stop over everything, then every collider that stops it there.
      float allowed = travel;
      reach.clear();
      for (Collider* other : near) {
        const float r = blocking(other) ? other->Sweep(bounds, axis, travel) : travel;
        reach.push_back(r);
        if (std::abs(r) < std::abs(allowed)) allowed = r;
      }
      bounds.center[axis] += allowed;
      if (allowed == travel) continue;
      velocity[axis] = 0;
      const float normal = travel > 0 ? -1.0f : 1.0f;
      Vec3 point = bounds.center, facing(0);
      point[axis] -= normal * bounds.extents[axis];
      facing[axis] = normal;
      for (size_t i = 0; i < near.size(); ++i) {
        if (reach[i] != travel && std::abs(reach[i]) <= std::abs(allowed) + kContactSkin) {
          AddContact(box, near[i], false, point, facing);
        }
      }
    }
    body.velocity = velocity;
  } else if (!body.isKinematic) {
    bounds.center += velocity * step;
  }
  if (bounds.center != start) {
    transform->SetPosition(transform->position() + (bounds.center - start));
    // The bodies after it meet it where it is now.
    broadPhase.Refresh(box->registryIndex);
  }

  // Trigger pairs where it ended up: the triggers it overlaps, or for a trigger box whatever
  // it overlaps.
  for (Collider* other : near) {
    if ((box->isTrigger || other->isTrigger) && other->Overlaps(bounds)) {
      AddContact(box, other, true, bounds.center, Vec3(0));
    }
  }
}

void PhysicsWorld::AddContact(Collider* body, Collider* other, bool trigger, Vec3 point, Vec3 normal) {
  found.push_back({body, other, trigger, point, normal});
}

void PhysicsWorld::CompareContacts() {
  const auto byPair = [](const Contact& a, const Contact& b) {
    return PairKey(a.body, a.other, a.trigger) < PairKey(b.body, b.other, b.trigger);
  };
  // A pair found twice in a step (two bodies meeting each other, or a push and a stop) is one;
  // the first finding stays.
  std::stable_sort(found.begin(), found.end(), byPair);
  found.erase(std::unique(found.begin(), found.end(),
                          [&](const Contact& a, const Contact& b) { return !byPair(a, b) && !byPair(b, a); }),
              found.end());
  const auto event = [](ContactPhase phase, const Contact& c) {
    return ContactEvent{phase, c.body, c.other, c.trigger, c.point, c.normal};
  };
  size_t i = 0, j = 0;
  while (i < contacts.size() || j < found.size()) {
    if (j == found.size() || (i < contacts.size() && byPair(contacts[i], found[j]))) {
      pendingEvents.push_back(event(ContactPhase::Exit, contacts[i++]));
    } else if (i == contacts.size() || byPair(found[j], contacts[i])) {
      pendingEvents.push_back(event(ContactPhase::Enter, found[j++]));
    } else {
      pendingEvents.push_back(event(ContactPhase::Stay, found[j++]));
      ++i;
    }
  }
  contacts.swap(found);
  found.clear();
}

void PhysicsWorld::DeliverContacts() {
  std::vector<ContactEvent> events;
  events.swap(pendingEvents);
  for (const ContactEvent& event : events) {
    // An earlier call may have disabled or destroyed either side; its own Exit was sent then.
    Collider* body = event.body.Get();
    Collider* other = event.other.Get();
    if (event.phase != ContactPhase::Exit && (!body || !other || !body->world() || !other->world())) continue;
    Deliver(event);
  }
}

void PhysicsWorld::Deliver(const ContactEvent& event) {
  Collider* body = event.body.Get();
  Collider* other = event.other.Get();
  if (!body || !other) return;
  // One side's view of the pair. Any call may destroy either side, so both are held by handle
  // and the calls stop once the other side is gone.
  const auto tell = [&event](Collider& self, Collider& with, Vec3 normal) {
    const Handle<Collider> selfHandle(&self), withHandle(&with);
    const Collision collision{&with, with.GetComponent<Rigidbody>(), event.point, normal};
    const std::vector<Component*> components = self.gameObject()->GetComponents<Component>();
    const std::vector<Handle<Component>> receivers(components.begin(), components.end());
    for (const Handle<Component>& receiver : receivers) {
      if (!withHandle.IsAlive()) return;
      Component* c = receiver.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        if (event.trigger) {
          switch (event.phase) {
            case ContactPhase::Enter: c->OnTriggerEnter(with); break;
            case ContactPhase::Stay: c->OnTriggerStay(with); break;
            case ContactPhase::Exit: c->OnTriggerExit(with); break;
          }
        } else {
          switch (event.phase) {
            case ContactPhase::Enter: c->OnCollisionEnter(collision); break;
            case ContactPhase::Stay: c->OnCollisionStay(collision); break;
            case ContactPhase::Exit: c->OnCollisionExit(collision); break;
          }
        }
      } catch (const std::exception& e) {
        Log::Error(fmt::format("Contact call on '{}' failed: {}", ObjectName(selfHandle), e.what()));
      } catch (...) {
        Log::Error(fmt::format("Contact call on '{}' failed", ObjectName(selfHandle)));
      }
    }
  };
  tell(*body, *other, event.normal);
  // The first side's calls may have destroyed either.
  body = event.body.Get();
  other = event.other.Get();
  if (body && other) tell(*other, *body, -event.normal);
}

}  // namespace Engine
