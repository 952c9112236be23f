#pragma once
// Creatures: health, attack, search range, group sizes and drops. Loaded by
// Lumo::TableCollection from "Table_Creature.json"; rows are read-only after loading, and the
// lookup may be called from any thread.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_Creature : public Lumo::ITable {
public:
  struct CreatureConfig {
    std::uint32_t ID = 0;
    std::string Type;              // kind name; not read by the game
    std::int32_t HP = 0;           // maximum health, refilled on creation
    std::int32_t ATK = 0;          // damage of one attack on the player
    float ATKInterval = 0;         // seconds between two attacks
    float Range = 0;               // radius in which it looks for its target
    std::vector<std::int32_t> Spawn;  // [min, max] of a group kept round the player
    // Pairs (item id, count): always dropped on death.
    std::vector<std::uint32_t> Drops_Must;
    // Pairs (item id, percent): each drops once when percent >= a whole number in 0..99.
    std::vector<std::uint32_t> Drops_Possibility;

    static constexpr auto Fields() {
      using R = CreatureConfig;
      return std::tuple{Lumo::Field("ID", &R::ID),
                        Lumo::Field("Type", &R::Type),
                        Lumo::Field("HP", &R::HP),
                        Lumo::Field("ATK", &R::ATK),
                        Lumo::Field("ATKInterval", &R::ATKInterval),
                        Lumo::Field("Range", &R::Range),
                        Lumo::Field("Spawn", &R::Spawn),
                        Lumo::Field("Drops_Must", &R::Drops_Must),
                        Lumo::Field("Drops_Possibility", &R::Drops_Possibility)};
    }
  };

  std::vector<CreatureConfig> allCreatureConfigs;

  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allCreatureConfigs", &Table_Creature::allCreatureConfigs)};
  }

  // Fills the row list from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The creature row with that ID, or null (a miss is not cached); points into
  // allCreatureConfigs. Throws std::runtime_error when two rows share the ID.
  const CreatureConfig* OnGetCreatureConfig(std::uint32_t key) const;

private:
  Lumo::RowCache<std::uint32_t, CreatureConfig> cache{&CreatureConfig::ID, "Table_Creature",
                                                      "ID"};
};

}  // namespace Qub
