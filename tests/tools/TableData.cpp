/*
 * Loads JSON tables from the resources directory for the tests and finds rows by id. Lookups go
 * through Rows to Get, which parses a table on first use and keeps it in a static map, so returned
 * references and pointers stay valid for later calls. Problems are recorded as test failures, and
 * the caller then gets an empty list or null.
 */
#include "TableData.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

const nlohmann::json& TableData::Get(const std::string& name)
{
    static std::map<std::string, nlohmann::json> cache;
    const auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    const std::string path = std::string(QUB_RESOURCES_DIR) + "/Tables/" + name + ".json";
    std::ifstream in(path);
    nlohmann::json json;
    if (!in)
        ADD_FAILURE() << "missing table file " << path;
    else
        json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
        ADD_FAILURE() << path << " does not parse";
    // A failed load is stored as well, so the file is not tried again; Rows then finds no object
    // in it.
    return cache[name] = json;
}

const nlohmann::json& TableData::Rows(const std::string& table, const std::string& list)
{
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json& json = Get(table);
    if (!json.is_object() || !json.contains(list) || !json[list].is_array()) {
        ADD_FAILURE() << table << " has no list " << list;
        return empty;
    }
    return json[list];
}

std::set<unsigned> TableData::ItemIds()
{
    std::set<unsigned> ids;
    for (const auto& row : Rows("Table_Item", "allItemConfigs"))
        ids.insert(row.at("ID").get<unsigned>());
    return ids;
}

const nlohmann::json* TableData::Item(unsigned id)
{
    for (const auto& row : Rows("Table_Item", "allItemConfigs"))
        if (row.at("ID").get<unsigned>() == id)
            return &row;
    return nullptr;
}

const nlohmann::json* TableData::Block(unsigned id)
{
    for (const auto& row : Rows("Table_Block", "allBlockConfigs"))
        if (row.at("ID").get<unsigned>() == id)
            return &row;
    return nullptr;
}
