#pragma once
// A part of a menu (the bag's store, the crafting grid, a box's slots): shown and hidden like
// any screen, initialised by its menu rather than by the UI. Main thread only.

#include "game/ui/UIBase.h"

namespace Qub {

class PanelBase : public UIBase {};

}  // namespace Qub
