/*
 * Fills the prize rows through the shared JSON reader and looks them up through the row cache.
 */
#include "game/tables/Table_Ads.h"

#include "kit/Excel/JsonFields.h"

namespace Qub {

void Table_Ads::FromJson(const nlohmann::json& object) { Lumo::JsonFields::Read(object, *this); }

const Table_Ads::DrawConfig* Table_Ads::OnGetDrawConfig(std::int32_t key) const {
  return cache.Find(allDrawConfigs, key);
}

}  // namespace Qub
