#pragma once
// The lucky draw's prizes and their weights. Loaded by Lumo::TableCollection from
// "Table_Ads.json"; rows are read-only after loading, and the lookup may be called from any
// thread.

#include <cstdint>
#include <tuple>
#include <vector>

#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_Ads : public Lumo::ITable {
public:
  struct DrawConfig {
    std::int32_t ID = 0;      // prize id
    std::uint32_t Item = 0;   // item granted
    std::int32_t Count = 0;   // how many
    std::int32_t Weight = 0;  // relative weight in the draw

    static constexpr auto Fields() {
      using R = DrawConfig;
      return std::tuple{Lumo::Field("ID", &R::ID), Lumo::Field("Item", &R::Item),
                        Lumo::Field("Count", &R::Count), Lumo::Field("Weight", &R::Weight)};
    }
  };

  std::vector<DrawConfig> allDrawConfigs;

  static constexpr auto Fields() {
    return std::tuple{Lumo::Field("allDrawConfigs", &Table_Ads::allDrawConfigs)};
  }

  // Fills the row list from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The prize with that ID, or null (a miss is not cached); points into allDrawConfigs.
  // Throws std::runtime_error when two rows share the ID.
  const DrawConfig* OnGetDrawConfig(std::int32_t key) const;

private:
  Lumo::RowCache<std::int32_t, DrawConfig> cache{&DrawConfig::ID, "Table_Ads", "ID"};
};

}  // namespace Qub
