/*
 * Keeps the shown state in the transform's scale alone; scaling it directly changes what Active
 * reports without running OnShow or OnHide.
 */
#include "game/ui/UIBase.h"

#include "engine/core/Transform.h"

namespace Qub {

bool UIBase::Active() const { return transform()->localScale() == Engine::Vec3(1); }

void UIBase::SetState(const std::any&) { SetActive(true); }

void UIBase::SetActive(bool value) {
  if (value == Active()) return;
  transform()->SetLocalScale(Engine::Vec3(value ? 1.0f : 0.0f));
  if (value) OnShow();
  else OnHide();
}

}  // namespace Qub
