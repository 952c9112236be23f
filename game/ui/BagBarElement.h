#pragma once
// The hotbar strip: nine slot elements showing the bag's hotbar and a marker over the selected
// one. The play screen's strip is the hand: its selection is the item held, and the hand wears
// and uses up that stack through it; the bag menu shows a second strip of its own. As a slot
// area its slots are the bag's hotbar itself. The strip follows the bag every frame (an
// unchanged slot costs nothing). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/ui/BlockElement.h"
#include "game/ui/IBlockArea.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Qub {

class BagBarElement : public Engine::Component, public IBlockArea {
public:
  // Distance between two slots' centres, in reference pixels.
  static constexpr float kPitch = BlockElement::kSize + 4;

  // Scene data: the slot template, the slots' container and the selection marker.
  Engine::Template elementTemplate = BlockElement::Build;
  Engine::Handle<Engine::RectTransform> group;
  Engine::Handle<Engine::RectTransform> currentSelectedGraphic;

  int currentHighlighted = 0;
  std::vector<Engine::Handle<BlockElement>> blocksUi;

  // Builds a strip under parent (which owns it), anchored at the bottom centre, empty until
  // Initialize.
  static BagBarElement* Create(Engine::Transform* parent, float bottom);
  // The play screen's strip, whose selection is the hand; null when the scene has none.
  static BagBarElement* OfPlayScreen();

  // Makes the nine slot elements, each calling onPointDown when pressed, and shows the bag.
  void Initialize(BlockElement::PointDown onPointDown);
  // Moves the marker to the selected slot and refreshes the slots from the hotbar.
  void Rebuild() override;
  // Selects the element's slot.
  void SetHightLightElement(BlockElement& element);
  // Selects slot index; an index outside 0..8 is ignored.
  void Select(int index);
  int Selected() const { return currentHighlighted; }

  // The item id in the selected slot; 255 when the slot is empty or there is no bag.
  std::uint32_t GetCurrentHighlighted() const;
  // Wears the selected stack by amount when it is a tool; a tool whose durability falls to 0 or
  // below leaves its slot. A stack without wear is left alone (the selection may have changed
  // since the hand looked at it). True when a tool was worn.
  bool CostDurable(int amount);

  bool Active() const override { return true; }
  // The bag's hotbar (an empty list without a bag).
  BagItemData::Slots& Reference() override;
  bool CanInput(int index) const override { return index >= 0 && index < static_cast<int>(blocksUi.size()); }
  std::string ToString() const override { return "BagBarElement"; }
  BlockElement* Element(int index) override;

protected:
  void LateUpdate() override;

private:
  // The stack in the selected slot, or null.
  BagItemData* SelectedStack() const;
};

}  // namespace Qub
