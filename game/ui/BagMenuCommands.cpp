/*
 * Runs the bag menu from the console by pressing the slot elements a pointer would press, so that
 * the menu's own gestures do the work. Handlers check their word count and look the menu up at
 * each run; those that take AREA and INDEX resolve them to a slot shown now. The pointer commands
 * are coroutines that let a frame pass after the press and after the release, since the menu reads
 * both in its update. At the end a handler prints one line with the resulting state.
 */
#include "game/ui/BagMenuCommands.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/console/ConsoleError.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/PointerEvents.h"
#include "game/blocks/Block.h"
#include "game/blocks/SmelterEntity.h"
#include "game/data/ToolItemData.h"
#include "game/ui/BagMenu.h"
#include "game/ui/BagSystem.h"
#include "game/ui/BlockElement.h"
#include "game/ui/BlockStorePanel.h"
#include "game/ui/CraftTablePanel.h"
#include "game/ui/SmelterPanel.h"
#include "game/ui/UI.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Wording for the error message only; the check itself uses the list in Slot, so a new area name
// has to go into both.
constexpr const char* kAreas = "hotbar, bag, equipment, combine, table, output, box, raw, fuel or product";

// Gives a reference, so handlers need no null check: without a UI or a bag menu the command ends
// here with a ConsoleError.
BagMenu& SceneMenu() {
  UI* ui = UI::Instance();
  BagMenu* menu = ui ? ui->Get<BagMenu>() : nullptr;
  if (menu == nullptr) throw Engine::ConsoleError("no world is loaded");
  return *menu;
}

// Reads three words starting at first. The bounds are those of int, so the narrowing casts keep
// the value.
Engine::Int3 Cell(const Engine::ConsoleArgs& args, std::size_t first) {
  return {static_cast<int>(args.GetInt(first, "X", INT32_MIN, INT32_MAX)),
          static_cast<int>(args.GetInt(first + 1, "Y", INT32_MIN, INT32_MAX)),
          static_cast<int>(args.GetInt(first + 2, "Z", INT32_MIN, INT32_MAX))};
}

// The slot the words at first and first + 1 name, on a shown area.
BagMenu::NamedSlot Slot(const BagMenu& menu, const Engine::ConsoleArgs& args, std::size_t first) {
  const std::string& area = args.Get(first, "AREA");
  const int index = static_cast<int>(args.GetInt(first + 1, "INDEX", 0, 999));
  // Checked apart from FindSlot so that a misspelt area gets a different message from a correct
  // one that is not on screen now.
  static const std::string_view known[] = {"hotbar", "bag", "equipment", "combine", "table",
                                          "output", "box", "raw", "fuel", "product"};
  if (std::find(std::begin(known), std::end(known), area) == std::end(known))
    args.Fail("AREA is " + std::string(kAreas) + ", not " + area);
  BagMenu::NamedSlot slot = menu.FindSlot(area, index);
  if (slot.area == nullptr) args.Fail("no slot " + std::to_string(index) + " of " + area + " is shown");
  return slot;
}

// An empty slot reads id 255, count 0 and durability 0, so the line has the same fields whatever
// the slot holds.
Engine::ConsoleLine SlotLine(std::string_view name, std::string_view area, int index, const BagMenu::NamedSlot& slot) {
  const BagItemData* stack = SlotGesture::Slot{slot.area, slot.index}.Stack();
  // Declared outside the branch because stack becomes a bare pointer into it, and the preview has
  // to live until the line is built.
  std::shared_ptr<BagItemData> preview;
  if (std::string_view(area) == "output" && slot.element) {
    // The output is no slot of the grid: it shows the matched result.
    if (auto* grid = dynamic_cast<CombinePanel*>(slot.area)) preview = grid->Grid().Preview();
    stack = preview.get();
  }
  // The cast yields null for an empty slot as well as for a stack that is no tool; both report
  // durability 0.
  const auto* tool = dynamic_cast<const ToolItemData*>(stack);
  Engine::ConsoleLine line{std::string(name)};
  line.Add("area", area).Add("index", index);
  line.Add("id", stack ? stack->id : 255u).Add("count", stack ? stack->count : 0).Add("durability", tool ? tool->durable : 0);
  return line;
}

