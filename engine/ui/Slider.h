#pragma once
// A value between a minimum and a maximum that a pointer sets by pressing on the slider and
// dragging along it (no drag threshold: the value follows at once). A fill element grows from
// the start to the value and a handle element sits at the value. Main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
  SliderDirection direction = SliderDirection::LeftToRight;
  // Called with the new value whenever it changes (not for SetValueWithoutNotify).
  UIEvent<float> onValueChanged;

  // The range; the value is clamped into it again. A maximum below the minimum is raised to it.
  void SetRange(float minValue, float maxValue);
  float GetMinValue() const { return minValue; }
  float GetMaxValue() const { return maxValue; }
  // Values are rounded to whole numbers when set.
  void SetWholeNumbers(bool value);

  float GetValue() const { return value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the start of the range, 1 at its end.
  float GetNormalizedValue() const;
  void SetNormalizedValue(float normalized);

  // The element stretched from the start to the value, and the one placed at the value; both
  // usually children of the slider. Either may be null.
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }

private:
  void Set(float value, bool notify);
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  bool IsVertical() const;
  bool IsReversed() const;

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Handle<RectTransform> fill;
  Handle<RectTransform> handle;
};

}  // namespace Engine
