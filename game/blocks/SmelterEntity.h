#pragma once
// A placed smelter: three slots (raw, product, fuel) kept in the world's block storage, and two
// clocks (the fuel's burn time left, the current raw item's progress) that are not saved. It
// smelts each physics step while its panel is closed; while the panel shows it, the panel
// drives the same Burn once per frame. Every slot change reaches storage at once, so a chunk
// unload, a revive or a restart finds what the smelter made. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/BagItemData.h"
#include "game/tables/Table_Item.h"

namespace Qub {

class SmelterEntity : public Engine::Component {
public:
  static constexpr int Length = 3;
  static constexpr int Raw = 0, Product = 1, Fuel = 2;
  // What the bars show when the slot has no row.
  static constexpr float DefaultBurnValue = 60, DefaultNeedTime = 10;

  // The smelter at worldPos: its slots from the block storage (an empty array is stored at
  // once, so the smelter has a saved place from the start).
  void Init(Engine::Int3 worldPos);

  // One step of burning of dt seconds: fuel burns, a raw item progresses, a finished one
  // becomes a product (the excess carried into the next), new fuel ignites only with a raw
  // item that has a smelter row and a product slot that can take it. True when a slot changed
  // (it is then stored).
  bool Burn(float dt);
  // The panel shows this smelter: the entity's own steps pause.
  void OpenUI(bool open) { isOpened = open; }
  bool IsOpened() const { return isOpened; }

  // The slots (index Raw, Product, Fuel; null when empty), shared with the panel.
  BagItemData::Slots& Slots() { return bagItemDatas; }
  // Writes the slots to the block storage.
  void Store() const;

  float LeftBurnTime() const { return leftBurnTime; }
  float CreatNeedTime() const { return creatNeedTime; }
  bool IsBurning() const { return leftBurnTime > 0; }
  // The bars' maxima: the fuel's burn value and the raw item's need time (their defaults
  // when the slot has no row).
  float BurnMaximum() const;
  float NeedTime() const;
  Engine::Int3 WorldPosition() const { return worldPosition; }

  // Whether a stack may enter the raw slot (a raw item with a smelter row) or the fuel slot (an
  // item that burns); null (the slot is emptied) may always.
  static bool AcceptsRaw(const BagItemData* entering);
  static bool AcceptsFuel(const BagItemData* entering);
  // The smelter's row for a raw item, or null.
  static const Table_Item::SmelterConfig* SmelterRow(std::uint32_t rawId);
  // The entity of the smelter at cell in its loaded chunk, or null.
  static SmelterEntity* Find(Engine::Int3 cell);

protected:
  void FixedUpdate() override;
  // The model's fire follows the burning: "Burning" while fuel burns, "Idle" otherwise.
  void LateUpdate() override;

private:
  // The smelting check while fuel burns; true when an item was finished.
  bool Smelt(float dt);
  // Starts the next fuel item when the slots allow it; true when it did.
  bool Ignite();

  Engine::Int3 worldPosition{0, 0, 0};
  Engine::Int3 chunkPos{0, 0, 0};
  BagItemData::Slots bagItemDatas = BagItemData::Slots(Length);
  float leftBurnTime = 0;
  float creatNeedTime = 0;
  // The burn value of the fuel item burning now (the burn bar's maximum).
  float burningValue = 0;
  bool isOpened = false;
};

}  // namespace Qub
