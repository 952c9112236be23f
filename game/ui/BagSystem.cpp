/*
 * Keeps the player's items in three slot arrays (hotbar, bag and worn equipment) and moves stacks
 * between them and the areas on screen. Stacks are shared pointers, and a null pointer is an empty
 * slot. Initialize fills the arrays from the player's record; later changes end in SaveBagItems,
 * which brings the armour up to date and copies the arrays back into that record. A move between
 * two slots changes the data first, then flies a copy of the element across and redraws the areas
 * when it lands, so the screen may trail the data for a moment.
 */
#include "game/ui/BagSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/Block.h"
#include "game/blocks/EffectSystem.h"
#include "game/core/SaveDataManager.h"
#include "game/data/ToolItemData.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/BlockElement.h"
#include "game/ui/CombinePanel.h"
#include "game/ui/IBlockArea.h"
#include "game/world/QubWorld.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

// Tags this class's messages in the log.
constexpr auto BagSystemLog = Lumo::GameLog("BagSystem");

}  // namespace

namespace Qub {
namespace {

// The constructor makes null pointers, so every slot starts empty.
BagItemData::Slots EmptySlots(int count) { return BagItemData::Slots(static_cast<std::size_t>(count)); }

// The middle of an element on the screen, in pixels.
Engine::Vec2 ScreenCentre(const BlockElement& element) {
  const auto* rect = element.GetComponent<Engine::RectTransform>();
  if (rect == nullptr) return Engine::Vec2(0);
  const Engine::Rect r = rect->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The slot, or null for an index outside the array.
std::shared_ptr<BagItemData>* Slot(BagItemData::Slots& slots, int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return &slots[static_cast<std::size_t>(index)];
}

}  // namespace

// An id without an item has capacity 0, so no stack of it counts as having room.
int BagSystem::Capacity(std::uint32_t id) {
  const Block* block = Block::Create(id);
  return block && block->item ? block->item->MaxStoreCount : 0;
}

// Air is ruled out before the table is asked, so it is no item whatever its entry says.
bool BagSystem::IsItem(std::uint32_t id) {
  const Block* block = id == Block::Air ? nullptr : Block::Create(id);
  return block && block->item;
}

// A durability above 0 in the table makes an item a tool. TryAddItem and Fits then give each piece
// a slot of its own.
bool BagSystem::IsTool(std::uint32_t id) {
  const Block* block = Block::Create(id);
  return block && block->item && block->item->Durable > 0;
}

// Chooses the stack's class by the table, so that a tool starts with full durability. Code that
// finds tools by casting to ToolItemData depends on this.
std::shared_ptr<BagItemData> BagSystem::NewStack(std::uint32_t id, int count) {
  const Block* block = Block::Create(id);
  if (block && block->item && block->item->Durable > 0)
    return std::make_shared<ToolItemData>(id, count, block->item->Durable);
  return std::make_shared<BagItemData>(id, count);
}

// The order matters: the arrays get their lengths first, the player's property is found before the
// first save applies the armour, and the saved lists go in before anything looks for a free slot.
void BagSystem::Initialize() {
  inUse = EmptySlots(InUseCount);
  inBag = EmptySlots(InBagCount);
  inEquip = EmptySlots(InEquipCount);
  if (Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player)) {
    if (PropertyComponent* property = player->GetComponent<PropertyComponent>()) {
      hitCounter = property;
      // The listener captures this, which is why OnDestroy has to remove it.
      hitListener = property->beenAtkTimes.RegistBindAction([this](int times) { BeenAttacked(times); });
    }
  }
  const PlayerData* record = SaveDataManager::Instance() ? SaveDataManager::Instance()->LoadPlayerData() : nullptr;
  if (record == nullptr) return;
  // The record's lists as slot arrays of the bag's lengths; a stack beyond a list's length
  // moves into a free slot (or drops at the player), it is never lost.
  BagItemData::Slots extras;
  // Entries keep their index where the array has one. For an array of 9 and a saved list of 11,
  // entries 0 to 8 stay in place and 9 and 10 go to extras.
  const auto load = [&extras](const std::optional<BagItemData::Slots>& saved, BagItemData::Slots& slots,
                              std::string_view area) {
    if (!saved) return;
    for (std::size_t k = 0; k < saved->size(); ++k) {
      std::shared_ptr<BagItemData> stack = Loaded((*saved)[k], area, k);
      if (stack == nullptr) continue;
      if (k < slots.size()) slots[k] = std::move(stack);
      else extras.push_back(std::move(stack));
    }
  };
  load(record->uses, inUse, "hotbar");
  load(record->bags, inBag, "bag");
  load(record->equips, inEquip, "equipment");
  // Only after all three lists are in: an extra placed earlier could take a slot that a later list
  // then overwrites.
  for (const auto& extra : extras) {
    BagSystemLog.Warn(
        fmt::format("a stack of {} beyond its list's length moves to a free slot", extra->id));
    AddOrDrop(extra);
  }
  // What lay in a crafting grid when the world was last saved (a crash, a kill).
  if (const std::optional<BagItemData::Slots> held = record->holds) {
    for (std::size_t k = 0; k < held->size(); ++k) {
      if (std::shared_ptr<BagItemData> stack = Loaded((*held)[k], "crafting grid", k)) {
        BagSystemLog.Info(fmt::format("{} of {} left in a crafting grid go back to the bag", stack->count, stack->id));
        AddOrDrop(stack);
      }
    }
  }
  // Writes the cleaned arrays back and applies the armour of the loaded equipment, even when
  // nothing had to be moved.
  SaveBagItems();
}

// Turns one saved entry into a usable stack. Air and counts of 0 or less become an empty slot
// silently, an unknown id does so with an error in the log, and other stacks keep their own object
// unless they need the tool class.
std::shared_ptr<BagItemData> BagSystem::Loaded(const std::shared_ptr<BagItemData>& stack, std::string_view area,
                                              std::size_t index) {
  if (stack == nullptr || stack->id == Block::Air || stack->count <= 0) return nullptr;
  if (!IsItem(stack->id)) {
    BagSystemLog.Error(fmt::format("{} slot {}: no item has the id {}; the slot is left empty",
                                   area, index, stack->id));
    return nullptr;
  }
  // A tool saved without its wear comes back with the table's.
  if (IsTool(stack->id) && dynamic_cast<const ToolItemData*>(stack.get()) == nullptr)
    return NewStack(stack->id, stack->count);
  return stack;
}

// Adds up AtkAddition over the worn pieces, so pieces of 2 and 5 give 7, and an empty equipment
// list gives 0.
void BagSystem::ApplyArmour() const {
  PropertyComponent* property = hitCounter.Get();
  if (property == nullptr) return;
  int armour = 0;
  for (const auto& piece : inEquip)
    if (const Block* block = piece ? Block::Create(piece->id) : nullptr; block && block->item)
      armour += block->item->AtkAddition;
  // Runs on every save, so the value is applied only when it has changed.
  if (property->arm.Value() != armour) property->ApplyArm(armour);
}

// The player may be gone already, hence the check through the handle. The base class is told last.
void BagSystem::OnDestroy() {
  if (PropertyComponent* property = hitCounter.Get()) property->beenAtkTimes.RemoveBindAction(hitListener);
  Singleton<BagSystem>::OnDestroy();
}

// Searches the hotbar before the bag, each from its first slot. The result shares the slot's
// object, so a caller that changes its count changes the slot.
std::shared_ptr<BagItemData> BagSystem::FindPartialStack(std::uint32_t id, int cap) const {
  for (const BagItemData::Slots* slots : {&inUse, &inBag})
    for (const auto& stack : *slots)
      if (stack && stack->id == id && stack->count < cap) return stack;
  return nullptr;
}

// Stores the pointer itself, not a copy: the caller's stack and the slot are one object
// afterwards.
bool BagSystem::PutInFirstEmpty(const std::shared_ptr<BagItemData>& data, BagItemData::Slots& slots) {
  const auto empty = std::find(slots.begin(), slots.end(), nullptr);
  if (empty == slots.end()) return false;
  *empty = data;
  return true;
}

// Adds everything or nothing. Fits is asked before the first change, so a false return leaves the
// slots as they were.
bool BagSystem::TryAddItem(std::uint32_t id, int count) {
  if (count <= 0) return false;
  if (!IsItem(id)) {
    BagSystemLog.Error(fmt::format("no item has the id {}; {} not added", id, count));
    return false;
  }
  if (!Fits(id, count)) return false;
  if (IsTool(id)) {
    // Each piece gets its own object, so that wear on one does not show on another. Fits has
    // counted the empty slots, so the bag has one whenever the hotbar has none.
    for (int k = 0; k < count; ++k) {
      const auto tool = NewStack(id, 1);
      if (!PutInFirstEmpty(tool, inUse)) PutInFirstEmpty(tool, inBag);
    }
    SaveBagItems();
    return true;
  }
  const int cap = Capacity(id);
  // Ends because each pass either returns or fills a stack, which the search then skips. With a
  // capacity of 64 and stacks of 60 and 50, adding 20 puts 4 in the first and 14 in the second and
  // leaves 2 for an empty slot.
  while (const auto partial = FindPartialStack(id, cap)) {
    const int room = cap - partial->count;
    if (count <= room) {
      partial->count += count;
      SaveBagItems();
      return true;
    }
    partial->count = cap;
    count -= room;
  }
  const auto stack = NewStack(id, count);
  const bool stored = PutInFirstEmpty(stack, inUse) || PutInFirstEmpty(stack, inBag);
  if (stored) SaveBagItems();
  return stored;
}

// Unlike the overload by id, this one may add a part: it lowers newData's count as stacks fill up,
// so after a false return the count is what found no room. AddOrDrop relies on that.
bool BagSystem::TryAddItem(const std::shared_ptr<BagItemData>& newData) {
  if (newData == nullptr || newData->id == Block::Air || newData->count <= 0) return false;
  const int cap = Capacity(newData->id);
  while (const auto partial = FindPartialStack(newData->id, cap)) {
    const int room = cap - partial->count;
    if (newData->count <= room) {
      partial->count += newData->count;
      SaveBagItems();
      return true;
    }
    partial->count = cap;
    newData->count -= room;
  }
  // The object passed in goes into the slot itself, so a tool keeps its wear.
  const bool stored = PutInFirstEmpty(newData, inUse) || PutInFirstEmpty(newData, inBag);
  if (stored) SaveBagItems();
  return stored;
}

bool BagSystem::TryAddItem(std::uint32_t id, int count, BagItemData::Slots& slots) {
  return TryAddItem(NewStack(id, count), slots);
}

// Looks only for an empty slot of the given list and never tops up a stack already there.
bool BagSystem::TryAddItem(const std::shared_ptr<BagItemData>& data, BagItemData::Slots& slots) {
  if (data == nullptr || !PutInFirstEmpty(data, slots)) return false;
  SaveBagItems();
  return true;
}

// Subtracts the room found from count until nothing is left. Three tools with two empty slots
// leave 1, so they do not fit. With a capacity of 64, stacks of 60 and 50 have room for 18, so 20
// more need an empty slot.
bool BagSystem::Fits(std::uint32_t id, int count) const {
  if (IsTool(id)) {
    for (const BagItemData::Slots* slots : {&inUse, &inBag})
      count -= static_cast<int>(std::count(slots->begin(), slots->end(), nullptr));
    return count <= 0;
  }
  const int cap = Capacity(id);
  for (const BagItemData::Slots* slots : {&inUse, &inBag}) {
    for (const auto& stack : *slots) {
      if (stack == nullptr) return true;  // the rest lands whole in an empty slot
      if (stack->id == id && stack->count < cap) count -= cap - stack->count;
      if (count <= 0) return true;
    }
  }
  return count <= 0;
}

// Covers the hotbar and the bag only; worn equipment and stacks lying in a crafting grid are not
// counted.
std::map<std::uint32_t, int> BagSystem::CountItems() const {
  std::map<std::uint32_t, int> held;
  for (const BagItemData::Slots* slots : {&inUse, &inBag})
    for (const auto& stack : *slots)
      if (stack) held[stack->id] += stack->count;
  return held;
}

// Searches against the order in which items are added: the bag before the hotbar and the last slot
// before the first, so the front of the hotbar is used up last.
std::shared_ptr<BagItemData> BagSystem::TakeOne(std::uint32_t id) {
  for (BagItemData::Slots* slots : {&inBag, &inUse}) {
    for (auto slot = slots->rbegin(); slot != slots->rend(); ++slot) {
      if (*slot == nullptr || (*slot)->id != id) continue;
      std::shared_ptr<BagItemData> taken;
      if ((*slot)->count <= 1) {
        // The last piece leaves as the slot's own object, so a tool comes out with its wear; from
        // a larger stack a new single is made instead.
        taken = std::move(*slot);
        slot->reset();
      } else {
        --(*slot)->count;
        taken = NewStack(id, 1);
      }
      SaveBagItems();
      return taken;
    }
  }
  return nullptr;
}

// A failed TryAddItem has already lowered the count by what it could place, so only the rest is
// dropped: of 20 with room for 18, the player finds 2 on the ground.
void BagSystem::AddOrDrop(const std::shared_ptr<BagItemData>& stack) {
  if (stack == nullptr || stack->id == Block::Air || stack->count <= 0 || TryAddItem(stack)) return;
  BagSystemLog.Warn(
      fmt::format("no room for {} of {}; dropped at the player", stack->count, stack->id));
  if (EffectSystem* effects = EffectSystem::Instance())
    effects->DropBlockEntity(stack, Engine::Vec3(QubWorld::GetPlayerPosition()));
}

// Taking 2 of 5 leaves 3; taking 5 of 5 sets the slot to null, since an empty slot is a null
// pointer and not a stack of 0. An empty slot or an index outside the list is ignored.
void BagSystem::Cost(int index, BagItemData::Slots& slots, int count) {
  std::shared_ptr<BagItemData>* slot = Slot(slots, index);
  if (slot == nullptr || *slot == nullptr) return;
  if ((*slot)->count == count) slot->reset();
  else (*slot)->count -= count;
  SaveBagItems();
}

// Moves a whole stack onto another slot: it changes places with what lies there, or merges when
// both hold the same stackable item. Both slots must exist, differ, and the source must hold
// something.
void BagSystem::UpdateItemData(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex) {
  std::shared_ptr<BagItemData>* source = Slot(from.Reference(), fromIndex);
  std::shared_ptr<BagItemData>* target = Slot(to.Reference(), toIndex);
  if (source == nullptr || target == nullptr || source == target || *source == nullptr) return;
  // Both directions are asked, because a swap also puts the target's stack into the source slot.
  // For an empty target the source is asked about null.
  if (!from.Accepts(fromIndex, target->get()) || !to.Accepts(toIndex, source->get())) return;
  Lumo::Utilities::Log(fmt::format("更改元素\r\n    来源 {0}, 来源区域 {1}, 来源键值 {2}\r\n    目标 {3} 目标区域 {4} 目标键值 {5}",
                                   (*source)->id, from.ToString(), fromIndex, *target ? (*target)->id : 255u,
                                   to.ToString(), toIndex));
  BagItemData& a = **source;
  const int cap = Capacity(a.id);
  // An empty target counts as a swap with null, which makes it a plain move. Items with a capacity
  // below 2 can only change places.
  const bool swap = *target == nullptr || (*target)->id != a.id || cap < 2;
  if (swap) {
    std::swap(*source, *target);
  } else {
    BagItemData& b = **target;
    // With a capacity of 64, dropping 40 on 30 makes 70: the target is filled to 64 and 6 stay at
    // the source.
    const int total = a.count + b.count;
    if (total <= cap) {
      b.count = total;
      source->reset();
    } else {
      b.count = cap;
      a.count = total - cap;
    }
  }
  // Evaluated after the exchange: a source that is not null now holds the stack that came back, so
  // a second copy has to fly the other way.
  FlyThenRebuild(from, fromIndex, to, toIndex, swap && *source != nullptr, true);
  from.Store();
  to.Store();
  SaveBagItems();
}

// Gathers the same item from the active areas into one slot until it is full. With a capacity of
// 64, a stack of 10 takes all of a 30, then 24 of a 40, and leaves 16 there.
void BagSystem::UpdateItemData(IBlockArea& area, int fromIndex, std::span<IBlockArea* const> actives) {
  std::shared_ptr<BagItemData>* source = Slot(area.Reference(), fromIndex);
  if (source == nullptr || *source == nullptr) return;
  BagItemData& a = **source;
  const int cap = Capacity(a.id);
  const BlockElement* gathering = area.Element(fromIndex);
  for (IBlockArea* other : actives) {
    if (other == nullptr) continue;
    BagItemData::Slots& slots = other->Reference();
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
      auto& slot = slots[static_cast<std::size_t>(k)];
      // Leaves only the inner loop; the areas that follow stop at their first slot in the same
      // way.
      if (a.count >= cap) break;
      // Never from a catalogue or a result slot.
      if (&slot == source || slot == nullptr || slot->id != a.id || !other->CanInput(k)) continue;
      // Started before the areas are redrawn below, while the element still shows the stack that
      // is leaving.
      if (BlockElement* element = other->Element(k); element && gathering)
        PlayCopyMoveTween(*element, ScreenCentre(*gathering), false, {});
      if (a.count + slot->count <= cap) {
        a.count += slot->count;
        slot.reset();
      } else {
        slot->count -= cap - a.count;
        a.count = cap;
      }
    }
  }
  // Redrawn at once rather than when the copies land, since many slots may have changed.
  for (IBlockArea* other : actives)
    if (other) other->Rebuild();
  Lumo::Utilities::Log(fmt::format("合并元素 {0} {1} {2}", area.ToString(), fromIndex, a.id));
  SaveBagItems();
}

