#pragma once
// The scene's dropped items and short effects: DropBlockEntity makes a small falling copy of a
// block or item that the player picks up (BlockPickComponent), in Survival only; the Play
// functions show a burst of coloured cubes that grows and vanishes. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"

namespace Engine {
class GameObject;
class Mesh;
}  // namespace Engine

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

  // A burst of red where something was hurt.
  void PlayBloodEffect(Engine::Vec3 position);
  // A flash and a cloud of smoke, with the explosion's sound.
  void PlayExplodeEffect(Engine::Vec3 position);
  // Crumbs of a broken block of that colour.
  void PlayBlockBreakEffect(Engine::Vec3 position, Engine::Color color);

  // The pickups still in the world, oldest first.
  std::vector<BlockPickComponent*> Drops();

private:
  BlockPickComponent* Spawn(std::uint32_t id, Engine::Vec3 position);
  // Shows mesh at position growing to scale over seconds, then removes it.
  void PlayEffect(const std::shared_ptr<Engine::Mesh>& mesh, Engine::Vec3 position, float scale, float seconds);

  std::vector<Engine::Handle<BlockPickComponent>> drops;
};

}  // namespace Qub
