#pragma once
// Tweens of a Transform. Each is keyed by the Transform's address, so
// TweenManager::Kill(transform) finds them, and stops when its GameObject is destroyed.
// Main thread only.

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class Transform;

// Moves the world position to `to`.
TweenHandle TweenMove(Transform& transform, Vec3 to, float duration);
// Moves the local position to `to`.
TweenHandle TweenLocalMove(Transform& transform, Vec3 to, float duration);
// Scales the local scale to `to`.
TweenHandle TweenScale(Transform& transform, Vec3 to, float duration);
// Turns the world rotation to these Euler angles (degrees, applied Z, X, then Y), the short
// way round.
TweenHandle TweenRotate(Transform& transform, Vec3 eulerDegrees, float duration);

}  // namespace Engine
