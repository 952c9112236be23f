/*
 * Runs an endless back-and-forth scale tween on its own transform between enabling and disabling.
 */
#include "game/ui/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace Qub {

void ScaleAnim::OnEnable() {
  // Each enable starts again from the small size, wherever the last pulse stopped.
  transform()->SetLocalScale(Engine::Vec3(kSmall));
  Engine::TweenScale(*transform(), Engine::Vec3(kLarge), kSeconds).SetLoops(-1, Engine::LoopType::Yoyo);
}

void ScaleAnim::OnDisable() { Engine::TweenManager::Kill(transform()); }

}  // namespace Qub
