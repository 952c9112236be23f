/*
 * Reads the block rows and finds them by ID.
 */
#include "game/tables/Table_Block.h"

#include "kit/Excel/JsonFields.h"

namespace Qub {

void Table_Block::FromJson(const nlohmann::json& object) {
  Lumo::JsonFields::Read(object, *this);
}

// The key has 8 bits: a wider id is narrowed before the lookup, so 256 would ask for block 0.
const Table_Block::BlockConfig* Table_Block::OnGetBlockConfig(std::uint8_t key) const {
  return cache.Find(allBlockConfigs, key);
}

}  // namespace Qub
