/*
 * Reads the creature rows in one call and serves lookups by ID from that list through the cache.
 */
#include "game/tables/Table_Creature.h"

#include "kit/Excel/JsonFields.h"

namespace Qub {

void Table_Creature::FromJson(const nlohmann::json& object) {
  Lumo::JsonFields::Read(object, *this);
}

const Table_Creature::CreatureConfig* Table_Creature::OnGetCreatureConfig(
    std::uint32_t key) const {
  return cache.Find(allCreatureConfigs, key);
}

}  // namespace Qub
