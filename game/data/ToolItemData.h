#pragma once
// A stack with wear: tools and armour. See BagItemData.

#include "game/data/BagItemData.h"

namespace Qub {

class ToolItemData : public BagItemData {
public:
  std::int32_t durable = 20;

  ToolItemData() = default;
  ToolItemData(std::uint32_t id, std::int32_t count, std::int32_t durable)
      : BagItemData(id, count), durable(durable) {}

  std::shared_ptr<BagItemData> Clone() const override;
  nlohmann::json ToJson() const override;
};

}  // namespace Qub
