/*
 * Fills the reflection registry with the table classes, each under the interface Lumo::ITable, by
 * which they are later created. A further table class needs both its include here and its own line
 * in Register before it can be created by name.
 */
#include "game/tables/TableTypes.h"

#include "game/tables/Table_Ads.h"
#include "game/tables/Table_Biome.h"
#include "game/tables/Table_Block.h"
#include "game/tables/Table_ChristmasBlock.h"
#include "game/tables/Table_Creature.h"
#include "game/tables/Table_Item.h"
#include "kit/Common/ReflectionUtility.h"

namespace Qub {

void TableTypes::Register() {
  using Lumo::ITable;
  using Lumo::ReflectionUtility;
  ReflectionUtility::Register<Table_Item, ITable>();
  ReflectionUtility::Register<Table_Block, ITable>();
  ReflectionUtility::Register<Table_Biome, ITable>();
  ReflectionUtility::Register<Table_Creature, ITable>();
  ReflectionUtility::Register<Table_ChristmasBlock, ITable>();
  ReflectionUtility::Register<Table_Ads, ITable>();
}

}  // namespace Qub
