#include "game/player/HandCommands.h"

#include <utility>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/EffectSystem.h"
#include "game/player/HandComponent.h"
#include "game/player/InputComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"

namespace Qub {
namespace {

BagBarElement& SceneBar() {
  BagBarElement* bar = BagBarElement::OfPlayScreen();
  if (bar == nullptr || BagSystem::Instance() == nullptr) throw Engine::ConsoleError("no world is loaded");
  return *bar;
}

Engine::Task<void> Select(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  const int slot = args.GetInt(0, "SLOT", 0, BagSystem::InUseCount - 1);
  BagBarElement& bar = SceneBar();
  bar.Select(slot);
  console.Print(Engine::ConsoleLine("select").Add("slot", slot).Add("id", bar.GetCurrentHighlighted()));
  co_return;
}

Engine::Task<void> Hand(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const BagBarElement& bar = SceneBar();
  const Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  const InputComponent* controller = player ? player->GetComponent<InputComponent>() : nullptr;
  if (controller == nullptr) throw Engine::ConsoleError("the scene has no player");
  Engine::ConsoleLine line("hand");
  line.Add("slot", bar.Selected()).Add("id", HandComponent::HandID.Value()).Add("atk", controller->atk);
  console.Print(line.Add("progress", controller->OperateProgress));
  co_return;
}

Engine::Task<void> Drops(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  EffectSystem* effects = EffectSystem::Instance();
  if (effects == nullptr) throw Engine::ConsoleError("no world is loaded");
  const auto drops = effects->Drops();
  for (const BlockPickComponent* drop : drops) {
    const Engine::Vec3 at = drop->transform()->position();
    Engine::ConsoleLine line("drop");
    line.Add("id", drop->id).Add("count", drop->count).Add("x", at.x).Add("y", at.y).Add("z", at.z);
    console.Print(line.Add("state", std::string(BlockPickComponent::StateName(drop->GetState()))));
  }
  console.Print(Engine::ConsoleLine("drops").Add("count", static_cast<int>(drops.size())));
  co_return;
}

}  // namespace

void HandCommands::Register(Engine::Console& console) {
  const Engine::Console* c = &console;
  console.Register("select", "select SLOT", "selects the hotbar slot (0-8) the hand holds",
                   [c](Engine::ConsoleArgs args) { return Select(*c, std::move(args)); });
  console.Register("hand", "hand", "prints the selected slot, the item in hand, the attack value and the dig progress",
                   [c](Engine::ConsoleArgs args) { return Hand(*c, std::move(args)); });
  console.Register("drops", "drops", "lists the dropped items in the world with their state, then their count",
                   [c](Engine::ConsoleArgs args) { return Drops(*c, std::move(args)); });
}

}  // namespace Qub
