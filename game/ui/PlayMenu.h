#pragma once
// The play screen: the crosshair, the hotbar strip (the keys 1 to 9, the mouse wheel, the
// gamepad's shoulders and a tap choose the slot in hand; the item's name shows briefly when it
// changes), the HUD bars for the player's health, hunger, oxygen and armour (oxygen shows only
// while it is short, armour only while something is worn), and on a touch screen the
// on-screen controls: a move stick on the left, the right half of the screen as the look stick
// (tap to put, hold to dig or eat), and jump, run, bag and pause buttons. The touch controls
// follow the settings at once: their size, and the side the buttons stand on (the move stick
// and the look half then swap sides). Built in code by Create; Initialize fills the hotbar and
// binds the bars to the player's values. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/ProgressBarElement.h"
#include "game/ui/QubScreenStick.h"
#include "game/ui/UIBase.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class GameSettings;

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
  // The touch controls at button size 1, in reference pixels: a button's side and the pitch
  // of a row of them, its label, the move stick's side, its knob and throw, and its margin.
  static constexpr float kButton = 150, kButtonPitch = 170, kButtonLabel = 34;
  static constexpr float kStick = 300, kKnob = 110, kStickRange = 120, kStickMargin = 100;

  // An on-screen button: placed from its corner of the screen (anchor), its margin from both
  // edges, and how many pitches along x and y it stands from the corner.
  struct TouchButton {
    Engine::Handle<Engine::RectTransform> rect;
    Engine::Handle<Engine::Text> label;
    Engine::Vec2 corner;
    float margin = 0;
    Engine::Vec2 steps;
  };

  // Empty without touch controls.
  Engine::Handle<QubScreenStick> moveStick, lookStick;
  std::vector<TouchButton> touchButtons;

  // Builds the screen under parent (the UI's canvas), which owns it.
  static PlayMenu* Create(Engine::Transform* parent);

  void Initialize() override;

  // Sizes and places the touch controls by the settings' button size and side.
  void LayOutTouchControls(const GameSettings& settings);

  // The name a player reads for an item ("Wooden Pickaxe"); empty for none.
  static std::string ItemName(std::uint32_t id);
  // Hides the item's name at once (a menu opens over the screen).
  void HideItemName();

protected:
  // The hotbar's selection from the keys, the wheel and the shoulders; the name on a change;
  // the touch controls laid out again when the settings change.
  void Update() override;

private:
  void ShowItemName(std::uint32_t id);

  int laidOut = -1;  // the settings' revision the touch controls follow
  int shownSlot = -1;
  std::uint32_t shownItem = 255;
  Engine::TweenHandle nameFade;
};

}  // namespace Qub
