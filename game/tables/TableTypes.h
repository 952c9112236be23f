#pragma once
// Makes the six table classes known to Lumo::ReflectionUtility, so Lumo::TableCollection can
// create them by the names of their files.

namespace Qub {

class TableTypes {
public:
  // Registers Table_Item, Table_Block, Table_Biome, Table_Creature, Table_ChristmasBlock and
  // Table_Ads as Lumo::ITable in the game's module; calling it again changes nothing. Main
  // thread, before TableCollection::Initialize.
  static void Register();
};

}  // namespace Qub
