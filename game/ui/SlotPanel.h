#pragma once
// The base of the bag menu's panels that show slots: a titled frame holding slot elements, a
// slot area over an array, refreshed when shown and on Rebuild. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/ui/IBlockArea.h"
#include "game/ui/PanelBase.h"
#include "game/ui/SlotGrid.h"

#include "engine/core/GameObject.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Qub {

class BagMenu;

class SlotPanel : public PanelBase, public IBlockArea {
public:
  // The frame all panels of one side share, in reference pixels.
  static constexpr Engine::Vec2 FrameSize{840, 620};

  bool Active() const override { return PanelBase::Active(); }
  void Rebuild() override { SlotGrid::Fresh(elements, Reference()); }
  std::string ToString() const override;
  // The slot elements, element k showing slot k.
  const SlotGrid::Elements& Elements() const { return elements; }
  // Extra elements of the panel that take presses but are no slots of its array (an output,
  // recipes); none by default.
  virtual bool Owns(const BlockElement* /*element*/) const { return false; }

protected:
  void OnShow() override { Rebuild(); }
  // The bag menu above the panel, or null.
  BagMenu* Menu() const;

  // Makes a panel of class T: a frame with a title under parent, hidden until chosen.
  template <class T>
  static T* MakeFrame(std::string_view name, Engine::Transform* parent, std::string_view title);

  SlotGrid::Elements elements;

private:
  // The frame's object, hidden.
  static Engine::GameObject* FrameObject(std::string_view name, Engine::Transform* parent, std::string_view title);
};

template <class T>
T* SlotPanel::MakeFrame(std::string_view name, Engine::Transform* parent, std::string_view title) {
  return FrameObject(name, parent, title)->template AddComponent<T>();
}

}  // namespace Qub
