#pragma once
// What Christmas blocks drop: the drop groups each block always yields, weighted extra groups,
// and the candidate items of every group. Loaded by Lumo::TableCollection from
// "Table_ChristmasBlock.json"; rows are read-only after loading, and the lookups may be called
// from any thread.

#include <cstdint>
#include <tuple>
#include <vector>

#include "kit/Excel/ITable.h"
#include "kit/Excel/JsonField.h"
#include "kit/Excel/RowCache.h"

namespace Qub {

class Table_ChristmasBlock : public Lumo::ITable {
public:
  struct ChristmasBlockConfig {
    std::uint32_t id = 0;                  // block id
    std::vector<std::int32_t> mustDrop;    // drop groups that always yield one item each
    std::vector<std::int32_t> randomDrop;  // pairs (drop group, weight) of the extra drops

    static constexpr auto Fields() {
      using R = ChristmasBlockConfig;
      return std::tuple{Lumo::Field("id", &R::id), Lumo::Field("mustDrop", &R::mustDrop),
                        Lumo::Field("randomDrop", &R::randomDrop)};
    }
  };

  struct DropItemConfig {
    std::int32_t dropID = 0;             // drop group id
    std::vector<std::int32_t> itemID;    // candidates, one drawn uniformly
    std::int32_t num = 0;                // how many of it a weighted extra drop gives

    static constexpr auto Fields() {
      using R = DropItemConfig;
      return std::tuple{Lumo::Field("dropID", &R::dropID), Lumo::Field("itemID", &R::itemID),
                        Lumo::Field("num", &R::num)};
    }
  };

  std::vector<ChristmasBlockConfig> allChristmasBlockConfigs;
  std::vector<DropItemConfig> allDropItemConfigs;

  static constexpr auto Fields() {
    using T = Table_ChristmasBlock;
    return std::tuple{Lumo::Field("allChristmasBlockConfigs", &T::allChristmasBlockConfigs),
                      Lumo::Field("allDropItemConfigs", &T::allDropItemConfigs)};
  }

  // Fills the row lists from the file's object; throws std::invalid_argument.
  void FromJson(const nlohmann::json& object) override;

  // The row of that block id, or null (a miss is not cached); points into
  // allChristmasBlockConfigs. Throws std::runtime_error when two rows share the id.
  const ChristmasBlockConfig* OnGetChristmasBlockConfig(std::uint32_t key) const;
  // The drop group with that dropID, or null; the same rules.
  const DropItemConfig* OnGetDropItemConfig(std::int32_t key) const;

private:
  Lumo::RowCache<std::uint32_t, ChristmasBlockConfig> blockCache{
      &ChristmasBlockConfig::id, "Table_ChristmasBlock", "id"};
  Lumo::RowCache<std::int32_t, DropItemConfig> dropCache{&DropItemConfig::dropID,
                                                         "Table_ChristmasBlock", "dropID"};
};

}  // namespace Qub
