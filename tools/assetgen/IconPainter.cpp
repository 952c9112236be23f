/*
 * Makes item icons in three ways: by colouring letter templates, by taking or composing atlas
 * tiles, and by projecting three tiles as a cube. Drawn handles the first two: it tries material
 * plus equipment names, then a table of single drawings, and gives an empty image for other names.
 * Templates pass through Render with a palette that maps letters to colours, so one shape can
 * serve several icons. Tile icons pass through TileNamed, which relies on the atlas being laid out
 * as BlockAtlas::Slots says. Cube depends on its arguments alone.
 */
#include "IconPainter.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "BlockAtlas.h"

// Sections: templates (16 rows of 16 characters, '.' transparent), palettes, the cube projection.

namespace AssetGen {
namespace {

using Template = std::array<const char*, 16>;
using Palette = std::map<char, Rgba>;

// In the tool and armour templates 'o' is the outline, 'a', 'b' and 'c' are the dark, mid and
// light shades of the material, and 'h', 'k' and 'H' are handle browns that stay the same for
// every material. ToolPalette supplies all of them, so a new letter here needs an entry there.
const Template kPickaxe = {
    "................",
    "....oooooo......",
    "...obbccccoo....",
    "....ooobbbbbo...",
    "......ooohabbo..",
    "........ohkoabo.",
    ".......ohko.oabo",
    "......ohko...oao",
    ".....ohko....oao",
    "....ohko......oo",
    "...ohko.........",
    "..ohko..........",
    ".ohko...........",
    ".oHo............",
    "..o.............",
    "................",
};
const Template kAxe = {
    "......oooo......",
    ".....occbbo.....",
    "....occbbbboo...",
    ".....obbbbbaho..",
    "....ocbbbbahko..",
    ".....ocbbahko...",
    "......ocahko....",
    ".......ohko.....",
    "......ohko......",
    ".....ohko.......",
    "....ohko........",
    "...ohko.........",
    "..ohko..........",
    ".ohko...........",
    ".oko............",
    "..o.............",
};
const Template kShovel = {
    "...........oo...",
    "..........oaao..",
    ".........occaao.",
    "........occbbaao",
    ".......occbbbbao",
    "........ocbbbao.",
    "........oocbao..",
    ".......ohkoao...",
    "......ohko.o....",
    ".....ohko.......",
    "....ohko........",
    "...ohko.........",
    "..ohko..........",
    ".ohko...........",
    ".oko............",
    "..o.............",
};
// The guard and the end of the grip use 'H', so they stay brown in every material; only the blade,
// drawn with 'a', 'b' and 'c', changes colour.
const Template kSword = {
    "................",
    "............ooo.",
    "...........ocbo.",
    "..........ocbao.",
    ".........ocbao..",
    "........ocbao...",
    ".......ocbao....",
    "..oo..ocbao.....",
    "..oHoocbao......",
    "...oHcbao.......",
    "....oHao........",
    "...okoHHo.......",
    "..okho.oHo......",
    ".okho...oo......",
    ".oHo............",
    "..o.............",
};
// The armour shapes use no handle letters, so apart from the outline the whole piece takes the
// shades of its material.
const Template kHelmet = {
    "................",
    "................",
    "................",
    "....oooooooo....",
    "...obcccccbbo...",
    "..obcbbbbbbbao..",
    "..obboooooobao..",
    "..obao....obao..",
    "..obao....obao..",
    "..oaao....oaao..",
    "..oooo....oooo..",
    "................",
    "................",
    "................",
    "................",
    "................",
};
const Template kChestplate = {
    "................",
    "..oooo....oooo..",
    ".obcbboooobbbao.",
    ".obccbbbbbbbbao.",
    ".oobcbbbbbbbaoo.",
    "..oobcbbbbbaoo..",
    "...obcbbbbbao...",
    "...obcbbbbbao...",
    "...obcbbbbbao...",
    "...obbbbbbbao...",
    "...obcbbbbbao...",
    "...obbbbbbaao...",
    "...oaaaaaaaao...",
    "...oooooooooo...",
    "................",
    "................",
};
const Template kLeggings = {
    "................",
    "...oooooooooo...",
    "...obcbbbbbao...",
    "...oaaaaaaaao...",
    "...obcbbbbbao...",
    "...obcbooobao...",
    "...obcbo.obao...",
    "...obco..obao...",
    "...obco..obao...",
    "...obco..obao...",
    "...obco..obao...",
    "...obco..obao...",
    "...obao..oaao...",
    "...oooo..oooo...",
    "................",
    "................",
};
const Template kBoots = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "...oooo..oooo...",
    "...obco..obco...",
    "...obco..obco...",
    "...obco..obco...",
    "...obcoo.obcoo..",
    "..obcbbbo.obbbo.",
    "..obbbbao.obbao.",
    "..oaaaaao.oaaao.",
    "..ooooooo.ooooo.",
    "................",
    "................",
};
// Uses only the outline and handle letters, so the material handed to ToolPalette for this shape
// has no effect on the picture.
const Template kStick = {
    "................",
    "................",
    "............oo..",
    "...........oko..",
    "..........okho..",
    ".........okho...",
    "........okho....",
    ".......okho.....",
    "......okho......",
    ".....okho.......",
    "....okho........",
    "...okho.........",
    "..oHho..........",
    "..oHo...........",
    "...o............",
    "................",
};
const Template kLump = { // coal, charcoal
    "................",
    "................",
    "................",
    "......oooo......",
    "....ooccbbo.....",
    "...occbbbbboo...",
    "..ocbbbcbbbbbo..",
    "..obbbbbbabbbo..",
    "..obcbbbbbbbao..",
    "..obbbbbcbbbao..",
    "...obbabbbbao...",
    "...oobbbbbaoo...",
    ".....oaaaaoo....",
    "......oooo......",
    "................",
    "................",
};
// Shared by the iron and gold ingots, which take their shades from the same Material rows as the
// tools.
const Template kIngot = {
    "................",
    "................",
    "................",
    "................",
    "................",
    ".......oooooo...",
    ".....oocccccbo..",
    "...oocccccccbo..",
    "..ocbbbbbbbbo...",
    ".ocbbbbbbbbboo..",
    ".obbbbbbbbbaao..",
    ".oaaaaaaaaaao...",
    ".oooooooooooo...",
    "................",
    "................",
    "................",
};
const Template kGem = {
    "................",
    "................",
    "................",
    ".....oooooo.....",
    "....occcbbbo....",
    "...occcbbbbao...",
    "..occcbbbbbbao..",
    "..oooooooooooo..",
    "...obbbbbbbao...",
    "....obbbbbao....",
    ".....obbbao.....",
    "......obao......",
    ".......oo.......",
    "................",
    "................",
    "................",
};
// Drawn without an outline: 'b' is the only letter, and its palette defines only that one.
const Template kString = {
    "................",
    "................",
    "...........bb...",
    "..........b..b..",
    "..........b..b..",
    "...........bb...",
    "..........b.....",
    ".........b......",
    "........b.......",
    ".......b........",
    "......b.........",
    ".....b..........",
    "....b...........",
    "...b............",
    "..b.............",
    "................",
};
const Template kBallOfWool = {
    "................",
    "................",
    "......oooo......",
    "....oocccboo....",
    "...occbcccbbo...",
    "..occbccccbbbo..",
    "..ocbccccbcbbo..",
    ".occbcccbcbbbao.",
    ".ocbcccbccbbbao.",
    ".occccbccbbbbao.",
    "..obccbcbbbbao..",
    "..obbbbbbbbaao..",
    "...obbbbbbaao...",
    "....ooaaaaoo....",
    "......oooo......",
    "................",
};
// The stalk and leaf letters 'k', 'h' and 'g' get fixed colours from the food palette, so only the
// fruit follows the three shades passed in.
const Template kApple = {
    "................",
    "........o.......",
    ".......oko.gg...",
    "........og.gg...",
    "....oooohoooo...",
    "...occbbbbbbbo..",
    "..occbbbbbbbbao.",
    "..ocbbbbbbbbbao.",
    "..obbbbbbbbbbao.",
    "..obbbbbbbbbbao.",
    "..obbbbbbbbbaao.",
    "...obbbbbbbbao..",
    "...oabbbbbbaao..",
    "....oaaooaaao...",
    ".....oo..ooo....",
    "................",
};
// The rim letter 'f' takes the fourth colour given to the food palette. Raw and cooked cuts share
// this shape and differ only in colours.
const Template kMeat = { // chops and steaks: a cut with a fat rim
    "................",
    "................",
    "................",
    ".....oooooo.....",
    "...oofcccbbfo...",
    "..ofcccbbbbbfo..",
    ".ofccbbbbbbbbfo.",
    ".ofcbbbbbbbbbfo.",
    ".ofbbbbbbbbbafo.",
    ".ofbbbbbbbbaafo.",
    "..ofbbbbbaaafo..",
    "...offbaaaffoo..",
    "....ooffffoo....",
    "......oooo......",
    "................",
    "................",
};
// The bone letter 'w' has a fixed colour in the food palette, so cooking changes only the flesh.
// There is no 'f' here, which is why the callers pass an empty fat colour.
const Template kDrumstick = {
    "................",
    "................",
    "......ooooo.....",
    "....oocccbbo....",
    "...occcbbbbbo...",
    "...ocbbbbbbbao..",
    "...obbbbbbbbao..",
    "...obbbbbbbaao..",
    "....obbbbbaao...",
    ".....obbaaoo....",
    "......oowo......",
    ".......owo......",
    "......owwwo.....",
    ".....owwowwo....",
    "......oo.oo.....",
    "................",
};
const Template kBone = {
    "................",
    "................",
    "............oo..",
    "...........owwo.",
    "..........owwwo.",
    ".........owwoo..",
    "........owwo....",
    ".......owwo.....",
    "......owwo......",
    ".....owwo.......",
    "....owwo........",
    "..oowwo.........",
    ".owwwo..........",
    ".owwo...........",
    "..oo............",
    "................",
};
// The wrapper ends use 'g', which the sweet palette derives as a darker shade of the stripe
// colour, so a single colour tints the whole sweet.
const Template kCandy = {
    "................",
    "................",
    "................",
    "................",
    ".oo..........oo.",
    ".ogo..oooo..ogo.",
    ".oggooccbbooggo.",
    ".ogggocbcbbogggo",
    ".ogggobcbbaogggo",
    ".oggoobbbaaoogo.",
    ".ogo..oooo..ogo.",
    ".oo..........oo.",
    "................",
    "................",
    "................",
    "................",
};
// The letter 'r' marks the buttons: red for GingerbreadCookie and green for GingerbreadMan, whose
// dough 'b' is also slightly darker.
const Template kCookie = { // a gingerbread man, also the decoration block's icon
    "................",
    "......oooo......",
    ".....obbbbo.....",
    ".....obwbwo.....",
    ".....obbbbo.....",
    "...ooobwwbooo...",
    "..obbbbbbbbbbo..",
    "..oobbbrbbbboo..",
    "....obbbbbbo....",
    "....obbrbbbo....",
    "....obbbbbbo....",
    "...obbboobbbo...",
    "...obbo..obbo...",
    "...obbo..obbo...",
    "....oo....oo....",
    "................",
};
// The few 'g' cells pick up the same green that the food palette gives the apple's leaf.
const Template kRotten = {
    "................",
    "................",
    "................",
    "......ooooo.....",
    "....oobbcbbo....",
    "...obbcbbabbo...",
    "..obbabbbbbbao..",
    "..obbbbgbbbbao..",
    "...obbbbbbbao...",
    "....obbabbbo....",
    ".....obbbgbo....",
    "......obbbo.....",
    ".......ooo......",
    "................",
    "................",
    "................",
};
// Alternates 'r' and 'w' along the stem for the stripes; the other letters of the sweet palette go
// unused here.
const Template kCane = {
    "................",
    "......oooo......",
    ".....owrwro.....",
    "....orwoowro....",
    "....owo..owo....",
    "....oo...orw....",
    ".........owo....",
    ".........orw....",
    ".........owo....",
    ".........orw....",
    ".........owo....",
    ".........orw....",
    ".........owo....",
    ".........orw....",
    ".........ooo....",
    "................",
};
const Template kLollipop = {
    "................",
    "......oooo......",
    "....oowrwroo....",
    "...owrrwwrrwo...",
    "...orwwrrwwro...",
    "...owrrwwrrwo...",
    "...orwwrrwwro...",
    "....oowrwroo....",
    "......oooo......",
    ".......ko.......",
    ".......ko.......",
    ".......ko.......",
    ".......ko.......",
    ".......ko.......",
    ".......oo.......",
    "................",
};
// The 'y' cells at the tip are the top ornament. They disappear when the palette gives them alpha
// 0, as ChristmasTree_A does.
const Template kTree = {
    ".......y........",
    "......yyy.......",
    ".......o........",
    "......ogo.......",
    ".....ogggo......",
    "....ogrgggo.....",
    "...ogggggwgo....",
    "....oggggoo.....",
    "...ogggrgggo....",
    "..ogwgggggggo...",
    ".ogggggggrgggo..",
    "..ooooggoooo....",
    "......hh........",
    "......hh........",
    ".....oooo.......",
    "................",
};

// Three shades of one material, which ToolPalette assigns to the letters 'a', 'b' and 'c'. The
// table below fills them by position, so the order of the fields matters.
struct Material {
    Rgba dark, mid, light;
};

// The keys double as the first part of the equipment icon names, as in "Iron" + "Pickaxe". Drawn
// also fetches "Wooden", "Iron", "Golden" and "Diamond" with at(), which throws if such a key is
// renamed or removed.
const std::map<std::string, Material>& Materials()
{
    static const std::map<std::string, Material> m = {
        {"Wooden", {{110, 80, 44, 255}, {150, 112, 64, 255}, {184, 144, 90, 255}}},
        {"Stone", {{96, 96, 100, 255}, {132, 132, 136, 255}, {168, 168, 172, 255}}},
        {"Iron", {{150, 150, 156, 255}, {200, 200, 206, 255}, {240, 240, 244, 255}}},
        {"Golden", {{200, 142, 20, 255}, {240, 200, 50, 255}, {255, 240, 140, 255}}},
        {"Diamond", {{30, 150, 160, 255}, {76, 214, 220, 255}, {180, 250, 246, 255}}},
    };
    return m;
}

// Only 'a', 'b' and 'c' depend on the material; the outline and the browns are constants.
Palette ToolPalette(const Material& m)
{
    return {{'o', {34, 26, 20, 255}}, {'a', m.dark}, {'b', m.mid}, {'c', m.light},
            {'h', {137, 103, 58, 255}}, {'k', {176, 136, 82, 255}}, {'H', {96, 70, 38, 255}}};
}

// Has no handle letters: a template with 'h' or 'k' would show holes there unless the caller adds
// them, as the food palette does.
Palette Tinted(Rgba dark, Rgba mid, Rgba light)
{
    return {{'o', {34, 26, 20, 255}}, {'a', dark}, {'b', mid}, {'c', light}};
}

// Turns a template into a 16 x 16 picture, one letter per pixel, with the first row at the top.
Image Render(const Template& t, const Palette& palette)
{
    Image img(16, 16);
    for (const char* row : t) {
        // The array type fixes the number of rows but not their length, so a row of the wrong
        // width is caught here. A short one would otherwise be read past its end in the loop
        // below. Aborting stops the tool at once and prints the offending row.
        if (std::strlen(row) != 16) {
            std::fprintf(stderr, "assetgen: icon template row \"%s\" is not 16 wide\n", row);
            std::abort();
        }
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // No palette has an entry for '.', so those cells keep the transparent black of the
            // new image. The same happens, without a message, to any other letter that the palette
            // lacks.
            const auto it = palette.find(t[y][x]);
            if (it != palette.end())
                img.Set(x, y, it->second);
        }
    return img;
}

// Box-filters a picture down by two in each direction (alpha-weighted).
Image Half(const Image& src)
{
    // An odd width or height loses its last column or row through the integer division.
    Image out(src.Width() / 2, src.Height() / 2);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const Rgba c = src.Get(2 * x + i, 2 * y + j);
                    // Weighting by alpha keeps the colour of transparent pixels out of the
                    // average: one opaque pixel with red 200 among three clear ones still gives
                    // 200 * 255 / 255 = 200. The sums stay below 4 * 255 * 255 = 260100, well
                    // within an int.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            // The test on a avoids a division by zero in empty blocks. Alpha is then cut to 0 or
            // 255 to keep hard edges: two opaque pixels of four give 510 / 4 = 127 and vanish,
            // three give 765 / 4 = 191 and become opaque.
            if (a > 0)
                out.Set(x, y, {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a), static_cast<uint8_t>(a / 4 < 128 ? 0 : 255)});
        }
    return out;
}

} // namespace

