// Golden checks on the art assetgen wrote and on the packed bundle.
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "BlockAtlas.h"
#include "TableData.h"
#include "TilePainter.h"

namespace {

const std::string kTextures = std::string(QUB_GENERATED_ASSETS_DIR) + "/Assets/Res/MainBundle/Textures";

// An image in memory with four bytes per pixel, row after row, so rgba holds width * height * 4
// bytes.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Alpha is the fourth byte of a pixel: in an atlas 448 wide, pixel (2, 1) is at (448 + 2) * 4
    // + 3 = 1803. The coordinates are not checked, so tests compare the size of an image before
    // they walk over it with fixed bounds.
    int Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

std::optional<Png> Load(const std::string& path)
{
    Png png;
    int channels = 0;
    // The 4 asks for four channels whatever the file has, so an image stored without alpha comes
    // back fully opaque. channels receives the file's own count and is not used further.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    if (!data)
        return std::nullopt;
    // The pixels are copied into the vector first, because the buffer belongs to stb_image and is
    // freed on the next line.
    png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
    return png;
}

// Counts pixels of tile [column, row] by alpha: transparent, partly transparent, opaque.
std::array<int, 3> TileAlpha(const Png& atlas, int column, int row)
{
    // The braces set all three counters to 0; without them the sums would start from undefined
    // values.
    std::array<int, 3> counts{};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Tiles are 16 pixels on a side, so tile [3, 2] begins at pixel (48, 32).
            const int a = atlas.Alpha(column * 16 + x, row * 16 + y);
            // Alpha 0 goes to counter 0, 255 to counter 2 and everything between to counter 1. The
            // three always add up to 256.
            ++counts[a == 0 ? 0 : (a == 255 ? 2 : 1)];
        }
    return counts;
}

// The atlas is decoded once for the whole suite and shared by its tests, which only read it. If
// loading fails it stays empty, so each test must assert on it before using it.
class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        atlas = Load(kTextures + "/Blocks.png");
    }
    static std::optional<Png> atlas;
};
// A static member that is not inline needs this definition outside the class; it starts out empty
// until SetUpTestSuite fills it.
std::optional<Png> GeneratedArt::atlas;

TEST_F(GeneratedArt, AtlasHasTwentyEightTilesASide)
{
    ASSERT_TRUE(atlas);
    // 28 tiles of 16 pixels make 448.
    EXPECT_EQ(atlas->width, 448);
    EXPECT_EQ(atlas->height, 448);
}

TEST_F(GeneratedArt, EveryBlockFaceHitsADrawnTile)
{
    ASSERT_TRUE(atlas);
    for (const auto& row : TableData::Rows("Table_Block", "allBlockConfigs"))
        for (const char* face : {"Front", "Back", "Left", "Right", "Top", "Bottom"}) {
            // A face is stored as a pair, column first and then row.
            const int column = row.at(face)[0].get<int>(), r = row.at(face)[1].get<int>();
            const auto counts = TileAlpha(*atlas, column, r);
            // One pixel that is not fully transparent is enough. EXPECT lets the loop go on, so a
            // single run lists every face that points at an empty tile.
            EXPECT_GT(counts[1] + counts[2], 0) << "block " << row.at("ID") << " " << face << " points at empty tile [" << column << ", " << r << "]";
        }
}

TEST_F(GeneratedArt, AlphaWhereExpected)
{
    ASSERT_TRUE(atlas);
    // Opaque asks for all 256 pixels at full alpha, Translucent for all 256 strictly between clear
    // and full, and HasHoles for a mix of clear and visible pixels.
    enum class Expect { Opaque, HasHoles, Translucent };
    struct Case {
        unsigned block;
        const char* face;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {3, "Top", Expect::Opaque},      {2, "Top", Expect::Opaque},        {1, "Top", Expect::Opaque},
        {1, "Front", Expect::Opaque},    {9, "Front", Expect::Opaque},      {10, "Top", Expect::Opaque},
        {8, "Top", Expect::Opaque},      {129, "Front", Expect::Opaque},    {128, "Top", Expect::HasHoles},
        {33, "Top", Expect::HasHoles},   {150, "Front", Expect::HasHoles},  {151, "Front", Expect::HasHoles},
        {152, "Front", Expect::HasHoles}, {35, "Front", Expect::HasHoles},  {254, "Top", Expect::Translucent},
    };
    for (const Case& c : cases) {
        const auto& tile = TableData::Block(c.block)->at(c.face);
        const auto counts = TileAlpha(*atlas, tile[0].get<int>(), tile[1].get<int>());
        switch (c.expect) {
        case Expect::Opaque: EXPECT_EQ(counts[2], 256) << "block " << c.block; break;
        case Expect::HasHoles:
            EXPECT_GT(counts[0], 0) << "block " << c.block;
            // Without this second check a completely empty tile would pass as one with holes.
            EXPECT_GT(counts[1] + counts[2], 0) << "block " << c.block;
            break;
        case Expect::Translucent: EXPECT_EQ(counts[1], 256) << "block " << c.block; break;
        }
    }
}

