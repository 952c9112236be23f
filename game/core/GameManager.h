#pragma once
// The game scene's manager: sets the sky colours and frame-rate target when the world comes up,
// saves the world when R is pressed, and holds the one-hit switch. Registered as a singleton;
// main thread only.

#include <string>

#include "engine/tasks/Task.h"
#include "game/core/Singleton.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

class GameManager : public Singleton<GameManager> {
public:
  // When true the player's attack is forced to 9999; equal values are not notified.
  Lumo::BindableValue<bool> koEnemy{false};
  // When true creatures may appear where the camera sees them (scene data).
  bool creatureCanInSight = false;

  // Sets the global sky colours and minimum light, clears the one-hit switch and
  // sets the frame-rate target (60, or 30 by the settings). Called by the start-up pipeline.
  void Initialize() override;

  // The revive without an ad: the player goes back to the revive point with an empty bag,
  // hotbar and equipment; the world is saved and, a frame later, the scene reloaded on the same
  // world file. False (nothing done) before the world is loaded.
  bool ReloadScene();
  // The revive after a rewarded ad, the bag kept: the revive point is copied into the player's
  // record, and once the ad grants its reward (on the main thread) the world is saved and the
  // scene reloaded on the same world file. Empty, or why no ad can be asked for (the ads not
  // started, no ad ready), in which case nothing changes.
  std::string RetryWithAds();

protected:
  // From the scene's first frame on, before start-up has finished: R saves the world at once;
  // once started, losing the focus shows the pause menu and saves with a checkpoint.
  void Update() override;
  // The scene ends (a quit, a revive, leaving the world): the shown menus close first, so that
  // items only a panel holds (a crafting grid) are back in the bag before the last save.
  void OnDestroy() override;

private:
  Engine::Task<void> ReloadAfterAFrame();

  bool wasFocused = true;
};

}  // namespace Qub
