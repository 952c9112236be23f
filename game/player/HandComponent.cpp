#include "game/player/HandComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/core/GameManager.h"
#include "game/core/Initialization.h"
#include "game/player/InputComponent.h"
#include "game/ui/BagBarElement.h"

namespace Qub {

HandComponent::Info HandComponent::HandInfo;

HandComponent::Info HandComponent::InfoOf(std::uint32_t id) {
  const Block::ItemConfig* item = Block::Create(id)->item;
  if (item == nullptr) return {};
  return {item->Type, item->BlockType, item->Gradle};
}

void HandComponent::OnEnable() {
  handListener = HandID.RegistBindAction([this](std::uint32_t id) {
    changing.Cancel();
    changing = Engine::Scheduler::Start(OnChangeHandItem(id), "HandComponent.OnChangeHandItem", Watch());
  }, true);
}

void HandComponent::OnDisable() {
  HandID.RemoveBindAction(handListener);
  changing.Cancel();
}

void HandComponent::OnDestroy() { HandID.SetValue(Block::Air); }

void HandComponent::Update() {
  if (!Initialization::InitCompleted()) return;
  const BagBarElement* bar = BagBarElement::OfPlayScreen();
  HandID.SetValue(bar ? bar->GetCurrentHighlighted() : Block::Air);
}

Engine::Task<void> HandComponent::OnChangeHandItem(std::uint32_t id) {
  // Named before it is awaited: GCC 12 destroys a temporary awaitable twice.
  auto initialised = Engine::WaitUntil(Initialization::InitCompleted);
  co_await initialised;
  const GameManager* manager = GameManager::Instance();
  // The one-hit switch owns the attack value while it is on.
  if (auto* controller = GetComponent<InputComponent>(); controller && !(manager && manager->koEnemy.Value())) {
    const Block::ItemConfig* item = Block::Create(id)->item;
    controller->atk = 1 + (item ? item->AtkAddition : 0);
  }
  HandInfo = InfoOf(id);
}

}  // namespace Qub
