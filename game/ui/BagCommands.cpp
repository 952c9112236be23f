/*
 * Puts two console commands over the scene's bag: one adds items by id, the other prints what the
 * slots hold. Each run checks its arguments first and then fetches the bag through SceneBag, so
 * the commands can be registered before a world exists. Errors reach the console as ConsoleError
 * or through the argument helper.
 */
#include "game/ui/BagCommands.h"

#include <utility>

#include "engine/console/ConsoleError.h"
#include "game/blocks/Block.h"
#include "game/data/ToolItemData.h"
#include "game/ui/BagSystem.h"

namespace Qub {
namespace {

// An empty hotbar list counts as no world too: the bag object can exist before its slots do.
BagSystem& SceneBag() {
  BagSystem* bag = BagSystem::Instance();
  if (bag == nullptr || bag->inUse.empty()) throw Engine::ConsoleError("no world is loaded");
  return *bag;
}

// args is taken by value so that the coroutine owns it; console is only referenced and must
// outlive the run.
Engine::Task<void> Give(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const int id = args.GetInt(0, "ID", 0, static_cast<int>(Block::RegistrySize) - 1);
  const int count = args.GetInt(1, "COUNT", 1, 9999);
  BagSystem& bag = SceneBag();
  // Air is refused by id, and a block without an item cannot be carried.
  if (id == Block::Air || Block::Create(static_cast<uint32_t>(id))->item == nullptr)
    args.Fail("no item has the id " + std::to_string(id));
  // A refusal by the bag is no error: the command still prints its line, with added set to false.
  const bool added = bag.TryAddItem(static_cast<uint32_t>(id), count);
  console.Print(Engine::ConsoleLine("give").Add("id", id).Add("count", count).Add("added", added));
  co_return;
}

Engine::Task<void> Inventory(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  BagSystem& bag = SceneBag();
  const std::pair<const char*, const BagItemData::Slots*> areas[] = {
      {"hotbar", &bag.inUse}, {"bag", &bag.inBag}, {"equipment", &bag.inEquip}};
  int filled = 0;
  for (const auto& [name, slots] : areas) {
    for (std::size_t slot = 0; slot < slots->size(); ++slot) {
      // Empty slots are skipped but still counted by slot, so the printed number is the real
      // position in its area.
      const BagItemData* stack = (*slots)[slot].get();
      if (stack == nullptr) continue;
      const Block* block = Block::Create(stack->id);
      Engine::ConsoleLine line("inventory");
      line.Add("area", name).Add("slot", static_cast<int>(slot)).Add("id", stack->id);
      line.Add("name", block->item ? block->item->BlockType : std::string("unknown")).Add("count", stack->count);
      // Only tools carry wear, so other stacks print no durable field.
      if (const auto* tool = dynamic_cast<const ToolItemData*>(stack)) line.Add("durable", tool->durable);
      console.Print(line);
      ++filled;
    }
  }
  console.Print(Engine::ConsoleLine("inventory").Add("count", filled));
  co_return;
}

}  // namespace

void BagCommands::Register(Engine::Console& console) {
  const Engine::Console* c = &console;
  console.Register("give", "give ID COUNT", "adds items to the bag as a pickup would",
                   [c](Engine::ConsoleArgs args) { return Give(*c, std::move(args)); });
  console.Register("inventory", "inventory", "lists the filled slots of the hotbar, bag and equipment, then their count",
                   [c](Engine::ConsoleArgs args) { return Inventory(*c, std::move(args)); });
}

}  // namespace Qub
