// assetgen: draws every art asset of the game into a folder laid out by asset address.
// Usage: assetgen TABLES_DIR OUT_DIR. Reads Table_Block.json and Table_Item.json from TABLES_DIR
// to know which icons to draw; writes OUT_DIR/Assets/Res/MainBundle/Textures/..., .../Audio/... and
// OUT_DIR/assetgen.stamp (the list of files written). The output depends on nothing but the
// tables and this code, so every machine produces the same bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "BlockAtlas.h"
#include "CrackPainter.h"
#include "IconPainter.h"
#include "SoundPainter.h"
#include "UiPainter.h"

namespace fs = std::filesystem;
using AssetGen::Image;

namespace {

// Checks only that the text is JSON. The members are looked up later by main, with at().
bool ReadJson(const fs::path& path, nlohmann::json& out)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot open %s\n", path.c_str());
        return false;
    }
    try {
        out = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "assetgen: %s does not parse: %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

// Collects the outcome of the whole run. A failed file clears ok but does not stop the work, so
// one run reports as many problems as it can, and main turns ok into the exit code at the end.
struct Writer {
    fs::path root;
    // Sorted and free of duplicates: it gives the stamp a stable order and tells the icon loop
    // which addresses are done.
    std::set<std::string> written;
    bool ok = true;

    void Write(const std::string& address, const Image& img)
    {
        const fs::path path = root / address;
        fs::create_directories(path.parent_path());
        // SavePng stands on the left so that it runs even when ok is already false. The other way
        // round, the first failure would skip the saving of every later picture.
        ok = img.SavePng(path.string()) && ok;
        written.insert(address);
    }

    void Write(const std::string& address, const std::vector<uint8_t>& bytes)
    {
        const fs::path path = root / address;
        fs::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that did not open, since writing to such a stream fails.
        if (!file) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            ok = false;
        }
        written.insert(address);
    }
};

// A face is an array whose first two numbers pick the tile in the atlas.
Image FaceTile(const Image& atlas, const nlohmann::json& face)
{
    return AssetGen::BlockAtlas::Tile(atlas, face.at(0).get<int>(), face.at(1).get<int>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen TABLES_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path tables = argv[1];
    const fs::path out = argv[2];
    nlohmann::json blockTable, itemTable;
    // Both tables are read before anything is deleted, so a table that is missing or does not
    // parse leaves the earlier output in place.
    if (!ReadJson(tables / "Table_Block.json", blockTable) || !ReadJson(tables / "Table_Item.json", itemTable))
        return 1;

    const std::string textures = "Assets/Res/MainBundle/Textures";
    const std::string audio = "Assets/Res/MainBundle/Audio";
    // Stale files of an earlier run (a renamed icon) must not reach the bundle.
    fs::remove_all(out / textures);
    fs::remove_all(out / audio);
    Writer writer{out, {}};

    const Image atlas = AssetGen::BlockAtlas::Build();
    writer.Write(textures + "/Blocks.png", atlas);

    // Blocks by ID, for the items that share a block's ID. If an ID occurs twice, the later row
    // replaces the earlier one.
    std::map<unsigned, nlohmann::json> blocks;
    for (const auto& row : blockTable.at("allBlockConfigs"))
        blocks[row.at("ID").get<unsigned>()] = row;

    const AssetGen::IconPainter icons(atlas);
    for (const auto& row : itemTable.at("allItemConfigs")) {
        const std::string icon = row.at("Icon").get<std::string>();
        const std::string address = textures + "/Icons/" + icon + ".png";
        // Several items may name the same icon: the first one that yields a picture decides it,
        // and the rest are passed over.
        if (icon.empty() || writer.written.count(address))
            continue;
        // A drawing made for the icon comes first. A width of 0 means there is none, and then the
        // block with the item's ID supplies three faces for a cube.
        Image img = icons.Drawn(icon);
        const auto block = blocks.find(row.at("ID").get<unsigned>());
        if (img.Width() == 0 && block != blocks.end()) {
            const nlohmann::json& b = block->second;
            img = AssetGen::IconPainter::Cube(FaceTile(atlas, b.at("Top")), FaceTile(atlas, b.at("Front")), FaceTile(atlas, b.at("Right")));
        }
        // Reached with no picture when the icon has no drawing and no block has the item's ID. The
        // loop goes on so that every such icon is named, but the run will end with 1.
        if (img.Width() == 0) {
            std::fprintf(stderr, "assetgen: no drawing for icon \"%s\" (item %u)\n", icon.c_str(), row.at("ID").get<unsigned>());
            writer.ok = false;
            continue;
        }
        writer.Write(address, img);
    }

    const auto cracks = AssetGen::CrackPainter::Paint();
    for (size_t i = 0; i < cracks.size(); ++i)
        writer.Write(textures + "/Cracks/Crack_" + std::to_string(i) + ".png", cracks[i]);
    for (const auto& [name, img] : AssetGen::UiPainter::Paint())
        writer.Write(textures + "/UI/" + name + ".png", img);

    for (const auto& [name, wav] : AssetGen::SoundPainter::Paint())
        writer.Write(audio + "/" + name + ".wav", wav);

    if (!writer.ok)
        return 1;
    // Written last and only when everything before it succeeded.
    std::ofstream stamp(out / "assetgen.stamp");
    for (const std::string& address : writer.written)
        stamp << address << '\n';
    return stamp ? 0 : 1;
}
