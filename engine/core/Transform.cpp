/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parents. A parent's Transform owns the objects of its children and a scene
 * owns its roots, so reparenting means moving a unique pointer from one list to another. SetParent
 * does that, carries the tree to another scene if needed, and has RefreshTree bring it up to date
 * at the end.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/LogTag.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr Engine::LogTag TransformGetChildLog("Transform.GetChild", Engine::LogTag::Form::Plain);
constexpr Engine::LogTag TransformSetParentLog("Transform.SetParent", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

Transform::Transform(GameObject& o) : owner(&o) {}

Transform::~Transform() {
  // One at a time: a child's teardown may still reach this list.
  while (!children.empty()) {
    std::unique_ptr<GameObject> last = std::move(children.back());
    children.pop_back();
  }
}

Vec3 Transform::position() const {
  return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(Vec3 value) {
  // Goes through the parent's full inverse matrix, scale included: under a parent at the origin
  // with scale 2, world (4, 0, 0) is stored as (2, 0, 0).
  localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
  Touch();
}

Quat Transform::rotation() const {
  // The parent stands on the left, so the local rotation applies first; SetRotation undoes it from
  // the same side.
  return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quat value) {
  localRot = parentTransform ? glm::inverse(parentTransform->rotation()) * value : value;
  Touch();
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vec3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated object
  // sits under an unevenly scaled parent.
  return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

Mat4 Transform::localToWorld() const {
  // Read from right to left: scale, then rotate, then translate.
  Mat4 local = glm::translate(Mat4(1), localPos) * glm::mat4_cast(localRot) *
               glm::scale(Mat4(1), localScl);
  return parentTransform ? parentTransform->localToWorld() * local : local;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::TransformPoint(Vec3 point) const {
  return Vec3(localToWorld() * Vec4(point, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const {
  return Vec3(worldToLocal() * Vec4(point, 1));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
Vec3 Transform::TransformDirection(Vec3 direction) const { return rotation() * direction; }

Vec3 Transform::InverseTransformDirection(Vec3 direction) const {
  return glm::inverse(rotation()) * direction;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 toward = target - position();
  // Compares the squared distance: a target within 1e-6 units gives no usable direction, and the
  // rotation stays as it was.
  if (glm::dot(toward, toward) < 1e-12f) return;
  SetRotation(LookRotation(toward, worldUp));
}

// Builds three perpendicular unit axes with z along forward and y as near worldUp as possible.
// Forward (1, 0, 0) with up (0, 1, 0) gives right (0, 0, -1) and up (0, 1, 0). A forward of almost
// zero length gives the identity. When forward is parallel to worldUp the first cross product
// vanishes, so the x axis stands in for worldUp, or the z axis if forward lies close to x.
Quat Transform::LookRotation(Vec3 forward, Vec3 worldUp) {
  if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(worldUp, f);
  // Looking straight along worldUp: any right vector will do.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner;
  if (newParent == parentTransform) return;
  // IsChildOf counts the transform itself, so this covers both cases. A cycle would make the tree
  // own itself and every walk up the parents endless.
  if (newParent && newParent->IsChildOf(this)) {
    TransformSetParentLog.Error("'" + self.name() + "' cannot go under itself or its child '" +
                                newParent->owner->name() + "'");
    return;
  }
  if (self.destroying || (newParent && newParent->owner->destroying)) {
    TransformSetParentLog.Warn("'" + self.name() + "' or its new parent is being destroyed");
    return;
  }
  // Read before the parent changes; afterwards the same calls would answer for the new chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  // All refusals come before this point, because from here until the push_back below held is the
  // object's only owner.
  std::unique_ptr<GameObject> held = self.TakeFromOwner();
  // Without a new parent the object becomes a root of the scene it is already in.
  Scene& target = newParent ? *newParent->owner->scene() : *self.scene();
  if (&target != self.scene()) self.SetSceneOfTree(target);
  parentTransform = newParent;
  Touch();
  (newParent ? newParent->children : target.roots).push_back(std::move(held));
  // Moved under a tree that goes at the end of the frame: it goes too.
  if (newParent && newParent->owner->destroyRequested) self.MarkDestroyRequested();

  // When false, the local values stay as they are and the world pose follows the new parent.
  if (worldPositionStays) {
    SetPositionAndRotation(worldPos, worldRot);
    const Vec3 above = newParent ? newParent->lossyScale() : Vec3(1);
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the parent's
      // scale is 0 no local value could restore the old size, so that axis is left alone.
      if (above[axis] != 0) localScl[axis] = worldScale[axis] / above[axis];
    }
  }
  // Last, so that code it wakes sees the final parent, scene and pose.
  self.RefreshTree();
}

Transform* Transform::root() {
  Transform* top = this;
  while (top->parentTransform) top = top->parentTransform;
  return top;
}

// Takes the highest stamp on the path to the root, so an ancestor's newer stamp shows here without
// being written to its descendants: own stamp 5 under a parent with 8 gives 8.
std::uint64_t Transform::placementStamp() const {
  std::uint64_t newest = stamp;
  for (const Transform* t = parentTransform; t; t = t->parentTransform) newest = std::max(newest, t->stamp);
  return newest;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parentTransform) {
    if (t == ancestor) return true;
  }
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    TransformGetChildLog.Error("index " + std::to_string(index) + " out of range on '" +
                               owner->name() + "' with " + std::to_string(childCount()) +
                               " children");
    return nullptr;
  }
  return children[index]->transform();
}

int Transform::GetSiblingIndex() const {
  const auto& list = owner->OwnerList();
  auto it = std::find_if(list.begin(), list.end(), [&](auto& o) { return o.get() == owner; });
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner->OwnerList();
  const int from = GetSiblingIndex();
  // An index out of range is clamped to the first or last place. The rotations below shift only
  // the entries in between: in A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B
  // C.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < to) {
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  } else if (to < from) {
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(owner->OwnerList().size()) - 1); }

// Follows one name per '/' and takes the first child that matches, without going back to try
// another of the same name: "arm/hand" looks for hand only in the first arm. Inactive children are
// found too, since only names are compared.
Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Transform* at = this;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    auto it = std::find_if(at->children.begin(), at->children.end(),
                           [&](auto& child) { return child->name() == step; });
    if (it == at->children.end()) return nullptr;
    at = (*it)->transform();
    if (slash == std::string_view::npos) return const_cast<Transform*>(at);
    path.remove_prefix(slash + 1);
  }
}

}  // namespace Engine
