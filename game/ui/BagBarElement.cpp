/*
 * Builds the hotbar strip and keeps it in step with the bag's inUse list, which it reads through
 * BagSystem and does not copy. Create makes the frame, the slots' container and the marker;
 * Initialize has to follow before there are slots to show. Rebuild then redraws marker and slots,
 * in each late update and at once after a selection or wear. The selection is a bare index,
 * applied to the bag anew whenever the stack is needed.
 */
#include "game/ui/BagBarElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ToolItemData.h"
#include "game/ui/BagSystem.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"

namespace Qub {

BagBarElement* BagBarElement::Create(Engine::Transform* parent, float bottom) {
  Engine::RectTransform* root = Engine::RectTransform::Create("BagBarElement", parent);
  // The extra 8 leaves a border of 4 on each side of the slots, whose container below is centred
  // without it.
  const Engine::Vec2 size(kPitch * BagSystem::InUseCount + 8, kPitch + 8);
  root->Place({0.5f, 0}, {0, bottom}, size);
  auto* back = root->gameObject()->AddComponent<Engine::Image>();
  back->color = {0, 0, 0, 0.35f};
  back->raycastTarget = false;
  auto* bar = root->gameObject()->AddComponent<BagBarElement>();

  Engine::RectTransform* slots = Engine::RectTransform::Create("Group", root->transform());
  slots->Place({0.5f, 0.5f}, {0, 0}, {kPitch * BagSystem::InUseCount, kPitch});
  bar->group = slots;
  // Over the slots, so the frame shows on top of the icon.
  Engine::Image* marker = UIParts::AddRectangle("Selected", root->transform(), {0.5f, 0.5f}, {0, 0},
                                                Engine::Vec2(BlockElement::kSize * 1.2f), {1, 1, 1, 1});
  marker->sprite = UIParts::LoadUISprite("SlotSelected");
  bar->currentSelectedGraphic = marker->GetComponent<Engine::RectTransform>();
  return bar;
}

BagBarElement* BagBarElement::OfPlayScreen() {
  const UI* ui = UI::Instance();
  const PlayMenu* play = ui ? ui->Get<PlayMenu>() : nullptr;
  return play ? play->bagBar.Get() : nullptr;
}

void BagBarElement::Initialize(BlockElement::PointDown onPointDown) {
  Engine::RectTransform* slots = group.Get();
  // Existing elements make a second call do nothing, so the slots are not doubled and the first
  // callback stays.
  if (slots == nullptr || !blocksUi.empty()) return;
  for (int k = 0; k < BagSystem::InUseCount; ++k) {
    Engine::GameObject* made = Engine::Instantiate(elementTemplate, slots->transform());
    auto* element = made ? made->GetComponent<BlockElement>() : nullptr;
    if (element == nullptr) continue;
    auto* rect = made->GetComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    // Centre of slot k, counted from the container's left edge: slot 0 sits at half a pitch, slot
    // 1 at one and a half.
    rect->anchoredPosition = {kPitch * (static_cast<float>(k) + 0.5f), 0};
    element->Initialize(k, onPointDown, true);
    blocksUi.emplace_back(element);
  }
  Rebuild();
}

void BagBarElement::Rebuild() {
  const Engine::RectTransform* slots = group.Get();
  Engine::RectTransform* marker = currentSelectedGraphic.Get();
  // The slots count from their container's left edge but the marker from the strip's middle, so
  // half the container's width comes off: with nine slots, slot 0 gives 0.5 - 4.5 = -4 pitches and
  // slot 4 gives 0.
  const auto selected = static_cast<size_t>(currentHighlighted);
  if (slots && marker && selected < blocksUi.size())
    if (const BlockElement* element = blocksUi[selected].Get())
      marker->anchoredPosition.x =
          element->GetComponent<Engine::RectTransform>()->anchoredPosition.x - slots->sizeDelta.x / 2;
  // Elements beyond the end of this list are refreshed with null, which is what happens to all of
  // them when there is no bag.
  const BagItemData::Slots& hotbar = Reference();
  for (size_t k = 0; k < blocksUi.size(); ++k)
    if (BlockElement* element = blocksUi[k].Get()) element->FreshData(k < hotbar.size() ? hotbar[k].get() : nullptr);
}

void BagBarElement::LateUpdate() { Rebuild(); }

void BagBarElement::SetHightLightElement(BlockElement& element) { Select(element.Index); }

void BagBarElement::Select(int index) {
  if (index < 0 || index >= BagSystem::InUseCount) return;
  currentHighlighted = index;
  Rebuild();
}

BagItemData::Slots& BagBarElement::Reference() {
  // A shared empty list, so that callers get a valid reference even without a bag.
  static BagItemData::Slots none;
  BagSystem* bag = BagSystem::Instance();
  return bag ? bag->inUse : none;
}

BlockElement* BagBarElement::Element(int index) {
  if (index < 0 || index >= static_cast<int>(blocksUi.size())) return nullptr;
  return blocksUi[static_cast<size_t>(index)].Get();
}

BagItemData* BagBarElement::SelectedStack() const {
  const BagSystem* bag = BagSystem::Instance();
  if (bag == nullptr || currentHighlighted >= static_cast<int>(bag->inUse.size())) return nullptr;
  return bag->inUse[static_cast<size_t>(currentHighlighted)].get();
}

std::uint32_t BagBarElement::GetCurrentHighlighted() const {
  const BagItemData* stack = SelectedStack();
  return stack ? stack->id : 255;
}

bool BagBarElement::CostDurable(int amount) {
  // The cast gives null for an empty slot as well as for a stack that is no tool. A non-null
  // result also proves that the bag exists, which the dereference below relies on.
  auto* tool = dynamic_cast<ToolItemData*>(SelectedStack());
  if (tool == nullptr) return false;
  tool->durable -= amount;
  BagSystem& bag = *BagSystem::Instance();
  // Wear of 5 on a tool with 3 left gives -2 and empties the slot. The reset may destroy the tool,
  // so it is not touched afterwards, and the save comes last to take in the removal.
  if (tool->durable <= 0) bag.inUse[static_cast<size_t>(currentHighlighted)].reset();
  bag.SaveBagItems();
  Rebuild();
  return true;
}

}  // namespace Qub
