#pragma once
// The catalogue tab of the items whose bag tab is "Nature". Main thread only.

#include "game/ui/TypePanelBase.h"

namespace Qub {

class NaturePanel : public TypePanelBase {
public:
  static constexpr std::string_view PanelName = "NaturePanel";

  // A hidden panel under parent (which owns it).
  static NaturePanel* Create(Engine::Transform* parent) { return CreateCatalogue<NaturePanel>(parent, "Nature"); }
  std::string TypeName() const override { return "Nature"; }
};

}  // namespace Qub
