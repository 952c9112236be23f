#pragma once
// The layout the full-screen menus share, on top of UIParts: a screen root that fills the
// canvas, a centred panel with a title, text lines, sliders with their value, and a column
// that stacks rows from the top. Each returns a component of the new object, which parent's
// tree owns. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace Engine {
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace Engine

namespace Qub::MenuLayout {

// Row height and gap of the stacked controls, in reference pixels.
inline constexpr float kRow = 84;
inline constexpr float kGap = 16;

// An element filling parent (the canvas): the root of one screen.
Engine::RectTransform* AddScreen(std::string_view name, Engine::Transform* parent);
// A panel of `size` centred on parent, with `title` along its top; returns the panel.
Engine::RectTransform* AddPanel(Engine::Transform* parent, Engine::Vec2 size, std::string_view title);
// A text line of `size` whose top centre stands at `top` below parent's top centre.
Engine::Text* AddText(Engine::Transform* parent, float top, Engine::Vec2 size, std::string_view text, float fontSize,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// The top-centre position of row `index` of a column that starts `start` below the top.
float RowTop(int index, float start);
// A slider row: the title on the left, the slider in the middle and its value (shown by
// `format`) on the right; `changed` runs with each new value.
Engine::Slider* AddSlider(Engine::Transform* parent, float top, float width, std::string_view title, float min,
                          float max, bool wholeNumbers, float value, std::function<std::string(float)> format,
                          std::function<void(float)> changed);

}  // namespace Qub::MenuLayout
