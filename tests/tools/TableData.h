#pragma once
// The shipped configuration tables, read straight from the built-in resources for the data tests.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

class TableData {
public:
    // The parsed file Resources/Tables/<name>.json, loaded once; fails the test (and returns null) when it does not parse. Test thread only.
    static const nlohmann::json& Get(const std::string& name);
    // Rows of one list of a table file ("Table_Item", "allItemConfigs").
    static const nlohmann::json& Rows(const std::string& table, const std::string& list);
    // Ids of the item rows.
    static std::set<unsigned> ItemIds();
    // The item row of an id, or null when there is none.
    static const nlohmann::json* Item(unsigned id);
    // The block row of an id, or null when there is none.
    static const nlohmann::json* Block(unsigned id);
};
