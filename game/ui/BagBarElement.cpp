#include "game/ui/BagBarElement.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "game/data/ToolItemData.h"
#include "game/ui/BagSystem.h"

namespace Qub {

void BagBarElement::Select(int index) {
  if (index >= 0 && index < BagSystem::InUseCount) selected = index;
}

BagItemData* BagBarElement::SelectedStack() const {
  const BagSystem* bag = BagSystem::Instance();
  if (bag == nullptr || selected >= static_cast<int>(bag->inUse.size())) return nullptr;
  return bag->inUse[static_cast<size_t>(selected)].get();
}

std::uint32_t BagBarElement::GetCurrentHighlighted() const {
  const BagItemData* stack = SelectedStack();
  return stack ? stack->id : 255;
}

bool BagBarElement::CostDurable(int amount) {
  auto* tool = dynamic_cast<ToolItemData*>(SelectedStack());
  if (tool == nullptr) return false;
  tool->durable -= amount;
  BagSystem& bag = *BagSystem::Instance();
  if (tool->durable <= 0) bag.inUse[static_cast<size_t>(selected)].reset();
  bag.SaveBagItems();
  return true;
}

void BagBarElement::Update() {
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  for (int digit = 1; digit <= BagSystem::InUseCount; ++digit) {
    const auto key = static_cast<Engine::Key>(static_cast<int>(Engine::Key::Digit0) + digit);
    if (input.GetKey(key).pressed) Select(digit - 1);
  }
  // Away from the player moves left, as on the screen, wrapping round the ends.
  const float scroll = input.GetMouseScroll().y;
  if (std::abs(scroll) >= 0.5f) {
    const int steps = static_cast<int>(std::lround(scroll));
    const int count = BagSystem::InUseCount;
    selected = ((selected - steps) % count + count) % count;
  }
}

}  // namespace Qub
