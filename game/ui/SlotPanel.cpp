/*
 * Supplies what the slot panels share: the titled frame they are built on and the way up to their
 * bag menu. MakeFrame in the header adds the panel's component to the object FrameObject returns.
 */
#include "game/ui/SlotPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BagMenu.h"
#include "game/ui/UIParts.h"

namespace Qub {

std::string SlotPanel::ToString() const { return gameObject()->name(); }

// Walks up from the parent at each call and stores nothing, so it stays right if the panel is
// moved.
BagMenu* SlotPanel::Menu() const {
  for (Engine::Transform* up = transform()->parent(); up != nullptr; up = up->parent())
    if (auto* menu = up->gameObject()->GetComponent<BagMenu>()) return menu;
  return nullptr;
}

Engine::GameObject* SlotPanel::FrameObject(std::string_view name, Engine::Transform* parent, std::string_view title) {
  Engine::Image* back = UIParts::AddRectangle(name, parent, {0.5f, 0.5f}, {0, 0}, FrameSize, UIParts::kPanel);
  back->raycastTarget = true;  // a press between slots is the panel's, not the world's
  Engine::RectTransform* heading = Engine::RectTransform::Create("Title", back->transform());
  heading->Place({0.5f, 1}, {0, -8}, {FrameSize.x - 40, 56});
  Engine::Text* label = UIParts::AddLabel(heading->transform(), title, 36);
  label->SetAlignment(Engine::TextAnchor::MiddleLeft);
  // At scale zero the frame cannot be seen, although its object exists and can take components.
  back->transform()->SetLocalScale(Engine::Vec3(0));
  return back->gameObject();
}

}  // namespace Qub
