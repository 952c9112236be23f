#pragma once
// The base of the widgets a player works (button, slider, drop-down, text field): whether it
// can be used now, and the colour its target graphic is tinted with for each state: normal,
// highlighted (a pointer over it), pressed (a press on it that is still held) and disabled.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  ColorBlock colors;

  // The graphic tinted by the state; by default the one on the widget's own object.
  void SetTargetGraphic(Graphic* graphic);
  Graphic* GetTargetGraphic() const;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value);
  SelectionState GetState() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  // Tints the target for the current state.
  void ApplyState();

private:
  Handle<Graphic> target;
  bool targetSet = false;
  bool interactable = true;
  int pointersOver = 0;
  int pointersPressing = 0;
};

}  // namespace Engine
