#pragma once
// The lucky draw. A gift button on the play screen shows from time to time (first after
// firstDrawBtnTime, for lastingTimes, then again every showDrawBtnTime) when a rewarded ad can
// be had; it opens this menu, whose draw button pays with a rewarded video. The reward picks a
// prize by weight from the draw table, puts it into the bag and shows it: the prize strip runs,
// and the prize's icon flies to the hotbar. While the menu shows, the gift button's time stands
// still. The button shows only once the draw table has given prizes. Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "game/tables/Table_Ads.h"
#include "game/ui/MenuBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Qub {

class DrawMenu : public MenuBase {
public:
  // Builds the menu (hidden) under canvas and the gift button (hidden) on the play screen;
  // their trees own them.
  static DrawMenu* Create(Engine::Transform* canvas, Engine::Transform* playScreen);

  // (cumulative weight, draw id), largest weight first; the last entry holds the total.
  using ItemData = std::vector<std::pair<int, std::int32_t>>;
  // The draw list of the table's rows; rows of no weight never win and are left out.
  static ItemData BuildItemData(const std::vector<Table_Ads::DrawConfig>& rows);
  // The draw id that r (0 .. total - 1) lands on: the first entry whose sum is above r; 0 for an
  // empty list.
  static std::int32_t Pick(const ItemData& items, int r);

  Engine::Handle<Engine::Button> closedBtn, drawBtn;
  Engine::Handle<Engine::RectTransform> content;  // the prize strip
  Engine::Handle<Engine::Image> targetImage;
  Engine::Handle<Engine::GameObject> canvas;  // the UI's canvas, where the icon flies
  Engine::Handle<Engine::RectTransform> target;  // where the won icon flies
  Engine::Handle<Engine::GameObject> btn;          // the gift button
  ItemData itemData;
  int totalWeight = 0;
  float firstDrawBtnTime = 60, showDrawBtnTime = 180, lastingTimes = 30;
  float curShowDrawTime = 0, curLastingTime = 0;

  void Initialize() override;
  // Shows the menu, unless another menu is shown.
  void OpenPanel();
  // Asks for the rewarded video that pays for a draw.
  void StartDraw();
  // The reward: draws, fills the bag, runs the strip and the flying icon. Main thread.
  void GetReward();
  // The gift button's timers for a frame of dt seconds.
  void TickTimers(float dt);
  // The prize of the last draw (0: none yet).
  std::int32_t LastPrize() const { return lastPrize; }

protected:
  void Update() override;
  void OnHide() override;

private:
  void StartFly();
  Engine::Task<void> ResetTime();
  void ShowGiftButton(bool show);

  std::int32_t lastPrize = 0;
  Engine::TaskHandle resetting;
};

}  // namespace Qub
