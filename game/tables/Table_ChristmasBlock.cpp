/*
 * Reads two row lists from one object and looks each up through its own cache, since blocks and
 * drop groups have separate ids: the same number may name one of each.
 */
#include "game/tables/Table_ChristmasBlock.h"

#include "kit/Excel/JsonFields.h"

namespace Qub {

void Table_ChristmasBlock::FromJson(const nlohmann::json& object) {
  Lumo::JsonFields::Read(object, *this);
}

const Table_ChristmasBlock::ChristmasBlockConfig* Table_ChristmasBlock::OnGetChristmasBlockConfig(
    std::uint32_t key) const {
  return blockCache.Find(allChristmasBlockConfigs, key);
}

const Table_ChristmasBlock::DropItemConfig* Table_ChristmasBlock::OnGetDropItemConfig(
    std::int32_t key) const {
  return dropCache.Find(allDropItemConfigs, key);
}

}  // namespace Qub
