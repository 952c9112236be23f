#pragma once
// One slot on screen: a background, the item's icon, its count (2 or more), a durability bar
// for tools and a selection frame that grows in when the slot is chosen. A press calls the
// slot's action and, when the slot takes part in moves (CanInput) or throws away
// (IsDropElement), makes it the Selected element until the press ends; the bag menu reads that.
// Built from its template (Build). Main thread only.
//
// FreshData redraws only what changed since the last call, so an area may refresh its slots
// every frame without cost.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Qub {

class BagItemData;

class BlockElement : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
  static constexpr float kHighlightSeconds = 0.2f;
  // The template's size, in reference pixels.
  static constexpr float kSize = 100;

  using PointDown = std::function<void(BlockElement&)>;

  // Scene data: a throw-away target rather than a slot.
  bool IsDropElement = false;
  // Parts of the template; durableSlider is the bar, durableFill its fill.
  Engine::Handle<Engine::Image> background, icon, selectedHighLight, durableSlider, durableFill;
  Engine::Handle<Engine::Text> text, textShadow;

  PointDown onPointDown;
  int Index = 0;
  std::function<bool()> CanInput = [] { return false; };

  // The element pressed now, or none.
  static inline Engine::Handle<BlockElement> Selected;

  void Initialize(int index, PointDown pointDown, bool canPut);
  void Initialize(int index, PointDown pointDown, std::function<bool()> canPut);

  // Shows the stack: its icon, its count when 2 or more, and a tool's wear; nothing for none.
  void FreshData(const BagItemData* data);
  // Shows nothing.
  void FreshData();
  // Shows what other shows now (the fly-over's copy of a slot).
  void ShowLookOf(const BlockElement& other);
  void ClearBackground();
  // The element shows nothing.
  bool IsVirtual() const;
  // Grows the selection frame in over 0.2 s (on unscaled time), or takes it away at once.
  void OnSelected(bool selected);

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;

  // The element's template.
  static Engine::GameObject* Build(Engine::Scene& scene);

private:
  void ShowIcon(bool shown);

  // What is drawn now, so that an unchanged stack costs nothing.
  std::uint32_t shownId = 255;
  int shownCount = -1;
  int shownDurable = -1;
  Engine::TweenHandle highlight;
};

}  // namespace Qub
