#pragma once
// A widget that calls its listeners when clicked (pressed and let go over it) while it is
// interactable. Main thread only.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Engine
