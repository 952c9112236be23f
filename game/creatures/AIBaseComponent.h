#pragma once
// The behaviour every creature shares: the wandering of animals and idle hostile creatures
// (choose a place near by, walk there turning round water and jumping at walls, idle 1 to 5 s,
// give up after 30 s), the creature table's numbers, being hit and dying (once: drops, then the
// object goes). Subclasses change the per-frame step (Step) and what counts as walkable.
//
// A creature thinks only after start-up and while the chunk under it is loaded; otherwise it
// stands still. It is never left inside a solid block: it climbs out to the open cell above. Times are seconds of scaled game time. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/player/MotionComponent.h"
#include "game/tables/Table_Creature.h"

namespace Engine {
class ModelInstance;
}

namespace Qub {

class Block;
class ModelLight;

class AIBaseComponent : public MotionComponent {
public:
  // The longest walk towards one wander target, in seconds.
  static constexpr float kMaxMoveTime = 30;
  // The turn towards a target closes this share of the angle per second of frame time.
  static constexpr float kTurnRate = 7;
  // Seconds an attack's animation plays before walking or idling may take over.
  static constexpr float kAttackShowTime = 0.4f;
  // Seconds between idle sounds, at least and at most.
  static constexpr float kIdleSoundMin = 6, kIdleSoundMax = 16;

  std::uint32_t creatureID = 0;
  float waitTime = 0;
  Engine::Vec3 targetPosition{0, 0, 0};
  float maxMoveTime = kMaxMoveTime;
  float searchRadius = 5;
  float reachRadius = 2;
  float interval = 0;

  // The creature table's row of creatureID, or null; owned by the table.
  const Table_Creature::CreatureConfig* Row() const;
  // The row's Type ("Pig"), or "Creature" without a row.
  std::string_view KindName() const;
  // A word for what the creature is doing now, for the console.
  virtual std::string_view StateName() const;
  // The model shown for the creature; null when its kind has none.
  const Engine::ModelInstance* ShownModel() const { return shownModel.Get(); }
  // True once Dead has run.
  bool IsDead() const { return dead; }

  // The motion's Dead, then (once per creature) the drops of the table row and the object's
  // removal at the end of the frame.
  void Dead() override;
  // Thrown back away from the player, a blood burst and the hurt sound.
  void OnHit() override;

  // Wandering: see the file comment.
  virtual void MoveAround();
  // Whether walking into cell is safe: the first non-air block at or below it is not water.
  // Below the world's floor nothing is walkable.
  virtual bool CheckPositionIsMoveable(Engine::Int3 cell);
  // Turns a step of this frame towards looking at target (about the vertical axis only).
  virtual void RotateToTargetPosition(Engine::Vec3 target);
  // Asks for a jump when a solid collider stands just ahead and the creature is on the ground,
  // not already rising from a jump.
  virtual void Jump();
  // Removes the creature once it has fallen to height 0 or below.
  void CheckHeightAndDestorySelf();

  // The point at the middle of the collider.
  Engine::Vec3 Center() const;
  // The block at cell as the world answers it (air without a world). Main thread.
  static const Block* BlockAt(Engine::Int3 cell);

protected:
  // The motion's lookups, then the table's Range and ATKInterval and a full health of its HP.
  void Awake() override;
  // Thinks (Step) after start-up while the creature's chunk is loaded; idle sounds.
  void Update() override;
  // One frame of thinking; the ground creature's: wander, move, jump, height check.
  virtual void Step();
  // Sets the animation state by the hash of its name; an attack plays again from its start and
  // is shown for kAttackShowTime before another state takes over.
  void Animate(int hash);
  // Multiplies the model's shade (the creeper's flash); white leaves it as the light gives it.
  Engine::Color flash{1, 1, 1, 1};
  // Whether the creature has arrived at its wander target.
  bool Arrived() const;

private:
  bool ChunkLoaded() const;
  // Lifts the creature out of a solid block it stands in (made in one, or built over) to the
  // first open cell above.
  void Unstick();
  // Passes the flash to the model's light.
  void ShadeModel();

  Engine::Handle<Engine::ModelInstance> shownModel;
  // Lights the model as furniture is lit: the sky, the moon in the open, torches near by.
  Engine::Handle<ModelLight> modelLight;
  float attackStarted = -kAttackShowTime;
  bool dead = false;
  float nextIdleSound = 0;
};

}  // namespace Qub
