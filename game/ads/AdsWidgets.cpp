/*
 * Shapes the shared UI parts for the ads screens: UIParts builds the objects, and these helpers
 * then set what its calls do not take, with AddCover layered on AddPanel.
 */
#include "game/ads/AdsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIParts.h"

namespace Qub {

Engine::Image* AdsWidgets::AddPanel(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                    Engine::Vec2 position, Engine::Vec2 size, Engine::Color color, bool blocking) {
  Engine::Image* image = UIParts::AddRectangle(name, parent, anchor, position, size, color);
  // Set for both values, so the result does not depend on how UIParts leaves the flag.
  image->raycastTarget = blocking;
  return image;
}

Engine::Image* AdsWidgets::AddCover(std::string name, Engine::Transform* parent, Engine::Color color, bool blocking) {
  Engine::Image* image = AddPanel(std::move(name), parent, {0.5f, 0.5f}, {0, 0}, {0, 0}, color, blocking);
  // The centre anchor and zero size passed above do not last; Stretch fits the rectangle to the
  // parent.
  image->gameObject()->GetComponent<Engine::RectTransform>()->Stretch();
  return image;
}

Engine::Text* AdsWidgets::AddLabel(Engine::Transform* parent, std::string text, float size) {
  return UIParts::AddLabel(parent, text, size);
}

Engine::Button* AdsWidgets::AddButton(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                      Engine::Vec2 position, Engine::Vec2 size, std::string label,
                                      Engine::Color color) {
  Engine::Button* button = UIParts::AddButton(name, parent, anchor, position, size, label).button;
  // The colour goes on the Image of the button's own object, which must exist because the lookup
  // is not checked.
  button->gameObject()->GetComponent<Engine::Image>()->color = color;
  return button;
}

}  // namespace Qub
