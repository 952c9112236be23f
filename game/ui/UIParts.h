#pragma once
// The small pieces the game's screens are built from in code: plain rectangles, labels and
// buttons in one look, so every screen reads alike. Each returns a component of the new
// object, which parent's tree owns. Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
enum class TextAnchor;
struct Sprite;
class Button;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Qub::UIParts {

// Panels and buttons: a dark translucent fill, readable over any sky.
inline constexpr Engine::Color kPanel{0.08f, 0.09f, 0.11f, 0.82f};
inline constexpr Engine::Color kButton{0.22f, 0.25f, 0.3f, 0.95f};

// A rectangle of a colour, placed as RectTransform::Place does, that pointers pass through.
Engine::Image* AddRectangle(std::string_view name, Engine::Transform* parent, Engine::Vec2 anchor,
                            Engine::Vec2 position, Engine::Vec2 size, Engine::Color color);
// A text filling parent, centred, that pointers pass through.
Engine::Text* AddLabel(Engine::Transform* parent, std::string_view text, float fontSize);
// A text in the given rectangle of parent (Stretch margins) over a dark copy of itself a few
// pixels down and right, readable on sky and snow alike; neither catches pointers.
struct ShadowedText {
  Engine::Text* face;
  Engine::Text* shadow;
};
ShadowedText AddShadowedText(std::string_view name, Engine::Transform* parent, Engine::Vec4 margins, float fontSize,
                             Engine::TextAnchor alignment);
// A clickable button with a centred label.
struct LabelledButton {
  Engine::Button* button;
  Engine::Text* label;
};
LabelledButton AddButton(std::string_view name, Engine::Transform* parent, Engine::Vec2 anchor,
                          Engine::Vec2 position, Engine::Vec2 size, std::string_view label);

// The pixel-art sprite at the asset address, drawn with sharp pixels at any size; null (and
// logged by the asset system) when it is missing, or when there is no asset system.
std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view address);
// The generated interface sprite of that name (Textures/UI/{name}.png).
std::shared_ptr<Engine::Sprite> LoadUISprite(std::string_view name);

}  // namespace Qub::UIParts
