#pragma once
// Everything the player carries: the hotbar (whose selected slot is the hand), the bag and the
// worn equipment, as slot arrays of shared stacks (an empty slot is null). Adds picked-up and
// crafted items with stacking, takes items out, moves, swaps, merges, gathers and splits stacks
// between slot areas for the bag menu, wears equipment down as the player is hit, and copies
// the slots into the world's player record after every change, so the save keeps them.
//
// The player record shares the stack objects, so counts and wear are always current in it; a
// stack appearing in or leaving a slot reaches it through SaveBagItems. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"
#include "game/data/BagItemData.h"
#include "kit/Common/BindKey.h"

namespace Qub {

class BlockElement;
class CombinePanel;
class IBlockArea;

class BagSystem : public Singleton<BagSystem> {
public:
  static constexpr int InUseCount = 9;
  static constexpr int InBagCount = 28;
  static constexpr int InEquipCount = 4;

  BagItemData::Slots inUse;    // hotbar
  BagItemData::Slots inBag;    // main bag
  BagItemData::Slots inEquip;  // equipment

  // Empty arrays, then the player record's lists where it has them (padded to the bag's
  // lengths, extras moved to free slots, placeholders and unknown ids left empty, tools as
  // tool stacks); listens to the player's hit counter for equipment wear and puts the worn
  // equipment's armour on. Called once by the start-up pipeline.
  void Initialize() override;

  // Adds with stacking: tops up partial stacks of the id in the hotbar and then the bag, and
  // puts the rest into the first empty hotbar slot, else bag slot (a new stack is not split at
  // the item's cap); a tool goes one to a slot, each with the table's durability. All or
  // nothing: when the whole count does not fit, nothing changes and the answer is false, since
  // callers take false as "nothing stored". A count of 0 or less, or an id without an item
  // row (logged), is refused.
  bool TryAddItem(std::uint32_t id, int count);
  // The same for a stack object: its count shrinks as partial stacks take items, and the stack
  // itself (keeping its kind and wear) fills the empty slot.
  bool TryAddItem(const std::shared_ptr<BagItemData>& newData);
  // Puts a new stack into the first empty slot of slots (one of the bag's arrays); false when
  // it has none.
  bool TryAddItem(std::uint32_t id, int count, BagItemData::Slots& slots);
  bool TryAddItem(const std::shared_ptr<BagItemData>& data, BagItemData::Slots& slots);
  // Whether count of id would all find room in the hotbar and bag (partial stacks, then one
  // empty slot for the rest; a tool needs an empty slot each); changes nothing.
  bool Fits(std::uint32_t id, int count) const;
  // How many of each item the hotbar and the bag hold: id -> count.
  std::map<std::uint32_t, int> CountItems() const;
  // Takes one item of id out of the bag (bag first, then hotbar, last slot first, so the hand
  // keeps its stack longest): the stack itself when it held one, else a new stack of 1. Null
  // when none is held.
  std::shared_ptr<BagItemData> TakeOne(std::uint32_t id);
  // Hands a stack back to the bag (it keeps its kind and wear); what finds no room is dropped
  // as a pickup at the player. Null does nothing.
  void AddOrDrop(const std::shared_ptr<BagItemData>& stack);

  // Takes count items out of slot index (never more than it holds); an empty slot is left alone.
  void Cost(int index, BagItemData::Slots& slots, int count);
  void CostInUse(int index, int count) { Cost(index, inUse, count); }
  void CostInBag(int index, int count) { Cost(index, inBag, count); }

  // Moves the whole stack of slot fromIndex of from to slot toIndex of to: merged into a stack
  // of the same item up to its cap, else swapped. Nothing when the slots are the same or either
  // refuses input.
  void UpdateItemData(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex);
  // Gathers items of the stack's kind from the areas into slot fromIndex of area, up to the cap.
  void UpdateItemData(IBlockArea& area, int fromIndex, std::span<IBlockArea* const> actives);
  // Splits count items off slot fromIndex of from onto slot toIndex of to (a fresh stack there,
  // up to the cap); a whole stack, or a target holding another item, moves as above.
  void UpdateItemData(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex, int count);

  // The fly-over of a moved stack: a copy of target's look (without its background) flies from
  // target to screenPosition over kFlySeconds on unscaled time, over every screen; with
  // freshTarget, target shows nothing meanwhile. onCompleted (may be empty) runs when it lands,
  // at once when target is not on screen. The copy belongs to target's canvas until it lands.
  static void PlayCopyMoveTween(BlockElement& target, Engine::Vec2 screenPosition, bool freshTarget,
                                std::function<void()> onCompleted);
  static constexpr float kFlySeconds = 0.15f;

  // Copies the slot arrays into the player record (new lists sharing the stacks), with the
  // stacks the held grids hold as its holds, and puts the worn equipment's armour on the player.
  void SaveBagItems();
  // A crafting grid whose stacks stay the player's while they lie in it: SaveBagItems saves
  // them too, so a crash or a kill between two saves loses none (the next load hands them back
  // to the bag). Each grid is held once; a destroyed panel drops out.
  void HoldGrid(CombinePanel& panel);
  // The player was hit for the times-th time: the 1st, 5th, 9th ... hit wears every worn piece.
  void BeenAttacked(int times);

  // The largest stack of an item (its MaxStoreCount; 0 for an id without an item row).
  static int Capacity(std::uint32_t id);
  // Whether the id has an item row, and whether that item wears (a tool).
  static bool IsItem(std::uint32_t id);
  static bool IsTool(std::uint32_t id);
  // A new stack of the id: a tool, with the table's durability, when the item has one.
  static std::shared_ptr<BagItemData> NewStack(std::uint32_t id, int count);

protected:
  void OnDestroy() override;

private:
  // A saved stack as a slot holds it: null for a placeholder or an id without an item row
  // (logged with where it was), a tool stack for a tool saved without its wear.
  static std::shared_ptr<BagItemData> Loaded(const std::shared_ptr<BagItemData>& stack, std::string_view area,
                                             std::size_t index);
  // The armour of the worn equipment (the sum of its AtkAddition) on the player.
  void ApplyArmour() const;
  // Flies the stack now in slot toIndex over from slot fromIndex (blanking the source when
  // blankSource) and, for a swap, the one now in fromIndex back the other way, then rebuilds
  // both areas when it lands; rebuilds at once when either slot is not drawn.
  static void FlyThenRebuild(IBlockArea& from, int fromIndex, IBlockArea& to, int toIndex, bool swapped,
                             bool blankSource);
  static bool PutInFirstEmpty(const std::shared_ptr<BagItemData>& data, BagItemData::Slots& slots);
  // The first stack of the id with room left, hotbar first; null when none.
  std::shared_ptr<BagItemData> FindPartialStack(std::uint32_t id, int cap) const;

  class PropertyComponent* BoundProperty() const;

  Engine::Handle<class PropertyComponent> hitCounter;
  std::vector<Engine::Handle<CombinePanel>> grids;
  Lumo::BindKey hitListener;
};

}  // namespace Qub
