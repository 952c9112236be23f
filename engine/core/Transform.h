#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the ordered list of
// its children (which this transform owns). World values are computed from the parent chain
// on demand. Forward is +Z, right +X, up +Y. Main thread only.

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
  // Made by its GameObject, which it belongs to.
  explicit Transform(GameObject& owner);
  // Frees the children without lifecycle calls.
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // The object this transform belongs to; never null.
  GameObject* gameObject() const { return owner; }

  // Values relative to the parent (to the world for a root).
  Vec3 localPosition() const { return localPos; }
  void SetLocalPosition(Vec3 value) {
    localPos = value;
    Touch();
  }
  Quat localRotation() const { return localRot; }
  void SetLocalRotation(Quat value) {
    localRot = value;
    Touch();
  }
  Vec3 localScale() const { return localScl; }
  void SetLocalScale(Vec3 value) {
    localScl = value;
    Touch();
  }

  // World position.
  Vec3 position() const;
  void SetPosition(Vec3 value);
  // World rotation.
  Quat rotation() const;
  void SetRotation(Quat value);
  // Sets world position and rotation together.
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  // Approximate world scale: the product of the scales up the chain (exact without skew).
  Vec3 lossyScale() const;

  // Matrix from this transform's space to world space.
  // Matrix from this transform's space to world space, and its inverse.
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  // A local point in world space, and back.
  Vec3 TransformPoint(Vec3 point) const;
  Vec3 InverseTransformPoint(Vec3 point) const;
  // A local direction in world space (rotation only), and back.
  Vec3 TransformDirection(Vec3 direction) const;
  Vec3 InverseTransformDirection(Vec3 direction) const;

  // World directions of local +Z, +X and +Y.
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  // Turns the transform so forward points at target, keeping up close to worldUp.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));
  // The turn whose forward is forward with up close to worldUp; none for a zero forward.
  static Quat LookRotation(Vec3 forward, Vec3 worldUp = Vec3(0, 1, 0));

  // Null for a root object.
  Transform* parent() const { return parentTransform; }
  // Moves this object under parent (null: a root of its scene; a parent in another scene
  // moves the object there). With
  // worldPositionStays the world position, rotation and scale are kept, else the local ones.
  // Parenting to itself or a descendant is logged and ignored. Activation changes run
  // Awake/OnEnable/OnDisable as usual.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // The topmost parent (this for a root).
  Transform* root();
  // True when ancestor is this transform or one of its parents.
  bool IsChildOf(const Transform* ancestor) const;

  // Number of direct children.
  int childCount() const { return static_cast<int>(children.size()); }
  // Child by index in sibling order; null (and logged) when out of range.
  Transform* GetChild(int index) const;
  // Position among the siblings (among the scene roots for a root object).
  int GetSiblingIndex() const;
  // Moves this object to that position among its siblings (clamped).
  void SetSiblingIndex(int index);
  // Moves this object first or last among its siblings.
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by path of child names ("a/b/c"), or null. The first match wins per step.
  Transform* Find(std::string_view path) const;

  // Grows whenever this transform or one above it is moved, turned, scaled or given another
  // parent: a cache of a world placement compares two readings instead of the placements.
  std::uint64_t placementStamp() const;

private:
  friend class GameObject;

  void Touch() { stamp = ++lastStamp; }

  static inline std::uint64_t lastStamp = 0;
  std::uint64_t stamp = ++lastStamp;

  GameObject* owner;
  Transform* parentTransform = nullptr;
  Vec3 localPos{0, 0, 0};
  Quat localRot{1, 0, 0, 0};
  Vec3 localScl{1, 1, 1};
  std::vector<std::unique_ptr<GameObject>> children;
};

}  // namespace Engine
