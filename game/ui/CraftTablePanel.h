#pragma once
// The crafting table's 3 x 3 grid, opened by using a crafting table. Main thread only.

#include "game/ui/CombinePanel.h"

namespace Qub {

class CraftTablePanel : public CombinePanel {
public:
  CraftTablePanel() : CombinePanel(3) {}

  // A hidden panel under parent (which owns it).
  static CraftTablePanel* Create(Engine::Transform* parent) {
    return CreateGrid<CraftTablePanel>("CraftTablePanel", parent, "Crafting table");
  }
};

}  // namespace Qub