TEST_F(GeneratedArt, AtlasFileIsWhatThePainterDraws)
{
    ASSERT_TRUE(atlas);
    // Painting twice shows that the result depends on nothing that changes between calls, which
    // the comparison with a file painted earlier relies on.
    const AssetGen::Image first = AssetGen::BlockAtlas::Build();
    const AssetGen::Image second = AssetGen::BlockAtlas::Build();
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 448; ++x) {
            const AssetGen::Rgba a = first.Get(x, y), b = second.Get(x, y);
            // ASSERT stops at the first difference; the atlas has 200704 pixels and could
            // otherwise print a message for each.
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "painting twice differs at " << x << ", " << y;
            // Only alpha is compared with the file, while the two fresh paintings are compared in
            // all four channels.
            ASSERT_EQ(a.a, atlas->Alpha(x, y)) << "file differs at " << x << ", " << y;
        }
}

TEST(AtlasLayout, EveryPainterHasOneCellOfItsOwn)
{
    std::set<std::pair<int, int>> cells;
    // A multiset keeps repeats, so a tile placed in two cells counts 2 and fails the check for
    // exactly one; a painter that was never placed counts 0.
    std::multiset<std::string> placed;
    for (const auto& slot : AssetGen::BlockAtlas::Slots()) {
        EXPECT_TRUE(slot.column >= 0 && slot.column < 28 && slot.row >= 0 && slot.row < 28) << slot.tile;
        // emplace reports false when the pair is already there, which means that two slots claim
        // the same cell.
        EXPECT_TRUE(cells.emplace(slot.column, slot.row).second) << slot.tile << " shares its cell";
        placed.insert(slot.tile);
    }
    for (const std::string& name : AssetGen::TilePainter::Names())
        EXPECT_EQ(placed.count(name), 1u) << name;
    // An unknown name must give an image of width 0, not an exception.
    EXPECT_EQ(AssetGen::TilePainter::Paint("no such tile").Width(), 0);
}

TEST(GeneratedIcons, EveryItemRowHasAnIconWithAlpha)
{
    for (const auto& row : TableData::Rows("Table_Item", "allItemConfigs")) {
        const std::string icon = row.at("Icon").get<std::string>();
        const auto png = Load(kTextures + "/Icons/" + icon + ".png");
        ASSERT_TRUE(png) << "item " << row.at("ID") << " has no icon " << icon;
        // Two icon sizes are accepted, and the limit below grows with them.
        EXPECT_TRUE((png->width == 16 && png->height == 16) || (png->width == 32 && png->height == 32)) << icon;
        int opaque = 0;
        for (int y = 0; y < png->height; ++y)
            for (int x = 0; x < png->width; ++x)
                opaque += png->Alpha(x, y) > 0;
        // More than a sixteenth of the icon has to be visible: over 16 pixels at 16 x 16, over 64
        // at 32 x 32.
        EXPECT_GT(opaque, png->width * png->height / 16) << icon << " is nearly empty";
        // The top left corner stands for the background, so an icon that fills its whole square
        // fails here.
        EXPECT_EQ(png->Alpha(0, 0), 0) << icon << " has no transparent background";
    }
}

TEST(GeneratedCracks, TenStagesThatOnlyGrow)
{
    std::optional<Png> previous;
    // -1 marks that no stage has been counted yet; a count is never negative, so the first stage
    // is recorded exactly once.
    int firstCount = -1, lastCount = 0;
    for (int stage = 0; stage < 10; ++stage) {
        const auto png = Load(kTextures + "/Cracks/Crack_" + std::to_string(stage) + ".png");
        ASSERT_TRUE(png) << stage;
        // Both sizes are asserted before the loops, since they read 16 x 16 pixels without looking
        // at the image's own size.
        ASSERT_EQ(png->width, 16);
        ASSERT_EQ(png->height, 16);
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                count += png->Alpha(x, y) > 100;
                // A pixel belongs to the crack when its alpha is above 100. Each one of the stage
                // before must still be there, so the crack can spread but not move. The first
                // stage has nothing to compare with.
                if (previous && previous->Alpha(x, y) > 100) {
                    EXPECT_GT(png->Alpha(x, y), 100) << "stage " << stage << " loses a crack pixel at " << x << ", " << y;
                }
            }
        if (firstCount < 0)
            firstCount = count;
        lastCount = count;
        previous = png;
    }
    EXPECT_GT(firstCount, 0);
    // Growing by a few pixels is not enough: the last stage needs more than four times the pixels
    // of the first.
    EXPECT_GT(lastCount, firstCount * 4);
    // Stages are numbered from 0 to 9, so a file with number 10 would mean an eleventh stage.
    EXPECT_FALSE(Load(kTextures + "/Cracks/Crack_10.png"));
}

