#pragma once
// The catalogue tab of the items whose bag tab is "Build". Main thread only.

#include "game/ui/TypePanelBase.h"

namespace Qub {

class BuildPanel : public TypePanelBase {
public:
  static constexpr std::string_view PanelName = "BuildPanel";

  // A hidden panel under parent (which owns it).
  static BuildPanel* Create(Engine::Transform* parent) { return CreateCatalogue<BuildPanel>(parent, "Building blocks"); }
  std::string TypeName() const override { return "Build"; }
};

}  // namespace Qub
