#pragma once
// The scene's dropped items: DropBlockEntity makes a small falling copy of a block or item that
// the player picks up (BlockPickComponent), in Survival only. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace Qub {

class BagItemData;
class BlockPickComponent;

class EffectSystem : public Singleton<EffectSystem> {
public:
  // Drops count of id at position (in Survival; nothing in the other modes). The pickup belongs
  // to the scene; returns it, or null when nothing was dropped.
  BlockPickComponent* DropBlockEntity(std::uint32_t id, Engine::Vec3 position, int count);
  // The same for a stack out of the bag, which keeps its wear.
  BlockPickComponent* DropBlockEntity(std::shared_ptr<BagItemData> data, Engine::Vec3 position);

  // The pickups still in the world, oldest first.
  std::vector<BlockPickComponent*> Drops();

private:
  BlockPickComponent* Spawn(std::uint32_t id, Engine::Vec3 position);

  std::vector<Engine::Handle<BlockPickComponent>> drops;
};

}  // namespace Qub
