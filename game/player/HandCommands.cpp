/*
 * Implements the console commands that select, inspect and work the player's hand. A command
 * checks its arguments, looks up the scene objects it needs afresh and prints its result; a
 * missing world or player becomes a ConsoleError. The acting commands do not dig or place by
 * themselves: they start a scheduled task that holds the virtual control bound to Dig or Put, and
 * the usual input handling does the rest. Put and use learn that the hand has acted from
 * InputComponent's lastOperateTime, which HandOperation stamps when it takes a turn.
 */
#include "game/player/HandCommands.h"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPickComponent.h"
#include "game/blocks/EffectSystem.h"
#include "game/player/HandComponent.h"
#include "game/player/HandOperation.h"
#include "game/player/InputComponent.h"
#include "game/player/PlayerCommands.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/tables/Tags.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"

namespace Qub {
namespace {

// Checks BagSystem as well as the bar, so a command that gets a bar back can count on the bag
// existing at that moment.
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

// Looks the player up by tag at each call and keeps no pointer; a tagged object without an
// InputComponent is reported as no player.
InputComponent& ScenePlayer() {
  const Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  InputComponent* controller = player ? player->GetComponent<InputComponent>() : nullptr;
  if (controller == nullptr) throw Engine::ConsoleError("the scene has no player");
  return *controller;
}

// Resolves an action to its control path at call time, so the virtual press lands on the button
// the Player map binds. Callers evaluate it as an argument of Scheduler::Start, so a missing
// binding throws before the task is started.
std::string ButtonPath(std::string_view action) {
  const auto binding = PlayerCommands::ButtonOf(action);
  if (!binding) throw Engine::ConsoleError(fmt::format("the Player map has no button for {}", action));
  return binding->path;
}

// Adds where the hand's ray meets a block: the cell the hand would dig (or, with put, fill),
// its id and class; hit=false when nothing is within reach.
void AddAim(Engine::ConsoleLine& line, const InputComponent& controller, bool put) {
  // Casts with controller.mask alone, while HandOperation::Step also adds the AI layer, so the
  // cell printed can lie behind a creature the hand would strike first.
  const auto hit = HandOperation::GetRayResult(controller.mask);
  line.Add("hit", hit.has_value());
  if (!hit) return;
  const Engine::Int3 cell = put ? HandOperation::PutCell(*hit) : HandOperation::HitCell(*hit);
  const ChunkSystem* chunks = QubWorld::Entity;
  const uint32_t id = chunks ? chunks->GetBlock(cell)->ID : Block::Air;
  line.Add("x", cell.x).Add("y", cell.y).Add("z", cell.z).Add("id", id).Add("class", Block::ClassOf(id));
}

// Holds the control at path until the hand of controller takes a turn, or kTurnWait passes.
Engine::Task<void> HoldForTurn(std::string path, Engine::Handle<InputComponent> controller) {
  // The stamp is compared for change, not for order: if it is 12.0 now, the hand's next TakeTurn
  // writes another time and ends the wait.
  const double before = controller ? controller->lastOperateTime : 0;
  const double until = Engine::Time::time() + HandCommands::kTurnWait;
  Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
  // The wait ends when the player is gone, the stamp changes, or game time reaches until: started
  // at time 20 with kTurnWait 1, it gives up at about 21. The handle is tested first because the
  // player can vanish while this waits.
  auto turn = Engine::WaitUntil([controller, before, until] {
    return !controller || controller->lastOperateTime != before || Engine::Time::time() >= until;
  });
  co_await turn;
  // The frame of the turn has run its hand: let go before the next one.
  Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
}

Engine::Task<void> Dig(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  // Parsed before the player is looked up and the hold started, so a bad argument presses nothing.
  const double seconds = PlayerCommands::HoldSeconds(args, 0);
  const InputComponent& controller = ScenePlayer();
  Engine::Scheduler::Start(PlayerCommands::HoldButton(ButtonPath("Dig"), seconds), "dig");
  Engine::ConsoleLine line("dig");
  line.Add("seconds", seconds);
  AddAim(line, controller, false);
  console.Print(line);
  co_return;
}

Engine::Task<void> PutOrUse(const Engine::Console& console, Engine::ConsoleArgs args, const char* name) {
  args.ExpectCount(0, 0);
  InputComponent& controller = ScenePlayer();
  // Both names press the same control; the name decides whether a reachable block is required and
  // which cell AddAim prints.
  const bool use = std::string_view(name) == "use";
  if (use && !HandOperation::GetRayResult(controller.mask)) throw Engine::ConsoleError("no block within reach");
  Engine::Scheduler::Start(HoldForTurn(ButtonPath("Put"), Engine::Handle<InputComponent>(&controller)), name);
  Engine::ConsoleLine line(name);
  AddAim(line, controller, !use);
  console.Print(line);
  co_return;
}

Engine::Task<void> Hand(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const BagBarElement& bar = SceneBar();
  const InputComponent* controller = &ScenePlayer();
  Engine::ConsoleLine line("hand");
  // HandID is published by HandComponent::Update, so right after a select in the same frame it can
  // still be the previous item.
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
  // Printed last and also for zero drops, so a reader of the output knows the list is complete.
  console.Print(Engine::ConsoleLine("drops").Add("count", static_cast<int>(drops.size())));
  co_return;
}

}  // namespace

void HandCommands::Register(Engine::Console& console) {
  // The stored commands keep this address, so the console must outlive them.
  const Engine::Console* c = &console;
  console.Register("select", "select SLOT", "selects the hotbar slot (0-8) the hand holds",
                   [c](Engine::ConsoleArgs args) { return Select(*c, std::move(args)); });
  console.Register("hand", "hand", "prints the selected slot, the item in hand, the attack value and the dig progress",
                   [c](Engine::ConsoleArgs args) { return Hand(*c, std::move(args)); });
  console.Register("dig", "dig SECONDS", "holds the Dig action for SECONDS of game time; prints the cell aimed at",
                   [c](Engine::ConsoleArgs args) { return Dig(*c, std::move(args)); });
  console.Register("put", "put", "holds the Put action until the hand's next turn; prints the cell a block would fill",
                   [c](Engine::ConsoleArgs args) { return PutOrUse(*c, std::move(args), "put"); });
  console.Register("use", "use", "holds the Put action on the block aimed at until the hand's next turn",
                   [c](Engine::ConsoleArgs args) { return PutOrUse(*c, std::move(args), "use"); });
  console.Register("drops", "drops", "lists the dropped items in the world with their state, then their count",
                   [c](Engine::ConsoleArgs args) { return Drops(*c, std::move(args)); });
}

}  // namespace Qub
