/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle element. Every
 * change of value ends in Set, which clamps, rounds, stores, updates the visuals and then
 * notifies. Pointer input joins the same path as a fraction of the slider's length, reversed where
 * the direction asks for it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

void Slider::SetRange(float min, float max) {
  minValue = min;
  // Set passes these limits to std::clamp, which requires the lower one not to exceed the upper.
  maxValue = std::max(min, max);
  Set(value, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  Set(value, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::GetNormalizedValue() const {
  return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
  Set(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f), true);
}

void Slider::Set(float v, bool notify) {
  v = std::clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(minValue), std::floor(maxValue));
  const bool changed = v != value;
  value = v;
  // Runs even when the value is unchanged, since the range may have moved: 5 goes from halfway in
  // 0 to 10 to a quarter in 0 to 20. Listeners come last and so read the new value.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value);
}

bool Slider::IsVertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::IsReversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetFillRect(RectTransform* rect) {
  fill = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = IsVertical() ? 1 : 0;
  const float n = GetNormalizedValue();
  if (RectTransform* f = fill.Get()) {
    f->anchorMin = Vec2(0, 0);
    f->anchorMax = Vec2(1, 1);
    // At n 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Only the size along the axis
    // is cleared; the other keeps its own.
    f->anchorMin[axis] = IsReversed() ? 1 - n : 0;
    f->anchorMax[axis] = IsReversed() ? 1 : n;
    f->anchoredPosition = Vec2(0, 0);
    f->sizeDelta[axis] = 0;
  }
  if (RectTransform* h = handle.Get()) {
    h->anchorMin[axis] = h->anchorMax[axis] = IsReversed() ? 1 - n : n;
    h->anchorMin[1 - axis] = 0;
    h->anchorMax[1 - axis] = 1;
    h->anchoredPosition[axis] = 0;
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  const RectTransform* r = GetComponent<RectTransform>();
  Vec2 local;
  if (!IsInteractable() || !r || !r->ScreenToLocal(screen, local)) return;
  const int axis = IsVertical() ? 1 : 0;
  const float length = r->GetSize()[axis];
  if (length <= 0) return;
  const float t = std::clamp(local[axis] / length, 0.0f, 1.0f);
  // A press 30 units along a slider 200 long gives 0.15, or 0.85 when reversed.
  SetNormalizedValue(IsReversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

}  // namespace Engine