IconPainter::IconPainter(const Image& atlasImage) : atlas(atlasImage) {}

// Finds the cell by a linear search through the slot table and copies it out of the atlas. An
// unknown name gives a 0 x 0 image, which Paste treats as nothing to draw and which Drawn returns
// just like a missing drawing.
Image IconPainter::TileNamed(const std::string& tile) const
{
    for (const BlockAtlas::Slot& slot : BlockAtlas::Slots())
        if (slot.tile == tile)
            return BlockAtlas::Tile(atlas, slot.column, slot.row);
    return {};
}

// Stacks the two door tiles into 16 x 32 and halves that to 8 x 16. Pasting at x = 4 centres it,
// leaving four transparent columns on each side.
Image IconPainter::Door() const
{
    Image tall(16, 32);
    tall.Paste(TileNamed("door_top"), 0, 0);
    tall.Paste(TileNamed("door_bottom"), 0, 16);
    Image icon(16, 16);
    icon.Paste(Half(tall), 4, 0);
    return icon;
}

// Paints a pillow over the side tile, covering columns 1 to 5 of rows 3 to 6. The bottom row is
// greyer, so that it reads as a shaded edge.
Image IconPainter::Bed() const
{
    Image icon = TileNamed("bed_side");
    // The pillow end, seen from the side.
    for (int y = 3; y < 7; ++y)
        for (int x = 1; x < 6; ++x)
            icon.Set(x, y, y == 6 ? Rgba{200, 200, 206, 255} : Rgba{244, 244, 248, 255});
    return icon;
}

