#pragma once
// Makes the links of the text on the same object clickable: a click on a link's characters
// calls the listeners with the link's id ("<link=ID>"). Clicks elsewhere on the text do
// nothing and do not reach the handlers above it. Main thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class TextLinks : public Component, public IPointerClickHandler {
public:
  UIEvent<std::string_view> onLinkClick;

  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Engine
