/*
 * Builds a dark backing with a fill that grows from the left and a centred "count/of" label, then
 * leaves it hidden. Showing, hiding and updating are independent, so new numbers can be set while
 * the bar is hidden.
 */
#include "game/ui/SplitProgressBarElement.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIParts.h"

namespace Qub {

SplitProgressBarElement* SplitProgressBarElement::Create(Engine::Transform* parent) {
  Engine::Image* back = UIParts::AddRectangle("SplitProgressBar", parent, {0.5f, 0.5f}, {0, 0}, {420, 64}, {0, 0, 0, 0.85f});
  // The fill is 12 units smaller than the backing in both directions, which leaves a 6-unit dark
  // border around it.
  Engine::Image* fill = UIParts::AddRectangle("Fill", back->transform(), {0.5f, 0.5f}, {0, 0}, {408, 52}, {0.35f, 0.7f, 0.3f, 1});
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  fill->fillOrigin = Engine::FillOrigin::Left;
  auto* element = back->gameObject()->AddComponent<SplitProgressBarElement>();
  element->bar = fill;
  element->counter = UIParts::AddLabel(back->transform(), "", 34);
  element->Hide();
  return element;
}

void SplitProgressBarElement::Show(Engine::Vec2 position) {
  if (auto* rect = GetComponent<Engine::RectTransform>()) rect->anchoredPosition = position;
  gameObject()->SetActive(true);
}

void SplitProgressBarElement::Hide() { gameObject()->SetActive(false); }

bool SplitProgressBarElement::IsShown() const { return gameObject()->activeSelf(); }

void SplitProgressBarElement::UpdateBar(int cur, int total) {
  if (Engine::Text* text = counter.Get()) text->SetText(fmt::format("{0}/{1}", cur, total));
  // A total of 0 or less empties the fill instead of dividing by zero. The casts keep the
  // fraction: 16 of 64 fills 0.25, where integer division would give 0.
  if (Engine::Image* fill = bar.Get()) fill->SetFillAmount(total > 0 ? static_cast<float>(cur) / static_cast<float>(total) : 0);
}

}  // namespace Qub