// Looks the name up first among the 5 x 8 equipment combinations and then in the table of single
// drawings. Both comparisons are exact and case-sensitive.
Image IconPainter::Drawn(const std::string& icon) const
{
    static const std::vector<std::pair<std::string, const Template*>> equipment = {
        {"Pickaxe", &kPickaxe}, {"Axe", &kAxe}, {"Shovel", &kShovel}, {"Sword", &kSword},
        {"Helmet", &kHelmet}, {"Chestplate", &kChestplate}, {"Leggings", &kLeggings}, {"Boots", &kBoots}};
    // Comparing the whole joined name keeps "IronAxe" from matching "Pickaxe". A bare "Diamond"
    // matches no pair and falls through to the gem drawing below.
    for (const auto& [material, colours] : Materials())
        for (const auto& [kind, shape] : equipment)
            if (icon == material + kind)
                return Render(*shape, ToolPalette(colours));

    // Extends Tinted with the letters that food templates need beyond the three shades. An empty
    // fat colour has alpha 0, so it suits only shapes without 'f'.
    auto food = [](Rgba dark, Rgba mid, Rgba light, Rgba fat) {
        Palette p = Tinted(dark, mid, light);
        p['f'] = fat;
        p['g'] = {70, 140, 50, 255};
        p['h'] = {96, 64, 34, 255};
        p['k'] = {120, 84, 44, 255};
        p['w'] = {236, 230, 214, 255};
        return p;
    };
    // Builds every colour that varies from the one stripe colour. For {220, 44, 52} the wrapper
    // letter 'g' becomes {176, 35, 41}, that is 80 percent rounded down. Both 'r' and 'b' hold the
    // stripe, so the palette fits the striped shapes as well as the wrapped candy.
    auto sweet = [](Rgba stripe) {
        return Palette{{'o', {70, 30, 30, 255}}, {'r', stripe}, {'w', {250, 248, 248, 255}}, {'k', {236, 232, 226, 255}},
                       {'g', Shade(stripe, 80)}, {'b', stripe}, {'c', {255, 236, 236, 255}}, {'a', Shade(stripe, 70)}};
    };
    // The bauble and the top are the only colours that differ between the three trees.
    auto tree = [](Rgba bauble, Rgba top) {
        return Palette{{'o', {16, 46, 22, 255}}, {'g', {40, 112, 52, 255}}, {'r', bauble},
                       {'w', {250, 250, 250, 255}}, {'y', top}, {'h', {96, 60, 36, 255}}};
    };
    // Shared by several meats; the pork entries also derive their dark shade from these, so raw
    // pork gets 'a' = {171, 76, 76}.
    const Rgba raw{214, 96, 96, 255}, rawFat{244, 214, 206, 255}, cooked{150, 84, 46, 255}, cookedFat{214, 160, 110, 255};
    // The table is rebuilt on each call that gets this far, but only the matching entry renders
    // anything. Many lambdas refer to the local palettes and colours above, so they must run
    // before this method returns and must not be stored.
    const std::map<std::string, std::function<Image()>> drawings = {
        {"Stick", [] { return Render(kStick, ToolPalette(Materials().at("Wooden"))); }},
        {"Coal", [] { return Render(kLump, Tinted({20, 20, 22, 255}, {44, 44, 48, 255}, {84, 84, 92, 255})); }},
        {"Charcoal", [] { return Render(kLump, Tinted({30, 22, 16, 255}, {58, 44, 34, 255}, {96, 78, 60, 255})); }},
        {"IronIngot", [] { return Render(kIngot, ToolPalette(Materials().at("Iron"))); }},
        {"GoldIngot", [] { return Render(kIngot, ToolPalette(Materials().at("Golden"))); }},
        {"Diamond", [] { return Render(kGem, ToolPalette(Materials().at("Diamond"))); }},
        {"String", [] { return Render(kString, {{'b', {232, 232, 228, 255}}}); }},
        {"Wool", [] { return Render(kBallOfWool, Tinted({190, 190, 184, 255}, {224, 224, 218, 255}, {252, 252, 248, 255})); }},
        {"Apple", [&] { return Render(kApple, food({150, 20, 24, 255}, {208, 36, 40, 255}, {250, 130, 120, 255}, {})); }},
        {"RawPorkchop", [&] { return Render(kMeat, food(Shade(raw, 80), raw, {240, 150, 150, 255}, rawFat)); }},
        {"CookedPorkchop", [&] { return Render(kMeat, food(Shade(cooked, 78), cooked, {190, 118, 70, 255}, cookedFat)); }},
        {"RawBeef", [&] { return Render(kMeat, food({150, 30, 36, 255}, {196, 50, 56, 255}, {226, 96, 96, 255}, rawFat)); }},
        {"Steak", [&] { return Render(kMeat, food({90, 50, 28, 255}, {124, 72, 40, 255}, {164, 104, 62, 255}, {180, 130, 90, 255})); }},
        {"RawChicken", [&] { return Render(kDrumstick, food({214, 170, 150, 255}, {240, 200, 180, 255}, {252, 228, 214, 255}, {})); }},
        {"CookedChicken", [&] { return Render(kDrumstick, food({156, 92, 40, 255}, {196, 128, 60, 255}, {226, 170, 96, 255}, {})); }},
        {"RawMutton", [&] { return Render(kMeat, food({170, 50, 60, 255}, {210, 80, 86, 255}, {236, 130, 130, 255}, {250, 236, 230, 255})); }},
        {"CookedMutton", [&] { return Render(kMeat, food({110, 60, 36, 255}, {150, 90, 52, 255}, {186, 124, 80, 255}, {220, 180, 140, 255})); }},
        {"RottenFlesh", [&] { return Render(kRotten, food({100, 70, 40, 255}, {140, 100, 60, 255}, {170, 130, 80, 255}, {})); }},
        {"Bone", [] { return Render(kBone, {{'o', {90, 86, 76, 255}}, {'w', {236, 232, 218, 255}}}); }},
        {"Candy", [&] { return Render(kCandy, sweet({220, 44, 52, 255})); }},
        {"GingerbreadCookie", [] { return Render(kCookie, {{'o', {90, 50, 24, 255}}, {'b', {180, 110, 54, 255}}, {'w', {250, 248, 240, 255}}, {'r', {220, 50, 50, 255}}}); }},
        {"GingerbreadMan", [] { return Render(kCookie, {{'o', {90, 50, 24, 255}}, {'b', {168, 100, 48, 255}}, {'w', {250, 248, 240, 255}}, {'r', {60, 160, 70, 255}}}); }},
        {"Candy_A", [&] { return Render(kLollipop, sweet({220, 44, 52, 255})); }},
        {"Candy_B", [&] { return Render(kLollipop, sweet({60, 170, 70, 255})); }},
        {"Candy_C", [&] { return Render(kCandy, sweet({250, 190, 40, 255})); }},
        {"Candy_D", [&] { return Render(kLollipop, sweet({70, 120, 220, 255})); }},
        {"Candy_E", [&] { return Render(kCandy, sweet({240, 120, 180, 255})); }},
        {"CandyCane_Green", [&] { return Render(kCane, sweet({40, 150, 60, 255})); }},
        {"CandyCane_Red", [&] { return Render(kCane, sweet({210, 34, 40, 255})); }},
        {"ChristmasTree_A", [&] { return Render(kTree, tree({214, 40, 44, 255}, {240, 240, 240, 0})); }},
        {"ChristmasTree_B", [&] { return Render(kTree, tree({240, 196, 50, 255}, {250, 220, 80, 255})); }},
        {"ChristmasTree_C", [&] { return Render(kTree, tree({70, 140, 240, 255}, {255, 240, 120, 255})); }},
        {"Torch", [this] { return TileNamed("torch"); }},
        {"Weeds", [this] { return TileNamed("weeds"); }},
        {"RedFlower", [this] { return TileNamed("red_flower"); }},
        {"YellowFlower", [this] { return TileNamed("yellow_flower"); }},
        {"Door", [this] { return Door(); }},
        {"Bed", [this] { return Bed(); }},
    };
    const auto it = drawings.find(icon);
    // The chosen lambda runs here, while the locals it refers to are still alive.
    return it == drawings.end() ? Image() : it->second();
}

