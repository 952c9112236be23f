#pragma once
// A dropped item in the world: it hangs where it was dropped for a moment, falls, rests on the
// ground, and when the player comes within reach it flies to the player and enters the bag.
// With the bag full it falls again where the player stands and waits for the next approach.
// Dropped items are not saved with the world. Main thread only.
//
// While a menu is shown a drop keeps its place and cannot be collected; one that is floating
// starts its delay again when the menu closes.
//
// States: Floating (gravity off, kDropDelay) -> Falling -> Resting (kinematic, no solid box)
// and back to Falling when the ground goes; any of them -> Flying when the player comes near
// (kFlyTime) -> gone, or Floating again with a full bag.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Qub {

class BagItemData;

class BlockPickComponent : public Engine::Component {
public:
  enum class State { Floating, Falling, Resting, Flying };

  static constexpr float kDropDelay = 0.4f;
  static constexpr float kFlyTime = 0.3f;
  // How far below its centre the ground may be for a pickup to rest.
  static constexpr float kGroundProbe = 0.4f;

  std::uint32_t id = 255;
  int count = 0;
  // The dropped stack itself when it came from the bag (a tool keeps its wear); else null.
  std::shared_ptr<BagItemData> data;

  // Drops count of id here: adds the body and its box, sets the pickup radius (1 for a cube, 0.5
  // for an icon model), and starts floating.
  void Init(std::uint32_t itemId, int itemCount);
  // The same for a stack out of the bag.
  void Init(std::shared_ptr<BagItemData> stack);

  State GetState() const { return state; }
  static std::string_view StateName(State state);

protected:
  void Update() override;

private:
  void DropToRandomPosition();
  // Whether the player's collider is within the pickup radius (a box round the object, in its
  // scaled space); sets flyTarget when it is.
  bool TouchesPlayer();
  void StartFlying();
  void Arrive();

  Engine::Rigidbody* body = nullptr;
  Engine::BoxCollider* box = nullptr;
  State state = State::Floating;
  float radius = 1;
  double stateStart = 0;
  // Only a new approach makes it fly: it does not fly again to a player it already touches.
  bool touching = false;
  Engine::Vec3 flyFrom{0, 0, 0};
  Engine::Handle<Engine::GameObject> flyTarget;
};

}  // namespace Qub
