// Checks the hand-written tables as the game reads them: every id that is referenced has its
// rows, recipes parse into grids that can be crafted, tools and armour wear out, no key repeats.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TableData.h"

namespace {

using Grid = std::vector<std::vector<unsigned>>;
// Same number as the Air id in kBlockClasses, so a recipe line writes 255 for a cell that stays
// blank.
constexpr unsigned Empty = 255;

// Carriage returns go too, so tables with Windows line ends parse the same. Space inside the text
// stays, so "1 0" later fails the digit check in ParseRecipe.
std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    // Some character is known to be kept here, so find_last_not_of cannot fail. For " 10 " first
    // is 1 and the last kept index is 2, giving length 2.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Empty fields are kept, so positions survive: "1,,2," gives "1", "", "2" and "". An empty string
// gives no fields at all.
std::vector<std::string> Split(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline does not report the empty field behind a final separator. Without this, "10," would
    // pass as a one-cell line instead of a line with a missing second cell.
    if (!s.empty() && s.back() == separator)
        parts.emplace_back();
    return parts;
}

// The recipe grid the crafting panel builds: line i is grid row i, missing cells are empty.
std::optional<Grid> ParseRecipe(const std::string& froms)
{
    const auto lines = Split(froms, '\n');
    // Split returns nothing only for an empty string, and lines[0] below needs at least one line.
    if (lines.empty())
        return std::nullopt;
    // The first line fixes the width. Later lines may be shorter, and the grid's initial Empty
    // values pad them: "10,10\n308" becomes {10, 10} and {308, 255}. A longer line is rejected,
    // since it would write past its grid row.
    const size_t width = Split(lines[0], ',').size();
    Grid grid(lines.size(), std::vector<unsigned>(width, Empty));
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto cells = Split(lines[i], ',');
        if (cells.size() > width)
            return std::nullopt;
        for (size_t j = 0; j < cells.size(); ++j) {
            const std::string cell = Trim(cells[j]);
            // A blank cell has to be spelled 255; nothing between two commas is an error. Signs
            // and letters are refused as well, so stoul below sees digits only.
            if (cell.empty() || cell.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            grid[i][j] = static_cast<unsigned>(std::stoul(cell));
        }
    }
    return grid;
}

// Matching is up to translation, so two recipes collide when their grids are equal once the
// empty border rows and columns are cut away.
Grid Trimmed(Grid g)
{
    // Rows are cut before columns. Once both row loops end, a grid that still has rows holds a
    // filled cell, so the column loops stop before the width reaches zero. A grid with nothing but
    // blanks ends up with no rows. Example: {255, 10}, {255, 308} becomes {10}, {308}. Blank rows
    // or columns between filled cells stay, as they are part of the shape.
    auto emptyRow = [](const std::vector<unsigned>& r) { return std::all_of(r.begin(), r.end(), [](unsigned c) { return c == Empty; }); };
    while (!g.empty() && emptyRow(g.back()))
        g.pop_back();
    while (!g.empty() && emptyRow(g.front()))
        g.erase(g.begin());
    // Captures g by reference because the loops below shrink it between calls. It needs rows of
    // equal length, which ParseRecipe provides.
    auto emptyColumn = [&g](size_t j) { return std::all_of(g.begin(), g.end(), [j](const auto& r) { return r[j] == Empty; }); };
    while (!g.empty() && !g[0].empty() && emptyColumn(g[0].size() - 1))
        for (auto& r : g)
            r.pop_back();
    while (!g.empty() && !g[0].empty() && emptyColumn(0))
        for (auto& r : g)
            r.erase(r.begin());
    return g;
}

// Compared with an item's whole BlockType.
const std::vector<std::string> kToolKinds = {"Pickaxe", "Axe", "Shovel", "Sword"};
// Searched for inside BlockType, and their lengths are used to cut the slot name off an icon name.
const std::vector<std::string> kArmourSlots = {"Helmet", "Chestplate", "Leggings", "Boots"};

// Block ids fixed by code with the class each must name in BlockType ("" = no class of its own).
const std::map<unsigned, std::string> kBlockClasses = {
    {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""},
    {11, ""}, {12, ""}, {13, ""}, {14, ""}, {15, ""}, {16, ""}, {33, "Glass"}, {35, "Torch"}, {36, ""},
    {37, ""}, {38, "Candy_A"}, {39, "Candy_B"}, {40, "Candy_C"}, {41, "Candy_D"}, {42, "Candy_E"},
    {43, "ChristmasTree_A"}, {44, "ChristmasTree_B"}, {45, "ChristmasTree_C"}, {46, "ChristmasTree_Leaves"},
    {47, "CandyCane_Green"}, {48, "CandyCane_Red"}, {49, "GingerbreadMan"}, {50, "GiftBox_Green"},
    {51, "GiftBox_Red"}, {128, "LeavesOak"}, {129, "CraftTable"}, {130, "Box"}, {131, "Bed"},
    {132, "Smelter"}, {133, "Door"}, {134, "DoorUp"}, {135, "BedUp"}, {150, ""}, {151, ""}, {152, ""},
    {254, "Water"}, {255, "Air"}};

// Tells whether a BlockType would select one of the classes above. Entries with "" are skipped, so
// an empty BlockType gives false, while "Water" gives true.
bool NamesBlockClass(const std::string& blockType)
{
    for (const auto& [id, name] : kBlockClasses)
        if (!name.empty() && name == blockType)
            return true;
    return false;
}

TEST(TableConsistency, NoTwoRowsShareAKey)
{
    // Table, list and key column. The key's spelling differs between lists, so it is stated for
    // each one.
    const std::vector<std::tuple<std::string, std::string, std::string>> lists = {
        {"Table_Item", "allItemConfigs", "ID"}, {"Table_Item", "allSmelterConfigs", "ID"},
        {"Table_Block", "allBlockConfigs", "ID"}, {"Table_Biome", "allBiomeConfigs", "ID"},
        {"Table_Creature", "allCreatureConfigs", "ID"}, {"Table_ChristmasBlock", "allChristmasBlockConfigs", "id"},
        {"Table_ChristmasBlock", "allDropItemConfigs", "dropID"}, {"Table_Ads", "allDrawConfigs", "ID"}};
    for (const auto& [table, list, key] : lists) {
        std::set<long long> seen;
        const auto& rows = TableData::Rows(table, list);
        EXPECT_FALSE(rows.empty()) << table << "." << list;
        for (const auto& row : rows) {
            // Must come before row[key]: the row is const, and operator[] on a const JSON object
            // requires the key to exist.
            ASSERT_TRUE(row.contains(key)) << table << "." << list << " row without " << key << ": " << row;
            // insert reports false in second when the value is already in the set, which marks the
            // repeat.
            EXPECT_TRUE(seen.insert(row[key].get<long long>()).second) << table << "." << list << " repeats " << key << " " << row[key];
        }
    }
}

TEST(TableConsistency, EveryFixedBlockIdHasItsRowAndClass)
{
    for (const auto& [id, cls] : kBlockClasses) {
        const auto* row = TableData::Block(id);
        // Fatal, because the row is dereferenced on the next line.
        ASSERT_NE(row, nullptr) << "no block row for id " << id;
        const std::string type = row->at("BlockType").get<std::string>();
        if (cls.empty()) {
            // A block without its own class may still have text in BlockType, as long as that text
            // is not a class name from the map.
            EXPECT_FALSE(NamesBlockClass(type)) << "block " << id << " would get class Block_" << type;
        }
        else
            EXPECT_EQ(type, cls) << "block " << id;
    }
    // The loop above has already asserted that these three rows exist, so the pointers are used
    // directly.
    for (unsigned plant : {150u, 151u, 152u})
        EXPECT_TRUE(TableData::Block(plant)->at("IsPlant").get<bool>()) << plant;
}

TEST(TableConsistency, BlockRowsAreUsable)
{
    // Tool names come from the Equipment items themselves, so a ToolType counts as known only if
    // some item has it as its BlockType.
    std::set<std::string> toolKinds;
    for (const auto& item : TableData::Rows("Table_Item", "allItemConfigs"))
        if (item.at("Type") == "Equipment")
            toolKinds.insert(item.at("BlockType").get<std::string>());
    for (const auto& row : TableData::Rows("Table_Block", "allBlockConfigs")) {
        const unsigned id = row.at("ID").get<unsigned>();
        // Ids from 256 up belong to items that are not blocks; ItemRowsAreUsable checks the other
        // side of this split.
        EXPECT_LT(id, 256u);
        for (const char* face : {"Front", "Back", "Left", "Right", "Top", "Bottom"}) {
            // Each face is a pair of tile coordinates, both from 0 to 27.
            const auto& tile = row.at(face);
            ASSERT_EQ(tile.size(), 2u) << "block " << id << " " << face;
            for (const auto& v : tile)
                EXPECT_TRUE(v.get<int>() >= 0 && v.get<int>() < 28) << "block " << id << " " << face;
        }
        // One digging time per tool grade. {3, 2, 2} passes, since equal times are allowed; {2, 3}
        // fails at index 1. At least one entry is required.
        const auto& time = row.at("Time");
        ASSERT_FALSE(time.empty()) << "block " << id;
        for (size_t i = 0; i < time.size(); ++i) {
            EXPECT_GE(time[i].get<float>(), 0.0f) << "block " << id;
            // A better tool never digs slower.
            if (i > 0) {
                EXPECT_LE(time[i].get<float>(), time[i - 1].get<float>()) << "block " << id << " grade " << i;
            }
        }
        const std::string tool = row.at("ToolType").get<std::string>();
        EXPECT_TRUE(tool.empty() || toolKinds.count(tool)) << "block " << id << " wants unknown tool " << tool;
        // Several times only make sense when a tool is named to choose between them. A single time
        // may go with or without a tool.
        if (time.size() > 1) {
            EXPECT_FALSE(tool.empty()) << "block " << id << " has grade times but no tool";
        }
        const int weight = row.at("Weight").get<int>();
        EXPECT_TRUE(weight >= -1 && weight <= 100) << "block " << id;
        // A weight of -1 leaves DropItem unchecked. From 0 to 100 the item must exist, even when
        // the weight is 0.
        if (weight >= 0) {
            EXPECT_NE(TableData::Item(row.at("DropItem").get<unsigned>()), nullptr) << "block " << id << " drops an item without a row";
        }
    }
}

TEST(TableConsistency, LightAndOpacity)
{
    // Glowstone and torches light caves; glass, plants, water and air let light through.
    EXPECT_GT(TableData::Block(11)->at("Light").get<int>(), 0);
    // The lookups in this test are dereferenced at once, so any id listed here needs a block row.
    // All of them are also in kBlockClasses, where a missing row is reported by id.
    EXPECT_GT(TableData::Block(35)->at("Light").get<int>(), 0);
    for (unsigned id : {33u, 35u, 150u, 151u, 152u, 254u, 255u})
        EXPECT_EQ(TableData::Block(id)->at("Opacity").get<int>(), 0) << id;
    // Only zero or not zero matters here; the size of the value is left open.
    for (unsigned id : {1u, 2u, 3u, 4u, 9u, 10u, 129u})
        EXPECT_NE(TableData::Block(id)->at("Opacity").get<int>(), 0) << id;
}

TEST(TableConsistency, ItemRowsAreUsable)
{
    const std::set<std::string> categories = {"Build", "Equipment", "Item", "Nature"};
    // Halves of two-cell blocks, air and the tree's leaf volume cannot be held.
    const std::set<unsigned> notItems = {46, 134, 135, 255};
    for (const auto& block : TableData::Rows("Table_Block", "allBlockConfigs")) {
        const unsigned id = block.at("ID").get<unsigned>();
        const auto* item = TableData::Item(id);
        // For these blocks an item row is itself an error, so the comparison below is skipped.
        if (notItems.count(id)) {
            EXPECT_EQ(item, nullptr) << id;
            continue;
        }
        // A block and its item form share one id. The assert guards the dereference that follows.
        ASSERT_NE(item, nullptr) << "block " << id << " has no item row";
        // The registry asks the item row first: it must not pick another block's class.
        EXPECT_EQ(item->at("BlockType"), block.at("BlockType")) << "item " << id;
    }
    for (const auto& item : TableData::Rows("Table_Item", "allItemConfigs")) {
        const unsigned id = item.at("ID").get<unsigned>();
        EXPECT_TRUE(categories.count(item.at("Type").get<std::string>())) << "item " << id;
        EXPECT_FALSE(item.at("Icon").get<std::string>().empty()) << "item " << id;
        EXPECT_GE(item.at("MaxStoreCount").get<int>(), 1) << "item " << id;
        // Above the block range an item must not have a block row, nor a BlockType that would
        // select a block class. Lower ids were compared with their block rows in the loop above.
        if (id >= 256) {
            EXPECT_EQ(TableData::Block(id), nullptr) << id;
            EXPECT_FALSE(NamesBlockClass(item.at("BlockType").get<std::string>())) << "item " << id;
        }
        // Durability and stacking are tied to the type: equipment wears out and is held one to a
        // stack, while other items have durability 0 and any stack size from 1 up.
        if (item.at("Type") == "Equipment") {
            EXPECT_GT(item.at("Durable").get<int>(), 0) << "equipment " << id << " has no durability";
            EXPECT_EQ(item.at("MaxStoreCount").get<int>(), 1) << "equipment " << id;
        } else {
            EXPECT_EQ(item.at("Durable").get<int>(), 0) << "item " << id;
        }
    }
}

TEST(TableConsistency, FiveGradesOfEveryTool)
{
    for (const std::string& kind : kToolKinds) {
        std::set<int> grades;
        for (const auto& item : TableData::Rows("Table_Item", "allItemConfigs"))
            if (item.at("BlockType") == kind) {
                EXPECT_EQ(item.at("Type"), "Equipment");
                grades.insert(item.at("Gradle").get<int>());
            }
        // Comparing sets demands exactly grades 1 to 5: a gap, a 0 or a 6 fails. Two tools of the
        // same kind and grade count once and are accepted.
        EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5})) << kind;
    }
}