// Works backwards from each icon pixel to the texel it shows, so no holes can appear. The three
// pictures are expected to be 16 x 16; smaller ones leave transparent areas, since Get returns
// alpha 0 outside them.
Image IconPainter::Cube(const Image& top, const Image& front, const Image& right)
{
    // Dimetric corners: top face T (16, 1), L (2, 8), R (30, 8), B (16, 15); the side faces hang
    // 16 pixels below L, B and R. Pixel centres are taken in half pixels so that the whole
    // projection stays in integers (no floating point: the same bytes on every machine).
    constexpr int Tx = 16, Ty = 1, Lx = 2, Ly = 8, Bx = 16, By = 15;
    Image icon(32, 32);
    for (int py = 0; py < 32; ++py) {
        for (int px = 0; px < 32; ++px) {
            // The centre of pixel px lies at px + 0.5, which is the odd number 2 * px + 1 in half
            // pixels. The corners are doubled to match.
            const int hx = 2 * px + 1, hy = 2 * py + 1;
            // Top: u = (X + 2Y) / 56 and v = (2Y - X) / 56 from T.
            const int X = hx - 2 * Tx, Y = hy - 2 * Ty;
            // From T, tu grows to 56 at R and tv grows to 56 at L; at B both are 56. Pixel (16, 8)
            // has X = 1 and Y = 15, so tu = 31 and tv = 29, which is texel (8, 8).
            const int tu = X + 2 * Y, tv = 2 * Y - X;
            // The range is tested before the division, because integer division rounds -1 * 2 / 7
            // to 0 and would smear the first texel over the edge.
            if (tu >= 0 && tu < 56 && tv >= 0 && tv < 56) {
                // 2 / 7 is 16 / 56 reduced, so 0 to 55 maps to texels 0 to 15.
                icon.Set(px, py, top.Get(tu * 2 / 7, tv * 2 / 7));
                // Pixels claimed by the top face are never offered to the sides, so the faces
                // cannot overwrite each other.
                continue;
            }
            // hx is odd and 2 * Bx is even, so no pixel centre falls on the middle edge: columns
            // up to 15 go to the front, the rest to the right face.
            if (hx < 2 * Bx) { // front face, from L to B: u = A / 28, v = (2B - A) / 64
                // The upper edge drops half a pixel per column from L to B, and subtracting a
                // takes that slope out. Pixel (9, 20) has a = 15 and v = 2 * 25 - 15 = 35, which
                // is texel (8, 8). The front is shaded to 80 percent and the right face to 62,
                // which makes the cube look solid.
                const int a = hx - 2 * Lx, v = 2 * (hy - 2 * Ly) - a;
                if (a >= 0 && a < 28 && v >= 0 && v < 64)
                    icon.Set(px, py, Shade(front.Get(a * 4 / 7, v / 4), 80));
            } else { // right face, from B to R: u = A / 28, v = (2B + A) / 64
                // Here the upper edge rises from B to R, so a is added instead. Pixel (22, 20) has
                // a = 13 and v = 2 * 11 + 13 = 35, which is texel (7, 8).
                const int a = hx - 2 * Bx, v = 2 * (hy - 2 * By) + a;
                if (a >= 0 && a < 28 && v >= 0 && v < 64)
                    icon.Set(px, py, Shade(right.Get(a * 4 / 7, v / 4), 62));
            }
        }
    }
    return icon;
}

} // namespace AssetGen
