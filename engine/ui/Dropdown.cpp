/*
 * Builds the open list from ordinary UI objects under the canvas root and destroys them on
 * closing, so the list's handle doubles as the open state. Every change of choice goes through
 * Set, which clamps, updates the caption and only then notifies. Click listeners hold a handle to
 * the drop-down, so one that outlives it does nothing. Show works from the canvas's last layout.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> values) {
  options = std::move(values);
  // The old choice is clamped to the new options without notifying: choice 4 with three new
  // options becomes 2.
  Set(value, false);
  RefreshCaption();
}

void Dropdown::SetCaption(Text* text) {
  caption = text;
  RefreshCaption();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
  // With no options the range is 0 to 0, which keeps the clamp valid, and the caption turns empty.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  const bool changed = index != value;
  value = index;
  RefreshCaption();
  if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::RefreshCaption() {
  if (Text* t = caption.Get())
    t->SetText(value < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value)] : "");
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  const RectTransform* self = GetComponent<RectTransform>();
  if (!canvas || !self || !self->IsShown()) return;
  Transform* root = canvas->transform();
  const float factor = canvas->GetScaleFactor();
  const Rect at = self->GetScreenRect();
  const Rect canvasRect = canvas->GetComponent<RectTransform>()->GetLayoutRect();

  // A clear sheet over the whole canvas catches the click that closes the list.
  RectTransform* sheet = RectTransform::Create("Dropdown Blocker", root);
  sheet->Stretch();
  sheet->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  const Handle<Dropdown> self_(this);
  sheet->gameObject()->AddComponent<Button>()->onClick.AddListener([self_] {
    if (Dropdown* d = self_.Get()) d->Hide();
  });
  blocker = sheet->gameObject();

  // The screen rectangle is in pixels but the panel is placed in canvas units: 400 pixels at
  // factor 2 make 200 units.
  const float width = at.width / factor;
  const float height = itemHeight * static_cast<float>(options.size());
  const float left = at.x / factor, bottom = at.y / factor;
  // With the canvas bottom at 0 and the drop-down's bottom at 200, three options of 60 need 180
  // and open below; four need 240 and open above.
  const bool below = bottom - height >= canvasRect.y;
  RectTransform* panel = RectTransform::Create("Dropdown List", root);
  panel->anchorMin = panel->anchorMax = Vec2(0, 0);
  panel->pivot = below ? Vec2(0, 1) : Vec2(0, 0);
  panel->anchoredPosition = Vec2(left, below ? bottom : bottom + at.height / factor);
  panel->sizeDelta = Vec2(width, height);
  auto* back = panel->gameObject()->AddComponent<Image>();
  back->sprite = listSprite;
  back->type = listSprite ? ImageType::Sliced : ImageType::Simple;
  back->color = listColor;
  list = panel->gameObject();

  for (std::size_t i = 0; i < options.size(); ++i) {
    RectTransform* item = RectTransform::Create("Item " + std::to_string(i), panel->transform());
    item->anchorMin = Vec2(0, 1);
    item->anchorMax = Vec2(1, 1);
    item->pivot = Vec2(0.5f, 1);
    // Measured down from the panel's top edge, so with a height of 60 option 2 sits at -120.
    item->anchoredPosition = Vec2(0, -itemHeight * static_cast<float>(i));
    // The anchors span the panel's width, so -8 leaves 4 units free on each side.
    item->sizeDelta = Vec2(-8, itemHeight - 4);
    item->gameObject()->AddComponent<Image>()->color = int(i) == value ? chosenItemColor : itemColor;
    const int index = static_cast<int>(i);
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([self_, index] {
      if (Dropdown* d = self_.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
    RectTransform* label = RectTransform::Create("Label", item->transform());
    label->Stretch(Vec4(16, 0, 16, 0));
    auto* text = label->gameObject()->AddComponent<Text>();
    text->raycastTarget = false;
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetWrap(false);
    text->SetText(options[i]);
  }
}

void Dropdown::Hide() {
  if (GameObject* o = list.Get()) Destroy(o);
  if (GameObject* o = blocker.Get()) Destroy(o);
  // Clearing the handles makes IsExpanded false at once, whenever Destroy takes effect.
  list = Handle<GameObject>();
  blocker = Handle<GameObject>();
}

void Dropdown::OnDisable() {
  // The list hangs under the canvas root, so disabling the drop-down alone would leave it open.
  Hide();
  Selectable::OnDisable();
}

}  // namespace Engine
