/*
 * Paints the interface sprites from constants alone and hands them back as one named list. Boxes
 * come from a bevel routine, status symbols from 9 x 9 character drawings coloured through a
 * palette, and the rest from small loops. A status symbol and its empty form share one drawing and
 * differ just in the palette, so the two line up pixel for pixel. The order of the list matters
 * while it is built: the bars of ten are made from the seven entries that stand last at that
 * moment.
 */
#include "UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

namespace AssetGen {
namespace {

// A bevelled box: light top-left edge, dark bottom-right edge, flat face.
Image Bevel(int w, int h, Rgba face, Rgba light, Rgba dark, Rgba outline, bool rounded)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            // A rounded corner is left unset, so the pixel keeps what a new Image holds instead of
            // the outline.
            if (corner && rounded)
                continue;
            // From the border inwards each side has an outline pixel, a full-strength pixel and a
            // half-mixed one. With w = 20, the columns 0, 1, 2 are outline, light, half light and
            // 17, 18, 19 are half dark, dark, outline. The light test comes first but stops short
            // of the last two rows and columns, so the dark edge runs through to the bottom-left
            // and top-right ends.
            Rgba c = face;
            if (edge)
                c = outline;
            else if ((x <= 2 && y < h - 2) || (y <= 2 && x < w - 2))
                c = (x == 1 || y == 1) ? light : Mix(face, light, 128);
            else if (x >= w - 3 || y >= h - 3)
                c = (x == w - 2 || y == h - 2) ? dark : Mix(face, dark, 128);
            img.Set(x, y, c);
        }
    return img;
}

// Each row must hold at least 9 characters, since rows[y][x] is read without a length check. A
// character the palette lacks, such as '.', leaves its pixel unset.
Image Symbol(const std::array<const char*, 9>& rows, const std::map<char, Rgba>& palette)
{
    Image img(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const auto it = palette.find(rows[y][x]);
            if (it != palette.end())
                img.Set(x, y, it->second);
        }
    return img;
}

const std::array<const char*, 9> kHeart = {
    ".oo...oo.", "ohho.oaho", "ohaaoaaao", "oaaaaaaao", "oaaaaaabo", ".oaaaabo.", "..oaabo..", "...obo...", "....o....",
};
const std::array<const char*, 9> kDrumstick = {
    "....oooo.", "...ohaaao", "...oaaaao", "...oaaabo", "...oaabo.", "..owoo...", ".owwo....", "owowo....", ".o.o.....",
};
const std::array<const char*, 9> kShield = {
    "ooo...ooo", "ohaooohao", "oaaaaaaao", ".oaaaaao.", ".oaaaaao.", ".oaaaaao.", ".oaaaaao.", ".oaaaabo.", "..ooooo..",
};
const std::array<const char*, 9> kBubble = {
    "..ooooo..", ".o.....o.", "o.hh....o", "o.h.....o", "o.......o", "o.......o", "o......ao", ".o...aao.", "..ooooo..",
};

// The letters are the keys of the drawings: 'o' outline, 'a' body, 'b' the body colour passed
// through Shade, 'h' highlight, 'w' the pale part of the drumstick.
std::map<char, Rgba> Filled(Rgba main, Rgba shine)
{
    return {{'o', {20, 16, 16, 255}}, {'a', main}, {'b', Shade(main, 70)}, {'h', shine}, {'w', {236, 230, 214, 255}}};
}

// Has the same keys as Filled. A key missing here would leave holes in the empty symbol where the
// full one has colour.
std::map<char, Rgba> Empty()
{
    return {{'o', {20, 16, 16, 255}}, {'a', {54, 50, 50, 255}}, {'b', {40, 36, 36, 255}}, {'h', {80, 76, 76, 255}}, {'w', {90, 86, 80, 255}}};
}

// The symbol ten times in a row with a pixel between, as a HUD bar of ten points.
Image Row(const Image& symbol)
{
    constexpr int kCount = 10;
    const int w = symbol.Width(), h = symbol.Height();
    // Ten symbols and nine gaps: a 9 pixel symbol gives 10 * 9 + 9 = 99 columns. Symbol k starts
    // at column k * 10, so the last one covers 90 to 98, and the gap columns stay unset.
    Image row(kCount * w + kCount - 1, h);
    for (int k = 0; k < kCount; ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                row.Set(k * (w + 1) + x, y, symbol.Get(x, y));
    return row;
}

// A white ring with soft edges: the dig progress round the finger.
Image Ring(int size, float thickness)
{
    Image img(size, size);
    // The centre lies between pixels when size is even: 47.5 for 96. The outer radius is then 47,
    // one less than half the size, which leaves room for the soft edge before the picture ends.
    const float centre = (size - 1) / 2.0f, outer = size / 2.0f - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - centre, y - centre);
            // Distance to the nearer rim, positive inside the band. For size 96 and thickness 9
            // the band runs from 38 to 47: at d = 42.5 edge is 4.5 and the alpha is the full 235,
            // at d = 47 edge is 0 and the alpha is half of that, 117.
            const float edge = std::min(outer - d, d - (outer - thickness));
            const float a = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            if (a > 0)
                img.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 235)});
        }
    return img;
}

} // namespace

