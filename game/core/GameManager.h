#pragma once
// The game scene's manager: sets the sky colours and frame-rate target when the world comes up,
// saves the world when R is pressed, and holds the one-hit switch. Registered as a singleton;
// main thread only.

#include "game/core/Singleton.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

class GameManager : public Singleton<GameManager> {
public:
  // When true the player's attack is forced to 9999; equal values are not notified.
  Lumo::BindableValue<bool> koEnemy{false};

  // Sets the global sky colours and minimum light, clears the one-hit switch and
  // sets the frame-rate target to 60. Called by the start-up pipeline.
  void Initialize() override;

protected:
  // From the scene's first frame on, before start-up has finished: R saves the world at once.
  void Update() override;
};

}  // namespace Qub