// Moves part of a stack. A count that covers the whole stack, or a target with another item, goes
// to the full move instead, with its swap and merge rules.
void BagSystem::UpdateItemData(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex, int count) {
  std::shared_ptr<BagItemData>* source = Slot(from.Reference(), fromIndex);
  std::shared_ptr<BagItemData>* target = Slot(to.Reference(), toIndex);
  if (source == nullptr || target == nullptr || source == target || *source == nullptr) return;
  BagItemData& a = **source;
  if ((*target && (*target)->id != a.id) || count >= a.count) {
    UpdateItemData(from, fromIndex, to, toIndex);
    return;
  }
  if (count <= 0 || !from.CanInput(fromIndex) || !to.Accepts(toIndex, &a)) return;
  Lumo::Utilities::Log(fmt::format("拆分元素，拆分数量 {0}\r\n    来源 {1}, 来源区域 {2}, 来源键值 {3}\r\n    目标 {4} 目标区域 {5} 目标键值 {6}",
                                   count, a.id, from.ToString(), fromIndex, *target ? (*target)->id : 255u,
                                   to.ToString(), toIndex));
  const int held = *target ? (*target)->count : 0;
  const int cap = Capacity(a.id);
  // Limited by the target's room. With a capacity of 64, splitting 10 off 30 onto a stack of 60
  // moves only 4, leaving 26 and 64.
  const int moved = count + held > cap ? cap - held : count;
  a.count -= moved;
  *target = std::make_shared<BagItemData>(a.id, held + moved);
  // Nothing comes back, and the source still holds items, so its element is not refreshed before
  // the copy lands.
  FlyThenRebuild(from, fromIndex, to, toIndex, false, false);
  from.Store();
  to.Store();
  SaveBagItems();
}

