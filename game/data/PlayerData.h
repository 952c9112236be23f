#pragma once
// The player's saved state (save entry "PlayerData"): cell, health, hunger, the three slot
// lists (absent lists mean empty slots) and the stacks a shown panel holds for the player (a
// crafting grid's), which a load hands back to the bag. Changed in place on the main thread by
// the player controller, the player's properties and the bag.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/BagItemData.h"

namespace Qub {

class PlayerData {
public:
  Engine::Int3 savePos{0, 80, 0};
  std::int32_t health = 20;
  std::int32_t hungry = 20;
  std::optional<BagItemData::Slots> uses;    // hotbar
  std::optional<BagItemData::Slots> bags;    // bag
  std::optional<BagItemData::Slots> equips;  // equipment
  std::optional<BagItemData::Slots> holds;   // in a crafting grid

  // A copy that shares no stack with this one; owned by the caller.
  PlayerData DeepCopy() const;

  nlohmann::json ToJson() const;
  // Throws nlohmann::json exceptions for another shape.
  static PlayerData FromJson(const nlohmann::json& json);
};

}  // namespace Qub