TEST(GeneratedUi, PlaceholderSpritesExist)
{
    for (const char* name : {"Slot", "SlotSelected", "Button", "Panel", "Bar", "BarFill", "Heart", "HeartEmpty",
                             "Hunger", "HungerEmpty", "Armor", "Bubble", "Crosshair"}) {
        const auto png = Load(kTextures + "/UI/" + name + ".png");
        ASSERT_TRUE(png) << name;
        EXPECT_GT(png->width, 0) << name;
    }
}

TEST(GeneratedUi, HudRowsRepeatTheirSymbolTenTimesAndTheRingIsHollow)
{
    for (const char* name : {"Heart", "HeartEmpty", "Hunger", "HungerEmpty", "Armor", "ArmorEmpty", "Bubble"}) {
        const auto symbol = Load(kTextures + "/UI/" + name + ".png");
        const auto row = Load(kTextures + "/UI/" + std::string(name) + "Row.png");
        ASSERT_TRUE(symbol && row) << name;
        // Ten symbols with nine gaps of one pixel between them: a symbol 16 wide gives a row of
        // 169. There is no gap after the last one.
        ASSERT_EQ(row->width, 10 * symbol->width + 9) << name;
        ASSERT_EQ(row->height, symbol->height) << name;
        // Symbol k starts at k * (width + 1), so with a width of 16 the fourth one, k = 3, starts
        // at column 51. Every pixel must have the same alpha as in the single symbol.
        for (int k = 0; k < 10; ++k)
            for (int y = 0; y < symbol->height; ++y)
                for (int x = 0; x < symbol->width; ++x)
                    ASSERT_EQ(row->Alpha(k * (symbol->width + 1) + x, y), symbol->Alpha(x, y)) << name << " symbol " << k;
        // This looks at the column right after the first symbol, which is the first of the nine
        // gaps.
        for (int y = 0; y < row->height; ++y)
            EXPECT_EQ(row->Alpha(symbol->width, y), 0) << name << ": a clear pixel between two symbols";
    }
    const auto ring = Load(kTextures + "/UI/Ring.png");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->Alpha(ring->width / 2, ring->height / 2), 0) << "hollow";
    // The point lies on the vertical middle line, four rows below the top, where the ring itself
    // passes.
    EXPECT_GT(ring->Alpha(ring->width / 2, 4), 200) << "solid on its edge";
}

TEST(Bundle, HoldsTheArtUnderItsAddresses)
{
    std::ifstream in(std::string(QUB_STREAMING_ASSETS_DIR) + "/MainBundle.zip", std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is asserted first, so the signature below is compared with four real bytes.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // Zip entry names are stored as plain text in the headers.
    EXPECT_NE(bytes.find("Assets/Res/MainBundle/Textures/Blocks.png"), std::string::npos);
    EXPECT_NE(bytes.find("Assets/Res/MainBundle/Textures/Cracks/Crack_9.png"), std::string::npos);
    EXPECT_NE(bytes.find("Assets/Res/MainBundle/Audio/classic_hurt.wav"), std::string::npos);
    // Hand-written source assets travel in the same bundle.
    EXPECT_NE(bytes.find("Assets/Res/MainBundle/StructureData/castle.json"), std::string::npos);
    for (const auto& row : TableData::Rows("Table_Item", "allItemConfigs")) {
        const std::string address = "Assets/Res/MainBundle/Textures/Icons/" + row.at("Icon").get<std::string>() + ".png";
        // Every icon named in the item table must be found in the archive under its full address,
        // so a new item row without a packed icon fails here.
        EXPECT_NE(bytes.find(address), std::string::npos) << address;
    }
    std::ifstream config(std::string(QUB_RESOURCES_DIR) + "/AssetBundleConfig.json");
    ASSERT_TRUE(config);
    const auto paths = nlohmann::json::parse(config).at("paths");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(paths.empty());
    for (const auto& p : paths)
        EXPECT_TRUE(std::ifstream(std::string(QUB_STREAMING_ASSETS_DIR) + "/" + p.get<std::string>()).good()) << p;
}

} // namespace
