/*
 * Gathers the children to place into a vector the group owns; the next call refills it, so the
 * returned reference must not be kept between layouts.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

const std::vector<RectTransform*>& LayoutGroup::CollectChildren(RectTransform& element) {
  children.clear();
  const Transform* t = element.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* r = child->GetComponent<RectTransform>()) children.push_back(r);
  }
  return children;
}

}  // namespace Engine
