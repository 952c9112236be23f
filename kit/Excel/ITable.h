#pragma once
// What the table loader makes of one table file: a table class of the game, registered with
// ReflectionUtility under its simple name with ITable as an interface, e.g.
//   Lumo::ReflectionUtility::Register<Table_Item, Lumo::ITable>();
// The loader creates it with its parameterless constructor and fills it with FromJson.

#include <nlohmann/json.hpp>

namespace Lumo {

class ITable {
public:
  virtual ~ITable() = default;
  // Fills the table's row lists from the file's object (usually JsonFields::Read); throws
  // std::invalid_argument when the file does not fit. The loader calls it on a worker thread,
  // before anyone else sees the table.
  virtual void FromJson(const nlohmann::json& object) = 0;
};

}  // namespace Lumo
