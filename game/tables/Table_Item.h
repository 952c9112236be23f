#pragma once
// Items and smelting: every block as an item, tools, armour, food and materials with their
// crafting recipes, and what the smelter turns each raw item into. Loaded by
// Lumo::TableCollection from "Table_Item.json"; rows are read-only after loading, and the
// lookups may be called from any thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "kit/Common/Shape.h"
#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_Item : public Lumo::ITable {
public:
  struct ItemConfig {
    std::uint32_t ID = 0;         // item id; below 256 the item form of that block
    std::string BlockType;        // behaviour class without "Block_", or the tool kind
    std::string Type;             // bag tab: "Build", "Equipment", "Item" or "Nature"
    std::string Icon;             // icon sprite name (Consts::Path::Icon)
    std::int32_t MaxStoreCount = 0;
    std::int32_t EnergyAddition = 0;  // hunger restored when eaten; > 0 marks food
    std::int32_t AtkAddition = 0;     // attack bonus while held; armour value when equipped
    std::string Froms;            // recipe: lines split by "\n", cells by ","; 255 = empty
    std::int32_t FromToCount = 0;     // items one craft yields
    float BurnValue = 0;          // seconds of smelter fuel; > 0 marks fuel
    std::int32_t Gradle = 0;      // tool grade: index into a block's Time list
    std::int32_t Durable = 0;     // tool durability; > 0 stores a durability counter

    static constexpr auto Fields() {
      using R = ItemConfig;
      return std::tuple{Lumo::Field("ID", &R::ID),
                        Lumo::Field("BlockType", &R::BlockType),
                        Lumo::Field("Type", &R::Type),
                        Lumo::Field("Icon", &R::Icon),
                        Lumo::Field("MaxStoreCount", &R::MaxStoreCount),
                        Lumo::Field("EnergyAddition", &R::EnergyAddition),
                        Lumo::Field("AtkAddition", &R::AtkAddition),
                        Lumo::Field("Froms", &R::Froms),
                        Lumo::Field("FromToCount", &R::FromToCount),
                        Lumo::Field("BurnValue", &R::BurnValue),
                        Lumo::Field("Gradle", &R::Gradle),
                        Lumo::Field("Durable", &R::Durable)};
    }
  };

  struct SmelterConfig {
    std::uint32_t ID = 0;         // raw item put into the smelter
    std::string Type;             // not read by the game
    std::string icon;             // not read by the game
    std::int32_t Creat = 0;       // item produced
    std::int32_t FromToCount = 0; // not read by the game (one item per cycle)
    float NeedTime = 0;           // seconds of burning per produced item

    static constexpr auto Fields() {
      using R = SmelterConfig;
      return std::tuple{Lumo::Field("ID", &R::ID),           Lumo::Field("Type", &R::Type),
                        Lumo::Field("icon", &R::icon),       Lumo::Field("Creat", &R::Creat),
                        Lumo::Field("FromToCount", &R::FromToCount),
                        Lumo::Field("NeedTime", &R::NeedTime)};
    }
  };

  std::vector<ItemConfig> allItemConfigs;
  std::vector<SmelterConfig> allSmelterConfigs;

  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allItemConfigs", &Table_Item::allItemConfigs),
                      Lumo::Field("allSmelterConfigs", &Table_Item::allSmelterConfigs)};
  }

  // Fills the row lists from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The item row with that ID, or null (a miss is not cached); points into allItemConfigs.
  // Throws std::runtime_error when two rows share the ID.
  const ItemConfig* OnGetItemConfig(std::uint32_t key) const;
  // The smelter row for that raw item, or null; the same rules.
  const SmelterConfig* OnGetSmelterConfig(std::uint32_t key) const;

  // The recipe of config as a shape: width = number of lines, height = cells of the first
  // line, cell (i, j) = cell j of line i, 255 where a line is shorter. Cached by recipe text;
  // the reference stays valid while the table lives. Throws std::invalid_argument for a cell
  // that is not an unsigned number or a line longer than the first.
  const Lumo::Shape<std::uint32_t>& GetCraftTableShape(const ItemConfig& config) const;

private:
  Lumo::RowCache<std::uint32_t, ItemConfig> itemCache{&ItemConfig::ID, "Table_Item", "ID"};
  Lumo::RowCache<std::uint32_t, SmelterConfig> smelterCache{&SmelterConfig::ID,
                                                            "Table_Item (smelter)", "ID"};
  mutable std::mutex shapeMutex;
  mutable std::unordered_map<std::string, Lumo::Shape<std::uint32_t>> shapeCache;
};

}  // namespace Qub
