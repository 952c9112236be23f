#pragma once
// The play screen: the crosshair, the hotbar strip (the keys 1 to 9, the mouse wheel, the
// gamepad's shoulders and a tap choose the slot in hand; the item's name shows briefly when it
// changes), the HUD bars for the player's health, hunger, oxygen and armour (oxygen shows only
// while it is short, armour only while something is worn), and on a touch screen the
// on-screen controls: a move stick on the left, the right half of the screen as the look stick
// (tap to put, hold to dig or eat), and jump, run, bag and pause buttons. Built in code by
// Create; Initialize fills the hotbar and binds the bars to the player's values. Main thread
// only.

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/ProgressBarElement.h"
#include "game/ui/QubScreenStick.h"
#include "game/ui/UIBase.h"

namespace Engine {
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class PlayMenu : public UIBase {
public:
  // Whether the game scene shows the touch controls (--touch, or a touch-screen device).
  static inline bool touchControls = false;
  // The hotbar strip's distance from the bottom edge (the bag menu's strip lies over it).
  static constexpr float HotbarBottom = 12;

  // How long the item's name shows, and how long it then takes to fade.
  static constexpr float kNameSeconds = 1.5f, kNameFadeSeconds = 0.5f;

  Engine::Handle<BagBarElement> bagBar;
  Engine::Handle<ProgressBarElement> healthBar, hungryBar, oxygenBar, armBar;
  Engine::Handle<Engine::Text> itemName, itemNameShadow;
  // Empty without touch controls.
  Engine::Handle<QubScreenStick> moveStick, lookStick;

  // Builds the screen under parent (the UI's canvas), which owns it.
  static PlayMenu* Create(Engine::Transform* parent);

  void Initialize() override;

  // The name a player reads for an item ("Wooden Pickaxe"); empty for none.
  static std::string ItemName(std::uint32_t id);

protected:
  // The hotbar's selection from the keys, the wheel and the shoulders; the name on a change.
  void Update() override;

private:
  void ShowItemName(std::uint32_t id);

  int shownSlot = -1;
  std::uint32_t shownItem = 255;
  Engine::TweenHandle nameFade;
};

}  // namespace Qub