std::vector<std::pair<std::string, Image>> UiPainter::Paint()
{
    std::vector<std::pair<std::string, Image>> sprites;
    // The light argument is the darker colour here and the dark one is white, which makes the slot
    // look sunken rather than raised.
    sprites.emplace_back("Slot", Bevel(20, 20, {139, 139, 139, 255}, {55, 55, 55, 255}, {255, 255, 255, 255}, {30, 30, 30, 255}, false));
    // The frame is two pixels thick, so its unset middle is 20 x 20, the size of Slot.
    Image selected(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (x < 2 || y < 2 || x > 21 || y > 21)
                selected.Set(x, y, (x == 0 || y == 0 || x == 23 || y == 23) ? Rgba{30, 30, 30, 255} : Rgba{250, 250, 250, 255});
    sprites.emplace_back("SlotSelected", selected);
    sprites.emplace_back("Button", Bevel(48, 20, {112, 112, 112, 255}, {170, 170, 170, 255}, {70, 70, 70, 255}, {16, 16, 16, 255}, true));
    sprites.emplace_back("ButtonPressed", Bevel(48, 20, {88, 100, 150, 255}, {130, 144, 200, 255}, {56, 64, 100, 255}, {16, 16, 16, 255}, true));
    sprites.emplace_back("Panel", Bevel(32, 32, {198, 198, 198, 255}, {255, 255, 255, 255}, {85, 85, 85, 255}, {20, 20, 20, 255}, true));
    // Both pictures have the same size and the fill leaves the one-pixel border unset, so it can
    // lie over the bar without covering the outline.
    Image bar(64, 8), fill(64, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edge = x == 0 || y == 0 || x == 63 || y == 7;
            bar.Set(x, y, edge ? Rgba{16, 16, 16, 255} : Rgba{50, 50, 54, 220});
            if (!edge)
                fill.Set(x, y, y <= 2 ? Rgba{255, 255, 255, 255} : Rgba{216, 216, 216, 255});
        }
    sprites.emplace_back("Bar", bar);
    sprites.emplace_back("BarFill", fill);
    sprites.emplace_back("Heart", Symbol(kHeart, Filled({214, 30, 36, 255}, {255, 200, 200, 255})));
    sprites.emplace_back("HeartEmpty", Symbol(kHeart, Empty()));
    sprites.emplace_back("Hunger", Symbol(kDrumstick, Filled({176, 104, 50, 255}, {232, 170, 110, 255})));
    sprites.emplace_back("HungerEmpty", Symbol(kDrumstick, Empty()));
    sprites.emplace_back("Armor", Symbol(kShield, Filled({200, 200, 206, 255}, {250, 250, 252, 255})));
    sprites.emplace_back("ArmorEmpty", Symbol(kShield, Empty()));
    sprites.emplace_back("Bubble", Symbol(kBubble, {{'o', {40, 90, 200, 255}}, {'h', {240, 250, 255, 255}}, {'a', {120, 170, 240, 255}}}));
    // The HUD bars: ten symbols, full over empty, filled to the value.
    const std::size_t symbols = sprites.size();
    // Room for the seven rows and the ring, so the loop below appends to the list it reads from
    // without moving its entries. The bounds use the count taken beforehand, so the new rows are
    // not visited. A sprite added between the symbols and this point would shift which seven are
    // repeated.
    sprites.reserve(symbols + 8);
    for (std::size_t i = symbols - 7; i < symbols; ++i)
        sprites.emplace_back(sprites[i].first + "Row", Row(sprites[i].second));
    sprites.emplace_back("Ring", Ring(96, 9));
    Image cross(16, 16);
    // An even size has no middle pixel, so both arms are two pixels thick, at 7 and 8, and stop
    // one pixel short of the border.
    for (int i = 1; i < 15; ++i) {
        cross.Set(i, 7, {255, 255, 255, 220});
        cross.Set(i, 8, {255, 255, 255, 220});
        cross.Set(7, i, {255, 255, 255, 220});
        cross.Set(8, i, {255, 255, 255, 220});
    }
    sprites.emplace_back("Crosshair", cross);
    return sprites;
}

} // namespace AssetGen
