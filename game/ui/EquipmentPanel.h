#pragma once
// The catalogue tab of the items whose bag tab is "Equipment". Main thread only.

#include "game/ui/TypePanelBase.h"

namespace Qub {

class EquipmentPanel : public TypePanelBase {
public:
  static constexpr std::string_view PanelName = "EquipmentPanel";

  // A hidden panel under parent (which owns it).
  static EquipmentPanel* Create(Engine::Transform* parent) { return CreateCatalogue<EquipmentPanel>(parent, "Tools and armour"); }
  std::string TypeName() const override { return "Equipment"; }
};

}  // namespace Qub
