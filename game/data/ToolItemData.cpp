/*
 * Copies a wearing stack as its full type and adds "durable" to the JSON its base class writes.
 */
#include "game/data/ToolItemData.h"

namespace Qub {

std::shared_ptr<BagItemData> ToolItemData::Clone() const {
  return std::make_shared<ToolItemData>(*this);
}

nlohmann::json ToolItemData::ToJson() const {
  nlohmann::json json = BagItemData::ToJson();
  json["durable"] = durable;
  return json;
}

}  // namespace Qub