// The bag takes one word and a block's panel four, so the loose count check comes first and the
// exact one follows once the first word is known.
Engine::Task<void> Open(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 4);
  BagMenu& menu = SceneMenu();
  const std::string& what = args.Get(0, "bag|box|table|smelter");
  if (what == "bag") {
    args.ExpectCount(1, 1);
    menu.SetActive(true);
    console.Print(Engine::ConsoleLine("open").Add("panel", "bag"));
    co_return;
  }
  if (what != "box" && what != "table" && what != "smelter") args.Fail("open bag, box, table or smelter, not " + what);
  args.ExpectCount(4, 4);
  const Engine::Int3 cell = Cell(args, 1);
  const ChunkSystem* chunks = QubWorld::Entity;
  // Has to come before GetBlock, whose result is dereferenced straight away.
  if (chunks == nullptr || chunks->GetNearestChunk(cell) == nullptr) args.Fail("the cell's chunk is not loaded");
  const std::uint32_t id = chunks->GetBlock(cell)->ID;
  // Only three words can reach this point, so whatever is neither box nor table is the smelter.
  const std::uint32_t wanted = what == "box" ? Block::Box : what == "table" ? Block::CraftTable : Block::Smelter;
  if (id != wanted) args.Fail("the block at the cell is " + std::to_string(id) + ", no " + what);
  // The box panel needs the chunk and the cell, the smelter panel the cell, the table nothing. The
  // entity test sits in the chain so that the smelter panel opens only for a cell that has one.
  if (what == "box") menu.ShowTempPanel<BlockStorePanel>(BlockStorePanel::Target{WorldCell::ChunkOf(cell), cell});
  else if (what == "table") menu.ShowTempPanel<CraftTablePanel>();
  else if (SmelterEntity::Find(cell) == nullptr) args.Fail("the smelter has no entity yet");
  else menu.ShowTempPanel<SmelterPanel>(cell);
  console.Print(Engine::ConsoleLine("open").Add("panel", what).Add("x", cell.x).Add("y", cell.y).Add("z", cell.z));
}

Engine::Task<void> Close(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  BagMenu& menu = SceneMenu();
  // Read before hiding, so that "closed" tells whether the menu had been open.
  const bool shown = menu.Active();
  menu.SetActive(false);
  console.Print(Engine::ConsoleLine("close").Add("closed", shown));
  co_return;
}

Engine::Task<void> SlotCommand(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const BagMenu& menu = SceneMenu();
  console.Print(SlotLine("slot", args.Get(0, "AREA"), static_cast<int>(args.GetInt(1, "INDEX")), Slot(menu, args, 0)));
  co_return;
}

// Presses the slot's element as a pointer would; the menu sees it from its next update.
void Press(BlockElement& element) { element.OnPointerDown(Engine::PointerEvent{}); }
// Kept apart from Press so that a caller can let frames pass in between; the length of that gap is
// what makes a tap or a hold.
void Release(BlockElement& element) { element.OnPointerUp(Engine::PointerEvent{}); }

// Describes the gesture after the command: "selected" tells whether a source slot is still chosen,
// and the split count reads 0 while the bar is hidden.
Engine::ConsoleLine GestureLine(std::string_view name, const BagMenu& menu, std::string_view area, int index) {
  const SlotGesture& gesture = menu.Gesture();
  Engine::ConsoleLine line{std::string(name)};
  line.Add("area", area).Add("index", index).Add("selected", static_cast<bool>(gesture.Source()));
  line.Add("split", gesture.SplitShown()).Add("splitcount", gesture.SplitShown() ? gesture.SplitCount() : 0);
  return line;
}

Engine::Task<void> TapSlot(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  BagMenu& menu = SceneMenu();
  const BagMenu::NamedSlot slot = Slot(menu, args, 0);
  // The element may be destroyed during the waits below; the handle then gives null and the
  // release is skipped.
  Engine::Handle<BlockElement> element(slot.element);
  Press(*slot.element);
  // Without this frame the press and the release would fall between the same two updates. The
  // second wait lets the menu act on the release before its state is printed.
  co_await Engine::NextFrame();
  if (BlockElement* e = element.Get()) Release(*e);
  co_await Engine::NextFrame();
  console.Print(GestureLine("tapslot", menu, args.Get(0, "AREA"), static_cast<int>(args.GetInt(1, "INDEX"))));
}

Engine::Task<void> HoldSlot(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  BagMenu& menu = SceneMenu();
  const BagMenu::NamedSlot slot = Slot(menu, args, 0);
  const double seconds = args.GetNumber(2, "SECONDS");
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(seconds >= 0 && seconds <= 60)) args.Fail("SECONDS is 0 to 60");
  Engine::Handle<BlockElement> element(slot.element);
  Press(*slot.element);
  // Lets the menu's update take in the press before the delay starts to run.
  co_await Engine::NextFrame();
  co_await Engine::DelayUnscaled(seconds);
  if (BlockElement* e = element.Get()) Release(*e);
  co_await Engine::NextFrame();
  console.Print(GestureLine("holdslot", menu, args.Get(0, "AREA"), static_cast<int>(args.GetInt(1, "INDEX"))));
}

