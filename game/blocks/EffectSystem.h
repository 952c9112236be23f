#pragma once
// The scene's dropped items and effects: DropBlockEntity makes a small falling copy of a block
// or item that the player picks up (BlockPickComponent), in Survival only; the Play calls throw
// particle bursts (bits of a broken block in its atlas tile, blood, an explosion's flash and
// smoke) into the engine's one particle pool. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace Engine {
class Material;
}

namespace Qub {

class BagItemData;
class BlockPickComponent;

class EffectSystem : public Singleton<EffectSystem> {
public:
  // The dropped item's template: a BlockEntity showing what was dropped.
  static constexpr std::string_view DropAddress = "Assets/Res/MainBundle/Models/Entity/DropItem.json";

  // Drops count of id at position (in Survival; nothing in the other modes). The pickup belongs
  // to the scene; returns it, or null when nothing was dropped.
  BlockPickComponent* DropBlockEntity(std::uint32_t id, Engine::Vec3 position, int count);
  // The same for a stack out of the bag, which keeps its wear.
  BlockPickComponent* DropBlockEntity(std::shared_ptr<BagItemData> data, Engine::Vec3 position);

  // The pickups still in the world, oldest first.
  std::vector<BlockPickComponent*> Drops();

  // The start frame of a break burst for atlas tile uv ([column, row]): the tile's index among
  // the 28 x 28 tiles as a fraction, (uv[0] + uv[1] x 28) / 784.
  static float StartFrame(const std::vector<std::int32_t>& uv);
  // Bits of a block flying from position, textured with tile uv (the callers pass a block's
  // Bottom); nothing for an absent or empty uv.
  void PlayBlockBreakEffect(Engine::Vec3 position, const std::vector<std::int32_t>& uv);
  // A burst of red where something was hurt.
  void PlayBloodEffect(Engine::Vec3 position);
  // A flash and a cloud of smoke, with the explosion's sound.
  void PlayExplodeEffect(Engine::Vec3 position);

private:
  BlockPickComponent* Spawn(std::uint32_t id, Engine::Vec3 position);
  // Seeds of successive bursts, so two bursts never scatter alike.
  std::uint32_t NextSeed() { return ++bursts * 2654435761u; }

  std::uint32_t bursts = 0;
  std::vector<Engine::Handle<BlockPickComponent>> drops;
};

}  // namespace Qub
