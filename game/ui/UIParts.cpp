/*
 * Creates the basic interface objects in code and loads their sprites. Each builder makes a child
 * object, places it, adds the component and returns it for further changes. AddButton is put
 * together from AddRectangle and AddLabel, so a change to either also changes the buttons.
 */
#include "game/ui/UIParts.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub::UIParts {

Engine::Image* AddRectangle(std::string_view name, Engine::Transform* parent, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size, Engine::Color color) {
  Engine::RectTransform* rect = Engine::RectTransform::Create(std::string(name), parent);
  rect->Place(anchor, position, size);
  auto* image = rect->gameObject()->AddComponent<Engine::Image>();
  image->color = color;
  // Off by default, so decoration does not take presses meant for what lies behind it; a caller
  // that needs them turns it on again, as AddButton does.
  image->raycastTarget = false;
  return image;
}

Engine::Text* AddLabel(Engine::Transform* parent, std::string_view text, float fontSize) {
  Engine::RectTransform* rect = Engine::RectTransform::Create("Label", parent);
  rect->Stretch();
  auto* label = rect->gameObject()->AddComponent<Engine::Text>();
  label->SetText(std::string(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

ShadowedText AddShadowedText(std::string_view name, Engine::Transform* parent, Engine::Vec4 margins, float fontSize,
                             Engine::TextAnchor alignment) {
  // The offset grows with the font but stays at least 2: size 28 or less gives 2, size 56 gives 4.
  const float offset = std::max(2.0f, fontSize / 14);
  Engine::Text* made[2] = {};
  for (int k = 0; k < 2; ++k) {
    const bool shadow = k == 0;  // first, so the face draws over it
    Engine::RectTransform* rect = Engine::RectTransform::Create(std::string(name) + (shadow ? "Shadow" : ""), parent);
    // Opposite margins change by opposite amounts, so the shadow moves without changing size: an
    // offset of 2 turns margins of 10 on all sides into 12, 8, 8, 12.
    rect->Stretch(shadow ? margins + Engine::Vec4(offset, -offset, -offset, offset) : margins);
    auto* text = rect->gameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    // Both copies share every layout setting, or the shadow would break lines differently from the
    // face. Neither gets its string here: the caller must set the same one on both.
    text->SetWrap(false);
    text->SetRichText(false);
    text->raycastTarget = false;
    if (shadow) text->color = Engine::Color(0, 0, 0, 0.75f);
    made[k] = text;
  }
  // The shadow was made first, but the struct lists the face first, hence the swapped order.
  return {made[1], made[0]};
}

LabelledButton AddButton(std::string_view name, Engine::Transform* parent, Engine::Vec2 anchor,
                          Engine::Vec2 position, Engine::Vec2 size, std::string_view label) {
  Engine::Image* back = AddRectangle(name, parent, anchor, position, size, kButton);
  back->raycastTarget = true;
  auto* button = back->gameObject()->AddComponent<Engine::Button>();
  // The font size follows the button's height: 80 units high gives 36.
  return {button, AddLabel(back->transform(), label, 0.45f * size.y)};
}

std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view address) {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr) return nullptr;
  std::shared_ptr<Engine::Sprite> sprite = assets->LoadObject<Engine::Sprite>(address);
  // The filter belongs to the texture, so it also affects other sprites that share it.
  if (sprite && sprite->texture) sprite->texture->SetFilterMode(Engine::FilterMode::Point);
  return sprite;
}

std::shared_ptr<Engine::Sprite> LoadUISprite(std::string_view name) {
  return LoadSprite(fmt::format("Assets/Res/MainBundle/Textures/UI/{}.png", name));
}

}  // namespace Qub::UIParts