// Replaces the pointer's x by fixed values so that the slide has an exact length: with DX 150 the
// gesture sees 0 at the press and 150 before the release, wherever the real pointer is.
Engine::Task<void> Slide(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  BagMenu& menu = SceneMenu();
  const BagMenu::NamedSlot slot = Slot(menu, args, 0);
  const double dx = args.GetNumber(2, "DX");
  if (!(dx >= -2000 && dx <= 2000)) args.Fail("DX is -2000 to 2000");
  Engine::Handle<BlockElement> element(slot.element);
  Engine::Handle<BagMenu> self(&menu);
  // Set before the press, so that the gesture starts from 0 and not from the real pointer.
  menu.OverridePointerX(0);
  Press(*slot.element);
  co_await Engine::NextFrame();
  // Waits out the gesture's hold time, and the frame after it gives the menu an update in which to
  // open the split bar.
  co_await Engine::DelayUnscaled(SlotGesture::PointerTime);
  co_await Engine::NextFrame();
  // A frame follows this move so that an update sees the new x while the slot is still held.
  if (BagMenu* m = self.Get()) m->OverridePointerX(static_cast<float>(dx));
  co_await Engine::NextFrame();
  if (BlockElement* e = element.Get()) Release(*e);
  co_await Engine::NextFrame();
  // Only after the release has been handled; until it is cleared the menu ignores the real
  // pointer's x.
  if (BagMenu* m = self.Get()) m->OverridePointerX(std::nullopt);
  console.Print(GestureLine("slide", menu, args.Get(0, "AREA"), static_cast<int>(args.GetInt(1, "INDEX"))));
}

// Needs no frames between press and release, because the output crafts inside its press action.
// Success is judged by comparing the bag's counts before and after.
Engine::Task<void> Craft(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  BagMenu& menu = SceneMenu();
  const BagMenu::NamedSlot output = menu.FindSlot("output", 0);
  auto* grid = dynamic_cast<CombinePanel*>(output.area);
  if (grid == nullptr || output.element == nullptr) args.Fail("no crafting grid is shown");
  // Matched before the press, so that id and count describe what the grid offered, not what is
  // left in it afterwards.
  const auto* recipe = grid->Grid().Rebuild();
  const std::uint32_t id = recipe ? recipe->ID : 255u;
  const int count = recipe ? recipe->FromToCount : 0;
  const auto before = BagSystem::Instance() ? BagSystem::Instance()->CountItems() : std::map<std::uint32_t, int>{};
  Press(*output.element);  // the output's own press action crafts
  Release(*output.element);
  const auto after = BagSystem::Instance() ? BagSystem::Instance()->CountItems() : std::map<std::uint32_t, int>{};
  // Holding 2 of the result before and 6 after counts as crafted, and so does an id that was
  // absent before. Without a BagSystem both maps are empty and this is false.
  const bool crafted = recipe && after.contains(id) && (!before.contains(id) || after.at(id) > before.at(id));
  console.Print(Engine::ConsoleLine("craft").Add("id", id).Add("count", count).Add("crafted", crafted));
  co_return;
}

}  // namespace

void BagMenuCommands::Register(Engine::Console& console) {
  // The handlers outlive this call, so they capture the pointer by value; the console has to live
  // as long as its commands.
  const Engine::Console* c = &console;
  const auto add = [&](const char* name, const char* usage, const char* help, auto handler) {
    console.Register(name, usage, help, [c, handler](Engine::ConsoleArgs args) { return handler(*c, std::move(args)); });
  };
  add("open", "open bag|box X Y Z|table X Y Z|smelter X Y Z", "shows the bag menu, with the panel of the block at a cell", Open);
  add("close", "close", "hides the bag menu", Close);
  add("slot", "slot AREA INDEX", "what a slot of a shown area holds", SlotCommand);
  add("tapslot", "tapslot AREA INDEX", "taps a slot of the bag menu", TapSlot);
  add("holdslot", "holdslot AREA INDEX SECONDS", "holds a slot of the bag menu down", HoldSlot);
  add("slide", "slide AREA INDEX DX", "holds a slot until the split bar opens and slides it", Slide);
  add("craft", "craft", "presses the crafting output", Craft);
}

}  // namespace Qub
