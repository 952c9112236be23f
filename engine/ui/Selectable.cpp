/*
 * Derives the widget's state from the interactable flag and two pointer counts, and tints the
 * target graphic to match. The state itself is not stored: each handler or setter changes its
 * input and then calls ApplyState, which works it out again. Counts rather than flags let several
 * fingers overlap, so the press lasts until the last one lets go.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* old = GetTargetGraphic(); old && old != graphic) old->SetTint(Color(1, 1, 1, 1));
  target = graphic;
  targetSet = true;
  ApplyState();
}

Graphic* Selectable::GetTargetGraphic() const {
  // targetSet separates a target never chosen, which falls back to the object's own graphic, from
  // one set to null, which tints nothing.
  return targetSet ? target.Get() : gameObject()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  // Held presses are dropped so that enabling the widget again does not show it pressed; a release
  // arriving later finds 0 and is ignored.
  if (!value) pointersPressing = 0;
  ApplyState();
}

SelectionState Selectable::GetState() const {
  if (!interactable) return SelectionState::Disabled;
  if (pointersPressing > 0) return SelectionState::Pressed;
  if (pointersOver > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = GetTargetGraphic();
  if (!g) return;
  switch (GetState()) {
    case SelectionState::Normal: g->SetTint(colors.normal); break;
    case SelectionState::Highlighted: g->SetTint(colors.highlighted); break;
    case SelectionState::Pressed: g->SetTint(colors.pressed); break;
    case SelectionState::Disabled: g->SetTint(colors.disabled); break;
  }
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (interactable) ++pointersPressing;
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  if (pointersPressing > 0) --pointersPressing;
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  ++pointersOver;
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  if (pointersOver > 0) --pointersOver;
  ApplyState();
}

void Selectable::OnEnable() { ApplyState(); }

// A widget switched off forgets its pointers: they send it nothing more.
void Selectable::OnDisable() {
  pointersOver = pointersPressing = 0;
  ApplyState();
}

}  // namespace Engine