TEST(TableConsistency, ArmourFillsEverySlot)
{
    std::map<std::string, std::vector<int>> bySet; // material prefix -> armour values
    for (const std::string& slot : kArmourSlots) {
        int pieces = 0;
        for (const auto& item : TableData::Rows("Table_Item", "allItemConfigs")) {
            const std::string type = item.at("BlockType").get<std::string>();
            // A substring match, so BlockType may hold more than the slot name.
            if (type.find(slot) == std::string::npos)
                continue;
            ++pieces;
            EXPECT_EQ(item.at("Type"), "Equipment") << item.at("ID");
            EXPECT_GT(item.at("AtkAddition").get<int>(), 0) << item.at("ID");
            const std::string icon = item.at("Icon").get<std::string>();
            // Pieces are grouped by icon name without the slot name, so an icon called IronHelmet
            // (10 letters, less 6) would join the group Iron. The cut goes by length alone: icon
            // names must end in the slot name, or the pieces of one set land in different groups.
            bySet[icon.substr(0, icon.size() - slot.size())].push_back(item.at("AtkAddition").get<int>());
        }
        EXPECT_GT(pieces, 0) << slot;
    }
    // The player's armour value is capped at 20: a full set must not waste any of it.
    for (const auto& [set, values] : bySet) {
        // One value per slot is expected, so a group with a piece missing shows up as 3 instead of
        // 4.
        EXPECT_EQ(values.size(), kArmourSlots.size()) << set;
        int sum = 0;
        for (int v : values)
            sum += v;
        // For example 3 + 8 + 6 + 3 = 20 just passes, and one point more fails.
        EXPECT_LE(sum, 20) << set;
    }
}

