#pragma once
// The crafting table: an opaque cube that opens the crafting grid when used.

#include "game/blocks/CubeBlock.h"

namespace Qub {

class Block_CraftTable : public CubeBlock {
public:
  // The Block_CraftTable block for id; logs "创建工作台".
  explicit Block_CraftTable(uint32_t id);

  // Dig in Time[0], whatever the hand holds. Main thread.
  float OnRemove(Engine::Int3 worldPosition, bool reset) override;
  // Written without a facing. Main thread.
  bool OnPlaced(Engine::Int3 worldPosition, Engine::Vec3 direction, Engine::Vec3 normal) override;
  // Opens the crafting panel; false in hand or without the UI. Main thread.
  bool OnMutual(Engine::Int3 worldPosition, bool reset) override;
};

}  // namespace Qub
