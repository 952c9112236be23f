#pragma once
// A smelter's raw, product and fuel slots with its two bars (fuel left, progress). It works on
// the smelter's cell: each frame it finds the smelter's entity there and, while shown, burns it
// by the frame time (the entity's own steps pause meanwhile). Pressing the product takes it
// all into the bag when all of it fits. Main thread only.

#include "engine/core/Math.h"
#include "game/ui/SlotPanel.h"

namespace Engine {
class Image;
}

namespace Qub {

class SmelterEntity;

class SmelterPanel : public SlotPanel {
public:
  // A hidden panel under parent (which owns it).
  static SmelterPanel* Create(Engine::Transform* parent);

  void Initialize() override;
  // Opens the smelter at the cell (an Engine::Int3), then shows the panel.
  void SetState(const std::any& state) override;
  BagItemData::Slots& Reference() override;
  bool Accepts(int index, const BagItemData* entering) const override;
  bool Owns(const BlockElement* element) const override;
  // Refreshes the slots and bars and writes the slots to storage.
  void Rebuild() override;
  // Writes the shown smelter's slots to storage.
  void Store() override;

  // The product pressed: all of it into the bag, or nothing when it does not all fit.
  bool TakeProducts();
  // The smelter shown, or null (its chunk is not loaded).
  SmelterEntity* Entity() const;
  Engine::Int3 Cell() const { return cell; }

protected:
  void Update() override;
  void OnHide() override;

private:
  void FreshBars();

  Engine::Int3 cell{0, 0, 0};
  bool open = false;
  BagItemData::Slots none = BagItemData::Slots(3);
  Engine::Handle<Engine::Image> fuelSlider, creatSlider;
};

}  // namespace Qub