TEST(TableConsistency, RecipesParseAndTheirIngredientsExist)
{
    const auto ids = TableData::ItemIds();
    // Keyed by the trimmed grid, so the same shape drawn in another corner of the panel counts as
    // the same recipe.
    std::map<Grid, unsigned> seen;
    for (const auto& item : TableData::Rows("Table_Item", "allItemConfigs")) {
        const std::string froms = item.at("Froms").get<std::string>();
        const unsigned id = item.at("ID").get<unsigned>();
        // No recipe text means the item cannot be crafted, and its output count must then be 0.
        if (froms.empty()) {
            EXPECT_EQ(item.at("FromToCount").get<int>(), 0) << "item " << id;
            continue;
        }
        const auto grid = ParseRecipe(froms);
        ASSERT_TRUE(grid) << "recipe of item " << id << " does not parse: " << froms;
        // The limit applies to the grid as written, before blank borders are cut: at most 3 x 3.
        EXPECT_LE(grid->size(), 3u) << id;
        EXPECT_LE((*grid)[0].size(), 3u) << id;
        EXPECT_GE(item.at("FromToCount").get<int>(), 1) << id;
        int filled = 0;
        for (const auto& row : *grid)
            for (unsigned cell : row)
                if (cell != Empty) {
                    ++filled;
                    EXPECT_TRUE(ids.count(cell)) << "recipe of " << id << " needs unknown item " << cell;
                    EXPECT_NE(cell, id) << "item " << id << " is made from itself";
                }
        EXPECT_GT(filled, 0) << id;
        // emplace leaves an existing entry alone, so on a collision it->second is the item met
        // earlier and the message can name both.
        const auto [it, fresh] = seen.emplace(Trimmed(*grid), id);
        EXPECT_TRUE(fresh) << "items " << it->second << " and " << id << " share a recipe; only the first can be crafted";
    }
}

