#pragma once
// A stack with wear: tools and armour. See BagItemData.

#include "game/data/BagItemData.h"

namespace Qub {

class ToolItemData : public BagItemData {
public:
  std::int32_t durable = 20;

  ToolItemData() = default;
  ToolItemData(std::uint32_t itemId, std::int32_t amount, std::int32_t durability)
      : BagItemData(itemId, amount), durable(durability) {}

  std::shared_ptr<BagItemData> Clone() const override;
  nlohmann::json ToJson() const override;
};

}  // namespace Qub
