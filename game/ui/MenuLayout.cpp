/*
 * Lays out the common pieces of menus: a screen root, a titled panel in the centre, lines of text
 * and slider rows. AddPanel and AddSlider both build their labels with AddText. Text and rows
 * measure top downwards from the parent's upper edge, so a RowTop value fits either.
 */
#include "game/ui/MenuLayout.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIParts.h"

namespace Qub::MenuLayout {

Engine::RectTransform* AddScreen(std::string_view name, Engine::Transform* parent) {
  Engine::RectTransform* root = Engine::RectTransform::Create(std::string(name), parent);
  root->Stretch();
  return root;
}

Engine::RectTransform* AddPanel(Engine::Transform* parent, Engine::Vec2 size, std::string_view title) {
  Engine::Image* panel = UIParts::AddRectangle("Panel", parent, {0.5f, 0.5f}, {0, 0}, size, UIParts::kPanel);
  panel->raycastTarget = true;  // a press on the panel is the panel's, not the world's
  auto* rect = panel->gameObject()->GetComponent<Engine::RectTransform>();
  // 40 less than the panel's width leaves the centred title a margin of 20 on each side.
  AddText(rect->transform(), 20, {size.x - 40, 80}, title, 56);
  return rect;
}

Engine::Text* AddText(Engine::Transform* parent, float top, Engine::Vec2 size, std::string_view text, float fontSize,
                      Engine::TextAnchor alignment) {
  Engine::RectTransform* rect = Engine::RectTransform::Create("Text", parent);
  // Positions grow upwards, so a distance down from the top edge goes in negated.
  rect->Place({0.5f, 1}, {0, -top}, size);
  auto* label = rect->gameObject()->AddComponent<Engine::Text>();
  label->SetText(std::string(text));
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->raycastTarget = false;
  return label;
}

// Index 0 lies at start itself, and each further row is one row height and one gap lower.
float RowTop(int index, float start) { return start + static_cast<float>(index) * (kRow + kGap); }

Engine::Slider* AddSlider(Engine::Transform* parent, float top, float width, std::string_view title, float min,
                          float max, bool wholeNumbers, float value, std::function<std::string(float)> format,
                          std::function<void(float)> changed) {
  Engine::RectTransform* row = Engine::RectTransform::Create(std::string(title), parent);
  row->Place({0.5f, 1}, {0, -top}, {width, kRow});
  // A width of 1000 gives title 380, value 170 and bar 1000 - 380 - 170 - 40 = 410. The 40 is a
  // gap of 20 on each side of the bar: it runs from 400 to 810 and the value starts at 830. The
  // width must be above about 89 for the bar to have any length.
  const float titleWidth = width * 0.38f, valueWidth = width * 0.17f, barWidth = width - titleWidth - valueWidth - 40;
  Engine::Text* name = AddText(row->transform(), 0, {titleWidth, kRow}, title, 36, Engine::TextAnchor::MiddleLeft);
  // AddText centres its label at the top, so the title is placed again at the row's left edge, as
  // the value is at the right.
  name->gameObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {0, 0}, {titleWidth, kRow});

  Engine::Image* track = UIParts::AddRectangle("Track", row->transform(), {0, 0.5f}, {titleWidth + 20, 0},
                                               {barWidth, kRow * 0.5f}, UIParts::kButton);
  track->raycastTarget = true;
  auto* slider = track->gameObject()->AddComponent<Engine::Slider>();
  Engine::RectTransform* fill = Engine::RectTransform::Create("Fill", track->transform());
  fill->Stretch();
  fill->gameObject()->AddComponent<Engine::Image>()->color = {0.35f, 0.62f, 0.95f, 1};
  // The fill covers the track, which carries the slider, so it must let presses through.
  fill->gameObject()->GetComponent<Engine::Image>()->raycastTarget = false;
  Engine::Image* handle = UIParts::AddRectangle("Handle", track->transform(), {0, 0.5f}, {0, 0}, {24, 16},
                                                {0.92f, 0.94f, 0.97f, 1});
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle->gameObject()->GetComponent<Engine::RectTransform>());
  slider->SetRange(min, max);
  slider->SetWholeNumbers(wholeNumbers);
  // The range and the whole-number rule are set before the value. The label below is made from
  // GetValue, not from value, so it shows what the slider really holds.
  slider->SetValueWithoutNotify(value);

  Engine::Text* shown = AddText(row->transform(), 0, {valueWidth, kRow}, format(slider->GetValue()), 36,
                                Engine::TextAnchor::MiddleRight);
  shown->gameObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {0, 0}, {valueWidth, kRow});
  const Engine::Handle<Engine::Text> valueText(shown);
  // The listener keeps its own copies of both functions, and a handle to the label in case that
  // goes first. format must not be empty, as it is called without a test; changed may be. The
  // label is updated before changed runs.
  slider->onValueChanged.AddListener([valueText, format, changed](float v) {
    if (Engine::Text* t = valueText.Get()) t->SetText(format(v));
    if (changed) changed(v);
  });
  return slider;
}

}  // namespace Qub::MenuLayout