TEST(TableConsistency, RecipesPlayersExpect)
{
    struct Case {
        unsigned result;
        // A multiset, so the amount of each ingredient counts but its place in the grid does not.
        std::multiset<unsigned> ingredients;
        bool fitsBag; // 2 x 2 or smaller
    };
    const std::vector<Case> cases = {
        {10, {9}, true},                                   // planks from a log
        {308, {10, 10}, true},                             // sticks from planks
        {129, {10, 10, 10, 10}, true},                     // crafting table
        {35, {300, 308}, true},                            // torch
        {130, {10, 10, 10, 10, 10, 10, 10, 10}, false},    // box
        {132, {4, 4, 4, 4, 4, 4, 4, 4}, false},            // smelter
        {256, {10, 10, 10, 308, 308}, false},              // wooden pickaxe
        {272, {304, 304, 304, 308, 308}, false},           // diamond pickaxe
    };
    for (const Case& c : cases) {
        const auto* item = TableData::Item(c.result);
        ASSERT_NE(item, nullptr) << c.result;
        const auto grid = ParseRecipe(item->at("Froms").get<std::string>());
        ASSERT_TRUE(grid) << c.result;
        std::multiset<unsigned> used;
        for (const auto& row : *grid)
            for (unsigned cell : row)
                if (cell != Empty)
                    used.insert(cell);
        EXPECT_EQ(used, c.ingredients) << c.result;
        // The size is taken after trimming, so blank borders do not count against the bag. One log
        // written in a 3 x 3 grid trims to 1 x 1 and fits; a ring of eight keeps all three rows
        // and columns and does not.
        const Grid t = Trimmed(*grid);
        EXPECT_EQ(t.size() <= 2 && t[0].size() <= 2, c.fitsBag) << c.result;
    }
}

