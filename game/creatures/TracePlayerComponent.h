#pragma once
// A hostile creature: wanders until the player comes within searchRadius, then turns to the
// player, walks up to reachRadius and attacks (OnAttack, given the rounded distance each frame
// it chases), and forgets the player again beyond searchRadius. A dead target is kept, and the
// creature then goes on with its last move. Main thread only.

#include "engine/core/Handle.h"
#include "game/creatures/AIBaseComponent.h"

namespace Qub {

class PropertyComponent;

class TracePlayerComponent : public AIBaseComponent {
public:
  Engine::Handle<PropertyComponent> target;
  float lastAttackTime = 0;

  // One attack on the target when more than interval seconds passed since the last: the row's
  // ATK in damage (1 without a row). Nothing without a target.
  void AttackTarget();
  std::string_view StateName() const override;

protected:
  // The distance to the target rounded half to even, or -1 when it was just lost.
  virtual void OnAttack(int /*distance*/) {}
  void Step() override;

private:
  // The nearest player collider within searchRadius, as its PropertyComponent, or null.
  PropertyComponent* FindTarget() const;
};

}  // namespace Qub
