#include "game/ads/AdsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Qub {

Engine::Image* AdsWidgets::AddPanel(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                    Engine::Vec2 position, Engine::Vec2 size, Engine::Color color, bool blocking) {
  Engine::RectTransform* rect = Engine::RectTransform::Create(std::move(name), parent);
  rect->Place(anchor, position, size);
  auto* image = rect->gameObject()->AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = blocking;
  return image;
}

Engine::Image* AdsWidgets::AddCover(std::string name, Engine::Transform* parent, Engine::Color color, bool blocking) {
  Engine::RectTransform* rect = Engine::RectTransform::Create(std::move(name), parent);
  rect->Stretch();
  auto* image = rect->gameObject()->AddComponent<Engine::Image>();
  image->color = color;
  image->raycastTarget = blocking;
  return image;
}

Engine::Text* AdsWidgets::AddLabel(Engine::Transform* parent, std::string text, float size) {
  Engine::RectTransform* rect = Engine::RectTransform::Create("Label", parent);
  rect->Stretch();
  auto* label = rect->gameObject()->AddComponent<Engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

Engine::Button* AdsWidgets::AddButton(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size, std::string label,
                                      Engine::Color color) {
  Engine::Image* back = AddPanel(std::move(name), parent, anchor, position, size, color, true);
  auto* button = back->gameObject()->AddComponent<Engine::Button>();
  AddLabel(back->transform(), std::move(label), size.y * 0.45f);
  return button;
}

}  // namespace Qub