// Animates a move whose data has already changed. Without an element at either end there is
// nothing to fly, so both areas are redrawn at once.
void BagSystem::FlyThenRebuild(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex, bool swapped,
                               bool blankSource) {
  BlockElement* source = from.Element(fromIndex);
  BlockElement* target = to.Element(toIndex);
  if (source == nullptr || target == nullptr) {
    from.Rebuild();
    to.Rebuild();
    return;
  }
  // The returning stack flies without a callback; the copy started below does the redrawing for
  // both.
  if (swapped && !target->IsVirtual()) PlayCopyMoveTween(*target, ScreenCentre(*source), true, {});
  // The areas own their elements: while both ends live, so do the areas.
  const Engine::Handle<BlockElement> ends[2] = {source, target};
  IBlockArea* areas[2] = {&from, &to};
  PlayCopyMoveTween(*source, ScreenCentre(*target), blankSource, [ends, areas] {
    if (ends[0].Get() == nullptr || ends[1].Get() == nullptr) return;
    areas[0]->Rebuild();
    areas[1]->Rebuild();
  });
}

// Flies a copy of target's look from target's own place to screenPosition; target is where the
// flight starts. When it cannot be drawn, onCompleted still runs, at once, so that callers waiting
// to redraw are not left hanging.
void BagSystem::PlayCopyMoveTween(BlockElement& target, Engine::Vec2 screenPosition, bool freshTarget,
                                  std::function<void()> onCompleted) {
  const auto* rect = target.GetComponent<Engine::RectTransform>();
  Engine::Transform* root = target.transform()->root();
  const auto* canvas = root->gameObject()->GetComponent<Engine::Canvas>();
  if (rect == nullptr || canvas == nullptr || !rect->IsShown() || canvas->GetScaleFactor() <= 0) {
    if (onCompleted) onCompleted();
    return;
  }
  // The copy is the canvas's last child, so it flies over every screen, in reference pixels
  // from the lower-left corner.
  const float scale = canvas->GetScaleFactor();
  const Engine::Rect start = rect->GetScreenRect();
  Engine::GameObject* made = Engine::Instantiate(BlockElement::Build, root);
  auto* copy = made->GetComponent<BlockElement>();
  copy->ShowLookOf(target);
  copy->ClearBackground();
  auto* copyRect = made->GetComponent<Engine::RectTransform>();
  copyRect->anchorMin = copyRect->anchorMax = Engine::Vec2(0);
  // Centred, because both ends of the flight are given as centres.
  copyRect->pivot = Engine::Vec2(0.5f);
  // Screen pixels become reference units by dividing by the canvas scale: at a scale of 2, a slot
  // 100 pixels wide gives a copy 50 units wide.
  copyRect->sizeDelta = Engine::Vec2(start.width, start.height) / scale;
  copyRect->anchoredPosition = ScreenCentre(target) / scale;
  // Only after the copy has taken the old look, which this refresh may change.
  if (freshTarget) target.FreshData();
  // A handle, since the copy can be destroyed while the tween is still running.
  const Engine::Handle<Engine::RectTransform> moving(copyRect);
  const Engine::LifetimeWatch life = made->Watch();
  Engine::TweenManager::To<Engine::Vec3>(
      {life, copyRect}, [moving] { return Engine::Vec3(moving->anchoredPosition, 0); },
      [moving](Engine::Vec3 at) {
        if (Engine::RectTransform* r = moving.Get()) r->anchoredPosition = Engine::Vec2(at);
      },
      Engine::Vec3(screenPosition / scale, 0), kFlySeconds)
      .SetIgnoreTimeScale()
      .OnComplete([moving, done = std::move(onCompleted)] {
        // Redraws the areas before the copy goes, so the stack does not vanish from its new slot
        // in between.
        if (done) done();
        if (Engine::RectTransform* r = moving.Get()) Engine::Destroy(r->gameObject());
      });
}

