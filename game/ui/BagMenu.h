#pragma once
// The bag menu: the hotbar strip, a left panel (the bag, or in Creative and Spectator the
// item catalogue by tab), a right panel (equipment or the 2 x 2 crafting grid, or a panel a
// block opened: the crafting table, a box, a smelter), the split bar and a throw-away slot.
// Items move by the gestures of SlotGesture, with touch, the mouse (a click picks up and puts
// down, a right click takes half) or a gamepad (the stick or d-pad moves a slot cursor; south
// taps, west takes half, east closes, the shoulders step through the left and right tabs).
// The name of the item under the pointer or the cursor is shown under the panels. Main thread
// only.

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/MenuBase.h"
#include "game/ui/SlotGesture.h"
#include "game/world/WorldMode.h"
#include "kit/Common/BindKey.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Qub {

class BagBarElement;
class BlockElement;
class IBlockArea;
class SlotPanel;
class SplitProgressBarElement;

class BagMenu : public MenuBase {
public:
  BagMenu();

  // Builds the menu, hidden, under parent (the UI canvas, which owns it).
  static BagMenu* Create(Engine::Transform* parent);

  // Panels, tabs, the hotbar strip and the areas; follows the world's mode.
  void Initialize() override;
  // The pad moves the slot cursor; its shoulder buttons step through the tabs.
  bool SteersPad() const override { return true; }

  // The panel of class T (a block's panel) replaces the right side: it gets state and the
  // menu shows. Null when the menu has no such panel.
  template <class T>
  T* ShowTempPanel(const std::any& state = {}) {
    T* panel = GetPanel<T>();
    if (panel) ShowTemp(*panel, state);
    return panel;
  }
  // Refreshes every shown slot area.
  void FreshAreas();
  // Shows only the first left tab in Survival, then chooses it.
  void ShowDivideBtns(WorldMode mode);

  // The area the console names ("hotbar", "bag", "equipment", "combine", "table", "box",
  // "raw", "fuel", "product", "output") and the slot index within it; the area is null when
  // that name is not shown now. raw, fuel and product are slots 0 of the smelter's slots.
  struct NamedSlot {
    IBlockArea* area = nullptr;
    int index = -1;
    BlockElement* element = nullptr;
  };
  NamedSlot FindSlot(std::string_view areaName, int index) const;
  // Stands in for the pointer's x (canvas units) in gestures until cleared (the console's
  // slides); nullopt gives the pointer back.
  void OverridePointerX(std::optional<float> x) { pointerOverride = x; }

  // The gestures' state, for tests and the console.
  const SlotGesture& Gesture() const { return gesture; }
  // The element the gamepad's cursor is on, or null before the pad has moved it.
  BlockElement* Cursor() const { return cursor.Get(); }
  // The panel shown on the right now (the temporary one while set).
  PanelBase* RightPanel() const;
  PanelBase* LeftPanel() const { return lastLeftPanel.Get(); }
  // A readable name of an item ("IronHelmet" reads "Iron Helmet").
  static std::string ItemName(std::uint32_t id);

protected:
  void Update() override;
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;

private:
  struct Tab {
    Engine::Handle<Engine::Button> button;
    std::string name;  // the panel's class name without "Panel"
  };

  void ShowTemp(PanelBase& panel, const std::any& state);
  // Chooses the panel named by the tab for its side.
  void OnPanelButtonBindCallback(const Tab& tab, bool left);
  PanelBase* PanelNamed(std::string_view name) const;
  // The slot an element shows, or none.
  SlotGesture::Slot SlotOf(const BlockElement* element) const;
  BlockElement* ElementOf(SlotGesture::Slot slot) const;
  std::vector<BlockElement*> ElementsOf(const IBlockArea* area) const;
  std::span<IBlockArea* const> ActiveAreas();
  // The pointer's x in canvas units.
  float PointerX() const;
  // Canvas units of the menu from a screen point (origin at the menu's centre).
  Engine::Vec2 ToMenu(Engine::Vec2 screen) const;
  void ShowSplitBar(SlotGesture::Slot slot);
  void ThrowAway(std::shared_ptr<BagItemData> stack);
  // The mouse's right click and the gamepad's cursor.
  void MouseAndPad();
  void MoveCursor(Engine::Vec2 direction);
  // Chooses the side's next shown tab (the pad's shoulder buttons), round to the first.
  void StepTab(bool left);
  void ShowItemName();
  // Fits the two sides (each a tab row above its frame) into the screen above the item's name:
  // side by side when the screen is wider than high, scaled down when they do not fit; the left
  // above the right otherwise, as wide as the screen allows. Again whenever the canvas changes
  // size.
  void Layout();

  SlotGesture gesture;
  Engine::Handle<BagBarElement> bagBar;
  Engine::Handle<Engine::RectTransform> button_left, button_right, sideLeft, sideRight, nameRect;
  std::vector<Tab> leftTabs, rightTabs;
  Engine::Handle<SplitProgressBarElement> splitProgressBar;
  Engine::Handle<PanelBase> lastLeftPanel, lastRightPanel, tempRightPanel;
  Engine::Handle<BlockElement> dropElement, cursor;
  Engine::Handle<Engine::Button> closeButton;
  Engine::Handle<Engine::Image> cursorFrame;
  Engine::Handle<Engine::Text> itemName;
  // Every slot area below the menu: the strip first, then the panels.
  std::vector<IBlockArea*> areas;
  std::vector<IBlockArea*> shownAreas;
  std::optional<float> pointerOverride;
  Lumo::BindKey modeListener;
  Engine::Vec2 laidOutFor{0, 0};  // the canvas size of the last layout
  double lastStickStep = 0;
  bool padPressed = false;  // the gamepad's south button holds the cursor's slot this frame
};

}  // namespace Qub
