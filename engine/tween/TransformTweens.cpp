#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {
namespace {

TweenTarget TargetOf(Transform& transform) {
  return {transform.gameObject()->Watch(), &transform};
}

// Z first, then X, then Y, as the game's Euler angles are meant.
Quat FromEulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
         glm::angleAxis(r.z, Vec3(0, 0, 1));
}

}  // namespace

// The tweens stop when the object is destroyed, so the captured pointer is never stale when used.
TweenHandle TweenMove(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return TweenManager::To<Vec3>(
      TargetOf(transform), [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to,
      duration);
}

TweenHandle TweenLocalMove(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return TweenManager::To<Vec3>(
      TargetOf(transform), [t] { return t->localPosition(); },
      [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

TweenHandle TweenScale(Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return TweenManager::To<Vec3>(
      TargetOf(transform), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); },
      to, duration);
}

TweenHandle TweenRotate(Transform& transform, Vec3 eulerDegrees, float duration) {
  Transform* t = &transform;
  return TweenManager::To<Quat>(
      TargetOf(transform), [t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); },
      FromEulerDegrees(eulerDegrees), duration);
}

}  // namespace Engine