// Copies the slot arrays into the record SaveDataManager holds. The pointers are copied, not the
// stacks, so the record and the bag share the same objects. Without a record only the armour is
// updated.
void BagSystem::SaveBagItems() {
  ApplyArmour();
  SaveDataManager* save = SaveDataManager::Instance();
  PlayerData* record = save ? save->LoadPlayerData() : nullptr;
  if (record == nullptr) return;
  record->uses = inUse;
  record->bags = inBag;
  record->equips = inEquip;
  // Drops the panels that no longer exist, which lets the loop below use Get without a check.
  std::erase_if(grids, [](const Engine::Handle<CombinePanel>& grid) { return grid.Get() == nullptr; });
  BagItemData::Slots held;
  for (const auto& grid : grids)
    for (const auto& stack : grid.Get()->Grid().datas)
      if (stack) held.push_back(stack);
  // Cleared when the grids are empty; otherwise Initialize would hand out stacks that have already
  // left them.
  if (held.empty()) record->holds.reset();
  else record->holds = std::move(held);
}

// Registers a crafting grid whose contents SaveBagItems records. A panel is listed once, as a
// second entry would save its stacks twice.
void BagSystem::HoldGrid(CombinePanel& panel) {
  for (const auto& grid : grids)
    if (grid.Get() == &panel) return;
  grids.emplace_back(&panel);
}

void BagSystem::BeenAttacked(int times) {
  // Wear falls on the first hit and every fourth after it: times 1, 5 and 9 leave a remainder of
  // 0, while 2, 3 and 4 return here.
  if ((times - 1) % 4 != 0) return;
  // Worn pieces that are not ToolItemData have no durability to lose and are passed over.
  for (const auto& worn : inEquip)
    if (auto* tool = dynamic_cast<ToolItemData*>(worn.get())) tool->durable -= 1;
  SaveBagItems();
}

}  // namespace Qub
