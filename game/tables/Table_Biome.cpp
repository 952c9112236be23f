/*
 * Hands the parsed object to the shared JSON reader, then answers ID lookups from the rows it
 * filled.
 */
#include "game/tables/Table_Biome.h"

#include "kit/Excel/JsonFields.h"

namespace Qub {

void Table_Biome::FromJson(const nlohmann::json& object) {
  Lumo::JsonFields::Read(object, *this);
}

const Table_Biome::BiomeConfig* Table_Biome::OnGetBiomeConfig(std::uint32_t key) const {
  return cache.Find(allBiomeConfigs, key);
}

}  // namespace Qub
