#pragma once
// Biomes by id and the class that shapes each. Loaded by Lumo::TableCollection from
// "Table_Biome.json"; rows are read-only after loading, and the lookup may be called from any
// thread.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_Biome : public Lumo::ITable {
public:
  struct BiomeConfig {
    std::uint32_t ID = 0;
    std::string Type;  // biome class without "Biome_"; the plain biome when there is none

    static constexpr auto Fields() {
      return std::tuple{Lumo::Field("ID", &BiomeConfig::ID),
                        Lumo::Field("Type", &BiomeConfig::Type)};
    }
  };

  std::vector<BiomeConfig> allBiomeConfigs;

  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allBiomeConfigs", &Table_Biome::allBiomeConfigs)};
  }

  // Fills the row list from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The biome row with that ID, or null (a miss is not cached); points into allBiomeConfigs.
  // Throws std::runtime_error when two rows share the ID.
  const BiomeConfig* OnGetBiomeConfig(std::uint32_t key) const;

private:
  Lumo::RowCache<std::uint32_t, BiomeConfig> cache{&BiomeConfig::ID, "Table_Biome", "ID"};
};

}  // namespace Qub
