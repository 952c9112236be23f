#pragma once
// The catalogue tab of the items whose bag tab is "Item". Main thread only.

#include "game/ui/TypePanelBase.h"

namespace Qub {

class ItemPanel : public TypePanelBase {
public:
  static constexpr std::string_view PanelName = "ItemPanel";

  // A hidden panel under parent (which owns it).
  static ItemPanel* Create(Engine::Transform* parent) { return CreateCatalogue<ItemPanel>(parent, "Items"); }
  std::string TypeName() const override { return "Item"; }
};

}  // namespace Qub