TEST(TableConsistency, SmelterRowsAndFuel)
{
    const auto ids = TableData::ItemIds();
    for (const auto& row : TableData::Rows("Table_Item", "allSmelterConfigs")) {
        // ID is the item that goes in and Creat the one that comes out; both need item rows.
        EXPECT_TRUE(ids.count(row.at("ID").get<unsigned>())) << row;
        EXPECT_TRUE(ids.count(row.at("Creat").get<unsigned>())) << row;
        EXPECT_GT(row.at("NeedTime").get<float>(), 0.0f) << row;
    }
    // Ores become ingots, sand becomes glass, and coal burns.
    const std::map<unsigned, unsigned> expected = {{6, 302}, {7, 303}, {15, 33}, {4, 3}};
    // Input and product must match within one row, so each pair is searched for across the whole
    // list. Extra smelter rows are allowed.
    for (const auto& [raw, product] : expected) {
        bool found = false;
        for (const auto& row : TableData::Rows("Table_Item", "allSmelterConfigs"))
            found = found || (row.at("ID") == raw && row.at("Creat") == product);
        EXPECT_TRUE(found) << raw << " -> " << product;
    }
    EXPECT_GT(TableData::Item(300)->at("BurnValue").get<float>(), 0.0f);
}

TEST(TableConsistency, BiomesZeroToEight)
{
    const std::set<std::string> classes = {"Desert", "Forest", "Grasslands", "Mountain", "MountainLow",
                                           "RiftValley", "Water", "MountainCold", "MountainHot"};
    // Ids 0 to 4 are tied to one class each; 5 to 8 may use any name from the list above.
    const std::map<unsigned, std::string> named = {{0, "Desert"}, {1, "Forest"}, {2, "Grasslands"}, {3, "Mountain"}, {4, "MountainLow"}};
    std::set<unsigned> ids;
    for (const auto& row : TableData::Rows("Table_Biome", "allBiomeConfigs")) {
        const unsigned id = row.at("ID").get<unsigned>();
        ids.insert(id);
        EXPECT_TRUE(classes.count(row.at("Type").get<std::string>())) << row;
        if (named.count(id)) {
            EXPECT_EQ(row.at("Type"), named.at(id));
        }
    }
    // Set equality rules out both gaps and extra ids. A repeated id would not show here, but
    // NoTwoRowsShareAKey catches it.
    EXPECT_EQ(ids, (std::set<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Checks a flat list of item id and number in turn, such as {300, 2, 308, 1}. With percent set the
// number is a chance of at most 100; otherwise it is an amount of at least 1. An empty list
// passes.
void ExpectPairs(const nlohmann::json& list, bool percent, const std::string& what)
{
    // Keeps list[i + 1] in range. A fatal failure here leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(list.size() % 2, 0u) << what;
    for (size_t i = 0; i < list.size(); i += 2) {
        EXPECT_NE(TableData::Item(list[i].get<unsigned>()), nullptr) << what << " drops unknown item " << list[i];
        if (percent) {
            EXPECT_LE(list[i + 1].get<unsigned>(), 100u) << what;
        }
        else
            EXPECT_GE(list[i + 1].get<unsigned>(), 1u) << what;
    }
}

TEST(TableConsistency, Creatures)
{
    bool flying = false;
    for (const auto& row : TableData::Rows("Table_Creature", "allCreatureConfigs")) {
        const std::string what = "creature " + row.at("ID").dump();
        // Stays true once any row has id 10, so the order of rows does not matter.
        flying = flying || row.at("ID") == 10;
        EXPECT_GT(row.at("HP").get<int>(), 0) << what;
        EXPECT_GT(row.at("Range").get<float>(), 0.0f) << what;
        const auto& spawn = row.at("Spawn");
        // Spawn is a lower and an upper bound; the two may be equal, but the lower one cannot be
        // negative.
        ASSERT_EQ(spawn.size(), 2u) << what;
        EXPECT_GE(spawn[0].get<int>(), 0) << what;
        EXPECT_LE(spawn[0].get<int>(), spawn[1].get<int>()) << what;
        ExpectPairs(row.at("Drops_Must"), false, what);
        ExpectPairs(row.at("Drops_Possibility"), true, what);
    }
    EXPECT_TRUE(flying) << "the flying animal (id 10) has no row";
}

TEST(TableConsistency, ChristmasDrops)
{
    // Filled first, because the block rows below refer to these groups by dropID.
    std::set<int> groups;
    for (const auto& g : TableData::Rows("Table_ChristmasBlock", "allDropItemConfigs")) {
        groups.insert(g.at("dropID").get<int>());
        EXPECT_FALSE(g.at("itemID").empty()) << g;
        for (const auto& item : g.at("itemID"))
            EXPECT_NE(TableData::Item(item.get<unsigned>()), nullptr) << "drop group " << g.at("dropID") << " item " << item;
        EXPECT_GE(g.at("num").get<int>(), 1) << g;
    }
    std::set<unsigned> decorated;
    for (const auto& row : TableData::Rows("Table_ChristmasBlock", "allChristmasBlockConfigs")) {
        decorated.insert(row.at("id").get<unsigned>());
        for (const auto& g : row.at("mustDrop"))
            EXPECT_TRUE(groups.count(g.get<int>())) << row;
        const auto& random = row.at("randomDrop");
        // Drop group and a positive number in turn, so the length must be even for random[i + 1]
        // to exist. Unlike mustDrop, this list may not be empty.
        ASSERT_EQ(random.size() % 2, 0u) << row;
        ASSERT_FALSE(random.empty()) << row;
        for (size_t i = 0; i < random.size(); i += 2) {
            EXPECT_TRUE(groups.count(random[i].get<int>())) << row;
            EXPECT_GT(random[i + 1].get<int>(), 0) << row;
        }
    }
    // The Christmas ids from 38 to 51 without 46, the leaf volume, which has no item form either.
    for (unsigned id : {38u, 39u, 40u, 41u, 42u, 43u, 44u, 45u, 47u, 48u, 49u, 50u, 51u})
        EXPECT_TRUE(decorated.count(id)) << "Christmas block " << id << " has no drop row";
    // The filler items every Christmas block may give.
    for (unsigned id : {2u, 12u, 13u, 14u, 150u, 151u, 152u, 308u, 325u})
        EXPECT_NE(TableData::Item(id), nullptr) << id;
}

TEST(TableConsistency, LuckyDrawPrizes)
{
    const auto& rows = TableData::Rows("Table_Ads", "allDrawConfigs");
    // An empty list would pass this loop; NoTwoRowsShareAKey is what requires rows here. A prize
    // with weight or count 0 is refused.
    for (const auto& row : rows) {
        EXPECT_NE(TableData::Item(row.at("Item").get<unsigned>()), nullptr) << row;
        EXPECT_GT(row.at("Count").get<int>(), 0) << row;
        EXPECT_GT(row.at("Weight").get<int>(), 0) << row;
    }
}

TEST(TableConsistency, ConfigNamesEveryTableOnce)
{
    std::ifstream in(std::string(QUB_RESOURCES_DIR) + "/ExcelDataConfig.json");
    ASSERT_TRUE(in);
    const auto config = nlohmann::json::parse(in);
    EXPECT_NE(config.at("output").get<std::string>().find("Resources"), std::string::npos);
    // A multiset, so a table listed twice fails the comparison at the end.
    std::multiset<std::string> keys;
    for (const auto& p : config.at("paths")) {
        const std::string path = p.get<std::string>();
        // The loader's key: between the last backslash and the last dot.
        const size_t slash = path.rfind('\\');
        // For "Tables\Table_Item.json" the backslash is at 6 and the dot at 17, so start is 7 and
        // the 10 characters from there give Table_Item. Without a backslash the key starts at 0.
        const size_t start = slash == std::string::npos ? 0 : slash + 1;
        keys.insert(path.substr(start, path.rfind('.') - start));
        std::string file = path;
        // Works on a copy: the key needs the backslashes, while forward slashes open on every
        // platform.
        std::replace(file.begin(), file.end(), '\\', '/');
        EXPECT_TRUE(std::ifstream(std::string(QUB_RESOURCES_DIR) + "/" + file).good()) << path;
    }
    EXPECT_EQ(keys, (std::multiset<std::string>{"Table_Ads", "Table_Biome", "Table_Block", "Table_ChristmasBlock",
                                                 "Table_Creature", "Table_Item"}));
}

TEST(TableConsistency, CastleStructureUsesKnownBlocksOnce)
{
    std::ifstream in(std::string(QUB_ASSETS_SOURCE_DIR) + "/MainBundle/StructureData/castle.json");
    ASSERT_TRUE(in);
    // With exceptions turned off, bad JSON comes back as a discarded value, which the assert below
    // turns into a plain failure.
    const auto castle = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(castle.is_discarded());
    std::set<std::tuple<int, int, int>> cells;
    for (const auto& e : castle.at("entries")) {
        // A repeated cell makes the structure file unreadable for the game.
        EXPECT_TRUE(cells.emplace(e.at("x").get<int>(), e.at("y").get<int>(), e.at("z").get<int>()).second) << e;
        EXPECT_NE(TableData::Block(e.at("value").get<unsigned>()), nullptr) << e;
    }
    // Counts distinct positions, so repeated cells cannot help reach the minimum.
    EXPECT_GT(cells.size(), 100u);
}

} // namespace
