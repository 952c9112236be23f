#pragma once
// The worn equipment: four slots named after the armour kinds (an item enters a slot only when
// its BlockType holds the slot's name) and a preview of the player's figure. The player's
// armour is the sum of the worn pieces' AtkAddition, applied after every change and when the
// panel hides. Main thread only.

#include <array>
#include <string_view>

#include "game/ui/SlotPanel.h"

namespace Engine {
class Camera;
class RawImage;
}  // namespace Engine

namespace Qub {

class PropertyPanel : public SlotPanel {
public:
  static constexpr std::array<std::string_view, 4> SlotNames{"Helmet", "Chestplate", "Leggings", "Boots"};

  // A hidden panel under parent (which owns it).
  static PropertyPanel* Create(Engine::Transform* parent);

  void Initialize() override;
  BagItemData::Slots& Reference() override;
  bool Accepts(int index, const BagItemData* entering) const override;
  // Refreshes the slots and applies the armour.
  void Rebuild() override;

  // The armour of what is worn now.
  static int WornArmour();

protected:
  void OnShow() override;
  void OnHide() override;

private:
  // A camera that draws the player's figure alone (no world, no hand) into a texture the panel
  // shows; none without a renderer.
  void MakePreview();

  BagItemData::Slots none;
  Engine::Handle<Engine::RawImage> preview;
  Engine::Handle<Engine::Camera> previewCamera;  // draws only while the panel shows
};

}  // namespace Qub
