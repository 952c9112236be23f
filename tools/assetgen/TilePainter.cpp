/*
 * Paints 16 x 16 block textures in code, looked up by name. A name leads through a table to a
 * painter, which turns noise values into palette colours pixel by pixel and then draws fixed
 * details on top. Later writes replace earlier ones, so the order of drawing decides what stays
 * visible. Painters take their variation from Noise with constant seeds, so a name gives the same
 * picture on each call. Some build on others, for instance ore on stone and furniture on planks,
 * so a change to a shared painter reaches several tiles.
 */
#include "TilePainter.h"

#include <algorithm>
#include <functional>
#include <map>

#include "Noise.h"

// Sections: palettes and helpers, natural blocks, ores, wood and furniture, plants, Christmas
// decorations, the name table.

namespace AssetGen {
namespace {

using Ramp = std::vector<Rgba>;
// The tile size is tied to Noise, which wraps every 16 pixels, and to the fixed coordinates in the
// painters below.
constexpr int N = 16;

// Splits 0..255 into equal bands, one per colour, ordered as in the ramp. With five colours, 128
// gives 128 * 5 / 256 = 2, the middle one. Values outside the range clamp to the end colours, so
// callers may add or subtract contrast freely. The ramp must not be empty.
Rgba Pick(const Ramp& ramp, int v)
{
    const int n = static_cast<int>(ramp.size());
    return ramp[std::clamp(v * n / 256, 0, n - 1)];
}

// Calls f once per pixel, row by row, and finishes before returning, so lambdas may capture the
// caller's locals by reference. f sees only its coordinates; neighbouring pixels have to be
// recomputed from noise.
Image Fill(const std::function<Rgba(int, int)>& f)
{
    Image img(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            img.Set(x, y, f(x, y));
    return img;
}

// Low-contrast grain: mostly the fractal field, a little per-pixel speckle.
int Grain(int x, int y, uint32_t seed, int speckle)
{
    // speckle is a percentage from 0 to 100: at 35 the result is 65 parts Fractal and 35 parts
    // Value. Fractal uses seed to seed + 2, so seed + 7 gives the speckle a field of its own.
    return std::clamp((Noise::Fractal(x, y, seed) * (100 - speckle) + Noise::Value(x, y, seed + 7) * speckle) / 100, 0, 255);
}

// Ramps run from dark to light, and Pick relies on that order: a larger value means a brighter
// pixel. They are built during static initialisation, so painters must not be called from another
// file's static initialisers.
const Ramp kStone = {{84, 84, 88, 255}, {102, 102, 106, 255}, {118, 118, 122, 255}, {130, 130, 134, 255}, {146, 146, 150, 255}};
const Ramp kDirt = {{95, 64, 42, 255}, {110, 76, 50, 255}, {124, 87, 58, 255}, {136, 97, 66, 255}, {150, 110, 76, 255}};
const Ramp kGrass = {{72, 122, 44, 255}, {84, 138, 50, 255}, {96, 154, 58, 255}, {108, 168, 64, 255}, {124, 182, 74, 255}};
const Ramp kSand = {{206, 188, 136, 255}, {214, 197, 146, 255}, {222, 206, 156, 255}, {230, 215, 166, 255}};
const Ramp kSnow = {{214, 226, 238, 255}, {226, 236, 246, 255}, {238, 244, 252, 255}, {250, 252, 255, 255}};
const Ramp kBark = {{62, 44, 26, 255}, {78, 56, 34, 255}, {94, 68, 42, 255}, {108, 80, 50, 255}};
const Ramp kPlank = {{138, 102, 60, 255}, {152, 114, 68, 255}, {166, 126, 76, 255}, {178, 138, 86, 255}};
const Ramp kLeaf = {{40, 96, 30, 255}, {52, 114, 36, 255}, {64, 132, 44, 255}, {78, 148, 52, 255}};

Image Stone(uint32_t seed, const Ramp& ramp)
{
    return Fill([&](int x, int y) { return Pick(ramp, Grain(x, y, seed, 35)); });
}

Image Dirt()
{
    return Fill([](int x, int y) {
        // 45 percent speckle makes dirt rougher than stone.
        const int v = Grain(x, y, 11, 45);
        const int pebble = Noise::Value(x, y, 12);
        // Value is evenly spread over 0..255, so about 9 pixels in 256 become light pebbles and 8
        // in 256 dark ones.
        if (pebble > 246)
            return Rgba{158, 124, 92, 255};
        if (pebble < 8)
            return Rgba{82, 54, 36, 255};
        return Pick(kDirt, v);
    });
}

Image GrassTop()
{
    return Fill([](int x, int y) {
        int v = Grain(x, y, 21, 50);
        // Short darker blades give the lawn a direction.
        if (Noise::Value(x, y / 2, 22) > 214)
            v -= 70;
        return Pick(kGrass, v);
    });
}

// Dirt with a jagged overhang of top colour on the upper edge.
Image SideWithCap(const Image& top, int minDepth, uint32_t seed)
{
    Image img = Dirt();
    for (int x = 0; x < N; ++x) {
        // The cap is minDepth to minDepth + 2 rows deep, chosen per column. The shaded row below
        // it is drawn at y = depth, so minDepth may be at most 13 to stay inside the tile.
        const int depth = minDepth + static_cast<int>(Noise::Hash(x, 0, seed) % 3u);
        for (int y = 0; y < depth; ++y)
            img.Set(x, y, top.Get(x, y));
        // Reads top, not img, so the shadow line takes the cap's colour instead of the dirt's.
        img.Set(x, depth, Shade(top.Get(x, depth), 72));
    }
    return img;
}

// Divides the tile into nine stones, the cells of a 3 x 3 Cells lattice, and shades each one from
// its id.
Image Cobble(uint32_t seed, const Ramp& ramp, Rgba mortar)
{
    return Fill([&](int x, int y) {
        const Noise::Cell c = Noise::Cells(x, y, 3, seed);
        // edge is the gap between the two nearest feature points, small along cell borders, so a
        // larger limit widens the mortar.
        if (c.edge < 70)
            return mortar;
        // Hashing the id instead of the position gives a whole stone one base brightness, 80..175.
        // The next line varies it by at most 25 either way.
        const int base = static_cast<int>(Noise::Hash(c.id, 0, seed + 3) % 96u) + 80;
        int v = base + (Noise::Value(x, y, seed + 4) - 128) / 5;
        // Bevel: light where the stone meets mortar above-left, dark below-right.
        if (Noise::Cells(x - 1, y - 1, 3, seed).id != c.id)
            v += 60;
        else if (Noise::Cells(x + 1, y + 1, 3, seed).id != c.id)
            v -= 60;
        return Pick(ramp, std::clamp(v, 0, 255));
    });
}

// Spots appear where a half smooth, half random field exceeds threshold, which gives small ragged
// clumps; a higher threshold means fewer spots.
Image Speckled(uint32_t seed, const Ramp& base, const Ramp& spots, int threshold)
{
    return Fill([&](int x, int y) {
        const int s = (Noise::Smooth(x, y, 2, seed) + Noise::Value(x, y, seed + 1)) / 2;
        // Stretches the part above threshold over the spot ramp. With threshold 190 and two
        // colours, s = 200 gives 39 and the first colour, s = 230 gives 156 and the second. The
        // max avoids dividing by zero at threshold 255.
        if (s > threshold)
            return Pick(spots, (s - threshold) * 255 / std::max(1, 255 - threshold));
        return Pick(base, Grain(x, y, seed + 2, 30));
    });
}

Image Bedrock()
{
    const Ramp ramp = {{28, 28, 30, 255}, {52, 52, 54, 255}, {78, 78, 80, 255}, {104, 104, 106, 255}, {132, 132, 134, 255}};
    // The same stone pattern as cobble; the wider span from dark to light in the ramp makes it
    // harsher.
    return Cobble(31, ramp, {20, 20, 22, 255});
}

Image Glowstone()
{
    const Ramp glow = {{196, 132, 46, 255}, {226, 170, 66, 255}, {246, 206, 104, 255}, {255, 234, 150, 255}, {255, 248, 204, 255}};
    return Fill([&](int x, int y) {
        const Noise::Cell c = Noise::Cells(x, y, 4, 41);
        // Dark seams where cells meet. Past them brightness rises with edge, so each of the 16
        // cells glows most away from its borders: an edge of 40 starts at 80, and from 128 on the
        // value is at its maximum.
        if (c.edge < 40)
            return Rgba{128, 84, 36, 255};
        return Pick(glow, std::clamp(c.edge * 2 + Noise::Value(x, y, 42) / 4, 0, 255));
    });
}

Image Water()
{
    // The fourth number is alpha: all four blues share 200, so ripples change the colour but not
    // the opacity.
    const Ramp blue = {{36, 82, 178, 200}, {44, 96, 196, 200}, {54, 110, 210, 200}, {70, 128, 222, 200}};
    return Fill([&](int x, int y) {
        int v = Grain(x, y, 51, 20);
        // Soft diagonal ripples.
        if ((x + 2 * y + Noise::Smooth(x, y, 4, 52) / 40) % 8 == 0)
            v += 90;
        return Pick(blue, std::clamp(v, 0, 255));
    });
}

Image Glass()
{
    Image img(N, N);
    const Rgba frame{220, 236, 244, 255}, inner{150, 190, 210, 255}, shine{255, 255, 255, 110};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // The first match wins: outer frame, then inner ring, then three diagonal shine lines.
            // Remaining pixels stay as the Image constructor left them.
            if (x == 0 || y == 0 || x == N - 1 || y == N - 1)
                img.Set(x, y, frame);
            else if (x == 1 || y == 1 || x == N - 2 || y == N - 2)
                img.Set(x, y, {inner.r, inner.g, inner.b, 120});
            else if ((x + y == 7 || x + y == 8 || x + y == 11) && x < 11 && y < 11)
                img.Set(x, y, shine);
        }
    }
    return img;
}

Image SandstoneSide()
{
    return Fill([](int x, int y) {
        Rgba c = Pick(kSand, Grain(x, y, 61, 25));
        if (y < 3)
            c = Shade(c, 106);
        // Rows 3 and 10 are unbroken layer lines. Row 14 is tested per column and shows in about
        // two columns out of three, which gives a broken line.
        if (y == 3 || y == 10 || (y == 14 && Noise::Value(x, 0, 62) > 90))
            c = Shade(c, 86);
        return c;
    });
}

Image SandstoneTop()
{
    return Fill([](int x, int y) {
        Rgba c = Pick(kSand, Grain(x, y, 63, 15));
        if (x == 0 || y == 0)
            c = Shade(c, 108);
        // A separate if, not an else: the top-right and bottom-left corners receive both shades.
        if (x == N - 1 || y == N - 1)
            c = Shade(c, 90);
        return c;
    });
}

// Draws five small clusters over a stone background that has a seed of its own, so its grain
// differs from the plain stone tile.
Image Ore(Rgba dark, Rgba mid, Rgba light, uint32_t seed)
{
    Image img = Stone(3, kStone);
    for (int k = 0; k < 5; ++k) {
        const uint32_t h = Noise::Hash(k, 0, seed);
        // Clusters sit on a jittered ring of the tile so they do not clump.
        const int cx = static_cast<int>((k * 5 + 2 + (h & 3u)) % 14u) + 1;
        const int cy = static_cast<int>(((k * 7 + 3) + ((h >> 4) & 3u)) % 14u) + 1;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // dx * dy is nonzero only at the four corners. Each is dropped a little more than
                // half the time, which varies the outline, while the plus-shaped core is always
                // drawn.
                if (dx * dy != 0 && Noise::Value(cx + dx, cy + dy, seed + 1) > 110)
                    continue;
                // Light pixels lie above or left, dark ones below or right, and only the centre is
                // mid.
                const Rgba c = (dx < 0 || dy < 0) ? light : (dx + dy > 0 ? dark : mid);
                img.Set(cx + dx, cy + dy, c);
            }
        }
        // Drawn after the loops, so the highlight appears even where that corner was skipped.
        img.Set(cx - 1, cy - 1, Shade(light, 115));
    }
    return img;
}

Image LogSide(const Ramp& ramp, uint32_t seed)
{
    return Fill([&](int x, int y) {
        // Advancing x four times as fast as y squeezes the blotches into upright streaks, and y /
        // 3 holds the fine noise for three rows. The sum peaks at 127 + 85 = 212.
        int v = Noise::Smooth(x * 4, y, 8, seed) / 2 + Noise::Value(x, y / 3, seed + 1) / 3;
        // Hashes the column alone, so a groove runs the full height; on average one column in four
        // is darkened.
        if (Noise::Hash(x, 0, seed + 2) % 4u == 0)
            v -= 70;
        return Pick(ramp, std::clamp(v, 0, 255));
    });
}

Image LogTop()
{
    const Ramp rings = {{150, 112, 66, 255}, {184, 144, 90, 255}, {196, 156, 100, 255}};
    return Fill([&](int x, int y) {
        if (x == 0 || y == 0 || x == N - 1 || y == N - 1)
            return Pick(kBark, Noise::Value(x, y, 71));
        // Doubled coordinates place the centre at 7.5, between pixels, without fractions.
        const int dx = 2 * x - 15, dy = 2 * y - 15;
        int r = 0; // twice the distance from the centre, by integer square root
        while ((r + 1) * (r + 1) <= dx * dx + dy * dy)
            ++r;
        // Dividing the doubled radius by 3 makes rings about 1.5 pixels wide, and the 0 or 1 from
        // noise roughens their borders. At x = 12, y = 7 the squares sum to 81 + 1 = 82, so r = 9,
        // 9 / 3 = 3 is odd, and the pixel is dark.
        const bool dark = ((r + Noise::Value(x, y, 72) / 128) / 3) % 2 == 1;
        // The second light shade appears for values of 200 and above, about one pixel in five.
        return dark ? rings[0] : rings[1 + Noise::Value(x, y, 73) / 200];
    });
}

Image Planks(uint32_t seed, const Ramp& ramp)
{
    return Fill([&](int x, int y) {
        // Four boards, each three rows of wood and one seam row.
        const int board = y / 4;
        if (y % 4 == 3)
            return Shade(ramp[0], 78);
        // Each board has one butt joint at its own place.
        const int joint = static_cast<int>(Noise::Hash(board, 0, seed) % 16u);
        // Only the odd boards, 1 and 3, draw their joint.
        if (x == joint && board % 2 == 1)
            return Shade(ramp[0], 82);
        // Sampling Smooth at a single y per board, with a seed per board, keeps the grain running
        // along the board and stops it from crossing the seams. The weights of two thirds and one
        // third cannot pass 255.
        const int v = Noise::Smooth(x, board * 4, 4, seed + board) * 2 / 3 + Noise::Value(x / 2, y, seed + 9) / 3;
        return Pick(ramp, v);
    });
}

Image Leaves(const Ramp& ramp, uint32_t seed, int holes)
{
    Image img(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int s = (Noise::Smooth(x, y, 2, seed) + Noise::Value(x, y, seed + 1)) / 2;
            // Pixels whose density is below holes are never set and keep the constructor's value,
            // which makes the gaps. Raising holes thins the foliage. Colour comes from a separate
            // seed, so it does not reveal where the gaps are.
            if (s < holes)
                continue;
            img.Set(x, y, Pick(ramp, Grain(x, y, seed + 2, 55)));
        }
    }
    return img;
}

// Planks with a darker frame of width 1: the furniture look.
Image Framed(const Image& inside, Rgba frame)
{
    // Works on a copy, so the caller's image is untouched. The frame replaces the outermost pixels
    // instead of enlarging the tile.
    Image img = inside;
    for (int i = 0; i < N; ++i) {
        img.Set(i, 0, frame);
        img.Set(i, N - 1, frame);
        img.Set(0, i, frame);
        img.Set(N - 1, i, frame);
    }
    return img;
}

const Rgba kDarkWood{84, 58, 32, 255};

Image CraftTop()
{
    Image img = Framed(Planks(81, kPlank), kDarkWood);
    // Lines at 5 and 10 divide the 14 inner pixels into a 3 x 3 grid of fields, each 4 pixels
    // wide. The range skips 0 and 15 so the frame stays whole.
    for (int i = 1; i < N - 1; ++i) {
        img.Set(5, i, Shade(kPlank[0], 80));
        img.Set(10, i, Shade(kPlank[0], 80));
        img.Set(i, 5, Shade(kPlank[0], 80));
        img.Set(i, 10, Shade(kPlank[0], 80));
    }
    return img;
}

Image CraftSide(bool tools)
{
    Image img = Planks(82, kPlank);
    // The table top fills rows 0 to 2, with row 2 as its dark lower edge. The uprights therefore
    // start at row 3.
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < 3; ++y)
            img.Set(x, y, y == 2 ? kDarkWood : Shade(kPlank[2], 90));
    for (int y = 3; y < N; ++y) {
        img.Set(0, y, kDarkWood);
        img.Set(N - 1, y, kDarkWood);
    }
    // Front and side share everything up to here, so they match where they meet on the block.
    if (!tools)
        return img;
    // A saw (left) and a hammer (right) hang on the front.
    const Rgba blade{196, 200, 206, 255}, edge{120, 124, 130, 255}, grip{92, 60, 30, 255};
    for (int y = 5; y < 13; ++y) {
        img.Set(3, y, blade);
        img.Set(4, y, blade);
        // Alternating colours down this column read as saw teeth.
        img.Set(5, y, (y % 2) ? edge : blade);
    }
    img.Set(3, 4, grip), img.Set(4, 4, grip), img.Set(5, 4, grip), img.Set(4, 3, grip);
    for (int y = 6; y < 14; ++y)
        img.Set(11, y, grip);
    for (int x = 9; x < 14; ++x) {
        img.Set(x, 4, edge);
        img.Set(x, 5, blade);
    }
    return img;
}

Image BoxFace(bool latch, bool lid)
{
    const Ramp chest = {{118, 80, 40, 255}, {132, 92, 46, 255}, {146, 104, 54, 255}, {158, 114, 60, 255}};
    Image img = Framed(Planks(91, chest), {66, 44, 22, 255});
    // The lid gap is drawn before the latch, which covers rows 5 to 8 and so bridges the gap at
    // row 6.
    if (lid)
        for (int x = 0; x < N; ++x)
            img.Set(x, 6, {66, 44, 22, 255});
    if (latch) {
        const Rgba metal{200, 200, 204, 255}, shadow{110, 110, 116, 255};
        for (int y = 5; y < 9; ++y) {
            img.Set(7, y, y == 8 ? shadow : metal);
            img.Set(8, y, shadow);
        }
    }
    return img;
}

// kind 0 is the front, 1 the plain side and 2 the top. The top replaces the cobble image entirely,
// whereas the front is painted over it.
Image SmelterFace(int kind)
{
    const Ramp grey = {{88, 88, 92, 255}, {104, 104, 108, 255}, {118, 118, 122, 255}, {134, 134, 138, 255}, {150, 150, 154, 255}};
    Image img = Cobble(101, grey, {62, 62, 66, 255});
    if (kind == 2) { // top: a smooth slab with a rim
        img = Framed(Stone(102, grey), {70, 70, 74, 255});
        return img;
    }
    if (kind == 1)
        return img;
    // Front: a dark mouth with embers at the bottom.
    for (int y = 7; y < 14; ++y) {
        for (int x = 4; x < 12; ++x) {
            Rgba c{24, 20, 20, 255};
            // Rows 11 to 13 are solid embers in two colours. In row 10 about two pixels in five
            // become sparks and the others stay dark, so the fire has an uneven top.
            if (y >= 11)
                c = Noise::Value(x, y, 103) > 128 ? Rgba{250, 170, 40, 255} : Rgba{214, 88, 24, 255};
            if (y == 10 && Noise::Value(x, y, 104) > 150)
                c = {252, 212, 90, 255};
            img.Set(x, y, c);
        }
    }
    // Covers columns 3 to 12, one pixel beyond the mouth on each side, as a lintel.
    for (int x = 3; x < 13; ++x)
        img.Set(x, 6, {60, 60, 64, 255});
    return img;
}

// Both halves start from the same boards and frame and differ only in the details, so the board
// lines continue from one to the other.
Image DoorHalf(bool upper)
{
    const Ramp door = {{136, 98, 54, 255}, {150, 110, 62, 255}, {164, 122, 70, 255}, {176, 132, 78, 255}};
    Image img = Fill([&](int x, int y) {
        // Grooves fall on columns 0, 5, 10 and 15; the frame later covers the first and last. That
        // leaves boards four pixels wide, and x / 5 in the seed gives each its own grain.
        if (x % 5 == 0)
            return Shade(door[0], 80);
        const int v = Noise::Smooth(x * 2, y, 4, 111 + x / 5) * 2 / 3 + Noise::Value(x, y / 2, 112) / 3;
        return Pick(door, v);
    });
    img = Framed(img, kDarkWood);
    if (upper) {
        const Rgba pane{170, 206, 226, 255}, glint{226, 242, 250, 255};
        for (int y = 3; y < 10; ++y)
            for (int x = 3; x < 13; ++x)
                if (x != 7 && x != 8)
                    img.Set(x, y, (x + y) % 6 == 0 ? glint : pane);
    } else {
        // The handle sits near the top of the lower half, about mid-height on the whole door.
        img.Set(12, 2, {60, 60, 64, 255});
        img.Set(12, 3, {200, 200, 206, 255});
    }
    return img;
}

const Rgba kBlanket{178, 38, 44, 255};

Image BedTop(bool head)
{
    // Value / 24 is 0..10, so the shade factor stays within 92..102: a faint weave.
    Image img = Fill([](int x, int y) { return Shade(kBlanket, 92 + Noise::Value(x, y, 121) / 24); });
    if (head) {
        // The pillow's bottom row and right column are greyer, which gives it thickness.
        for (int y = 1; y < 7; ++y)
            for (int x = 2; x < 14; ++x)
                img.Set(x, y, (y == 6 || x == 13) ? Rgba{200, 200, 206, 255} : Rgba{240, 240, 244, 255});
    } else {
        for (int x = 0; x < N; ++x)
            img.Set(x, 12, Shade(kBlanket, 78));
    }
    // The sides come last so that they also cover the ends of the fold line drawn for the foot.
    for (int i = 0; i < N; ++i) {
        img.Set(0, i, Shade(kBlanket, 70));
        img.Set(N - 1, i, Shade(kBlanket, 70));
    }
    return img;
}

Image BedSide()
{
    Image img(N, N);
    for (int x = 0; x < N; ++x) {
        // From the top: three rows left unset, one pale row, three of blanket, three of wood, then
        // legs. The legs fill only columns 0, 1, 14 and 15, and the space between them is also
        // left unset.
        for (int y = 3; y < 7; ++y)
            img.Set(x, y, y == 3 ? Rgba{236, 236, 240, 255} : Shade(kBlanket, 92 + Noise::Value(x, y, 122) / 24));
        for (int y = 7; y < 10; ++y)
            img.Set(x, y, Pick(kPlank, Noise::Value(x, y, 123)));
    }
    for (int y = 10; y < N; ++y)
        for (int x : {0, 1, 14, 15})
            img.Set(x, y, x % 2 ? kDarkWood : kPlank[1]);
    return img;
}

Image Torch()
{
    Image img(N, N);
    // Two columns, the left one lighter, make the stick look round. The flame above it brightens
    // upwards, and alpha falls to 230 and then 160 at the tip to soften it.
    for (int y = 6; y < N; ++y) {
        img.Set(7, y, {150, 110, 60, 255});
        img.Set(8, y, {104, 74, 40, 255});
    }
    img.Set(7, 5, {255, 200, 60, 255});
    img.Set(8, 5, {240, 150, 40, 255});
    img.Set(7, 4, {255, 236, 130, 255});
    img.Set(8, 4, {255, 200, 60, 255});
    img.Set(7, 3, {255, 250, 210, 255});
    img.Set(8, 3, {255, 236, 130, 230});
    img.Set(7, 2, {255, 236, 130, 160});
    return img;
}

// kind 0 is the front and 2 the top; another value returns the bare framed metal, which serves as
// the side.
Image RegisterFace(int kind)
{
    const Ramp metal = {{96, 100, 108, 255}, {110, 114, 122, 255}, {124, 128, 136, 255}, {138, 142, 150, 255}};
    Image img = Framed(Fill([&](int x, int y) { return Pick(metal, Grain(x, y, 131, 20)); }), {58, 60, 66, 255});
    if (kind == 0) { // front: display, keys, drawer
        // Odd columns 5, 7 and 9 of the middle row light up as digits on the display.
        for (int x = 3; x < 13; ++x)
            for (int y = 2; y < 5; ++y)
                img.Set(x, y, (y == 3 && x > 4 && x < 11 && x % 2) ? Rgba{200, 255, 190, 255} : Rgba{60, 140, 70, 255});
        // Keys stand on every second pixel so the metal shows between them; the last key is red.
        for (int ky = 0; ky < 3; ++ky)
            for (int kx = 0; kx < 4; ++kx)
                img.Set(4 + kx * 2, 7 + ky * 2, ky == 2 && kx == 3 ? Rgba{220, 70, 60, 255} : Rgba{226, 226, 230, 255});
        for (int x = 1; x < N - 1; ++x)
            img.Set(x, 13, {58, 60, 66, 255});
        img.Set(7, 14, {210, 180, 70, 255});
        img.Set(8, 14, {210, 180, 70, 255});
    } else if (kind == 2) { // top: a coin slot
        for (int x = 5; x < 11; ++x)
            img.Set(x, 7, {40, 42, 46, 255});
    }
    return img;
}

Image Weeds()
{
    Image img(N, N);
    for (int k = 0; k < 7; ++k) {
        // One hash per blade supplies three properties from different bits: offset, height and
        // lean.
        const uint32_t h = Noise::Hash(k, 0, 141);
        // x0 is 1..14 and lean is -1..1, so a blade stays within columns 0..15. Height is 6..14,
        // so the highest row reached is 2.
        const int x0 = 1 + k * 2 + static_cast<int>(h % 2u);
        const int height = 6 + static_cast<int>((h >> 4) % 9u);
        const int lean = static_cast<int>((h >> 8) % 3u) - 1;
        for (int i = 0; i < height; ++i) {
            // Only the part above the middle shifts, so the blade bends instead of slanting.
            const int x = x0 + (i > height / 2 ? lean : 0);
            // Rises from 60 towards 250, from the second darkest green at the root to the lightest
            // near the tip.
            img.Set(x, N - 1 - i, Pick(kGrass, 60 + i * 190 / height));
        }
    }
    return img;
}

Image Flower(Rgba petal, Rgba centre, bool round)
{
    Image img(N, N);
    const Rgba stem{60, 120, 40, 255}, leaf{80, 150, 50, 255};
    for (int y = 8; y < N; ++y)
        img.Set(7, y, stem);
    img.Set(6, 12, leaf), img.Set(5, 11, leaf), img.Set(8, 11, leaf), img.Set(9, 10, leaf);
    for (int y = 3; y < 9; ++y) {
        for (int x = 4; x < 11; ++x) {
            // Doubled coordinates centre the bloom on x = 7, y = 5.5. With d < 6 the centre covers
            // columns 6 to 8 of rows 5 and 6.
            const int dx = 2 * x - 14, dy = 2 * y - 11;
            const int d = dx * dx + dy * dy;
            // A round bloom is a plain disc. The other kind reaches slightly further but loses
            // every second pixel beyond 20, which leaves a ragged edge of separate petals.
            if (d > (round ? 30 : 34) || (!round && d > 20 && (x + y) % 2 == 0))
                continue;
            // Drawn after the stem, so the bloom covers its upper end.
            img.Set(x, y, d < 6 ? centre : (dy < 0 ? Shade(petal, 112) : petal));
        }
    }
    return img;
}

Image Stripes(Rgba a, Rgba b, int width, bool rising)
{
    return Fill([=](int x, int y) {
        // Adding N keeps t positive. Without it -1 / 4 and 1 / 4 would both round to 0, and the
        // stripe along the diagonal would be double width. With width 3 rising, x = 5, y = 2 gives
        // 7 / 3 = 2, even, so colour b.
        const int t = rising ? x + y : x - y + N;
        Rgba c = (t / width) % 2 ? a : b;
        return Shade(c, 96 + Noise::Value(x, y, 151) / 32);
    });
}

Image Gift(Rgba paper, bool top)
{
    const Rgba ribbon{236, 196, 64, 255}, ribbonDark{196, 150, 40, 255};
    Image img = Fill([&](int x, int y) { return Shade(paper, 90 + Noise::Value(x, y, 161) / 20); });
    // The sides get only the upright ribbon, which lines up with the cross on the top because both
    // use columns 7 and 8.
    for (int i = 0; i < N; ++i) {
        img.Set(7, i, ribbon);
        img.Set(8, i, ribbonDark);
        if (top) {
            img.Set(i, 7, ribbon);
            img.Set(i, 8, ribbonDark);
        }
    }
    if (top) // the bow
        for (auto [x, y] : {std::pair{5, 5}, {6, 6}, {10, 5}, {9, 6}, {5, 10}, {6, 9}, {10, 10}, {9, 9}})
            img.Set(x, y, ribbon);
    return img;
}

Image Gingerbread()
{
    const Ramp cookie = {{150, 86, 40, 255}, {166, 98, 46, 255}, {180, 110, 54, 255}, {192, 122, 62, 255}};
    Image img = Fill([&](int x, int y) { return Pick(cookie, Grain(x, y, 171, 40)); });
    const Rgba icing{246, 244, 238, 255};
    for (int x = 0; x < N; ++x) {
        // The offsets 0, 1, 0, -1 repeat every four columns, so the icing zigzag continues into
        // the next block.
        img.Set(x, 3 + (x % 4 == 1 ? 1 : (x % 4 == 3 ? -1 : 0)), icing);
        img.Set(x, 12 + (x % 4 == 1 ? 1 : (x % 4 == 3 ? -1 : 0)), icing);
    }
    img.Set(5, 7, icing), img.Set(10, 7, icing), img.Set(7, 8, {220, 60, 60, 255}), img.Set(8, 8, {220, 60, 60, 255});
    return img;
}

Image ChristmasLeaves(Rgba bauble, uint32_t seed)
{
    const Ramp pine = {{22, 70, 34, 255}, {30, 86, 42, 255}, {38, 102, 50, 255}, {50, 118, 60, 255}};
    Image img = Fill([&](int x, int y) {
        int v = Grain(x, y, seed, 55);
        // Darkens every third diagonal; the random 0 or 1, shared by two rows, breaks the lines up
        // into needles.
        if ((x + y + static_cast<int>(Noise::Hash(x, y / 2, seed + 1) % 2u)) % 3 == 0)
            v -= 60;
        return Pick(pine, std::clamp(v, 0, 255));
    });
    // Bauble positions are fixed, so the variants differ only in foliage seed and bauble colour.
    // Each bauble takes a 2 x 2 square plus a bright pixel above, so new positions need x up to 14
    // and y from 1 to 14.
    for (auto [x, y] : {std::pair{3, 3}, {11, 5}, {6, 10}, {13, 12}}) {
        img.Set(x, y, bauble);
        img.Set(x + 1, y, Shade(bauble, 80));
        img.Set(x, y + 1, Shade(bauble, 80));
        img.Set(x + 1, y + 1, Shade(bauble, 64));
        img.Set(x, y - 1, {250, 250, 250, 255});
    }
    return img;
}

// The table is built on first use and then only read; C++ makes that first construction
// thread-safe. Entries hold functions, so no tile is painted until it is asked for. Snow and the
// snow cap repeat the same seed and speckle so that top and side match; change them together. A
// repeated name would keep just one entry without an error.
const std::map<std::string, std::function<Image()>>& Table()
{
    static const std::map<std::string, std::function<Image()>> table = {
        {"bedrock", Bedrock},
        {"grass_top", GrassTop},
        {"grass_side", [] { return SideWithCap(GrassTop(), 3, 201); }},
        {"dirt", Dirt},
        {"stone", [] { return Stone(1, kStone); }},
        {"cobble", [] { return Cobble(202, kStone, {70, 70, 74, 255}); }},
        {"sand", [] { return Fill([](int x, int y) { return Pick(kSand, Grain(x, y, 203, 55)); }); }},
        {"sandstone_top", SandstoneTop},
        {"sandstone_side", SandstoneSide},
        {"sandstone_bottom", [] { return Fill([](int x, int y) { return Shade(Pick(kSand, Grain(x, y, 204, 40)), 94); }); }},
        {"snow", [] { return Fill([](int x, int y) { return Pick(kSnow, Grain(x, y, 205, 30)); }); }},
        {"snow_side", [] { return SideWithCap(Fill([](int x, int y) { return Pick(kSnow, Grain(x, y, 205, 30)); }), 4, 206); }},
        {"diorite", [] { return Speckled(207, {{200, 200, 200, 255}, {214, 214, 214, 255}, {228, 228, 228, 255}}, {{96, 96, 100, 255}, {130, 130, 134, 255}}, 190); }},
        {"granite", [] { return Speckled(208, {{150, 96, 78, 255}, {164, 108, 88, 255}, {178, 120, 98, 255}}, {{206, 150, 130, 255}, {112, 68, 56, 255}}, 180); }},
        {"andesite", [] { return Speckled(209, {{118, 118, 120, 255}, {130, 130, 132, 255}, {142, 142, 144, 255}}, {{92, 92, 94, 255}, {168, 168, 170, 255}}, 175); }},
        {"glowstone", Glowstone},
        {"water", Water},
        {"glass", Glass},
        {"coal_ore", [] { return Ore({22, 22, 24, 255}, {40, 40, 44, 255}, {70, 70, 76, 255}, 211); }},
        {"iron_ore", [] { return Ore({160, 118, 90, 255}, {196, 152, 120, 255}, {226, 190, 160, 255}, 212); }},
        {"gold_ore", [] { return Ore({204, 150, 20, 255}, {244, 204, 56, 255}, {255, 240, 140, 255}, 213); }},
        {"diamond_ore", [] { return Ore({30, 150, 160, 255}, {80, 220, 224, 255}, {190, 252, 248, 255}, 214); }},
        {"log_side", [] { return LogSide(kBark, 215); }},
        {"log_top", LogTop},
        {"planks", [] { return Planks(216, kPlank); }},
        {"leaves", [] { return Leaves(kLeaf, 217, 70); }},
        {"craft_top", CraftTop},
        {"craft_front", [] { return CraftSide(true); }},
        {"craft_side", [] { return CraftSide(false); }},
        {"box_front", [] { return BoxFace(true, true); }},
        {"box_side", [] { return BoxFace(false, true); }},
        {"box_top", [] { return BoxFace(false, false); }},
        {"smelter_front", [] { return SmelterFace(0); }},
        {"smelter_side", [] { return SmelterFace(1); }},
        {"smelter_top", [] { return SmelterFace(2); }},
        {"door_bottom", [] { return DoorHalf(false); }},
        {"door_top", [] { return DoorHalf(true); }},
        {"bed_head", [] { return BedTop(true); }},
        {"bed_foot", [] { return BedTop(false); }},
        {"bed_side", BedSide},
        {"torch", Torch},
        {"register_front", [] { return RegisterFace(0); }},
        {"register_side", [] { return RegisterFace(1); }},
        {"register_top", [] { return RegisterFace(2); }},
        {"weeds", Weeds},
        {"red_flower", [] { return Flower({214, 40, 44, 255}, {250, 210, 70, 255}, false); }},
        {"yellow_flower", [] { return Flower({250, 214, 50, 255}, {230, 140, 30, 255}, true); }},
        {"candy_a", [] { return Stripes({220, 44, 52, 255}, {250, 246, 246, 255}, 3, true); }},
        {"candy_b", [] { return Stripes({60, 170, 70, 255}, {250, 246, 246, 255}, 3, true); }},
        {"candy_c", [] { return Stripes({250, 200, 40, 255}, {236, 110, 40, 255}, 2, true); }},
        {"candy_d", [] { return Stripes({70, 120, 220, 255}, {250, 246, 246, 255}, 3, true); }},
        {"candy_e", [] { return Stripes({240, 120, 180, 255}, {250, 246, 246, 255}, 3, true); }},
        {"cane_green", [] { return Stripes({40, 150, 60, 255}, {250, 248, 248, 255}, 4, false); }},
        {"cane_red", [] { return Stripes({210, 34, 40, 255}, {250, 248, 248, 255}, 4, false); }},
        {"gift_green_side", [] { return Gift({44, 140, 64, 255}, false); }},
        {"gift_green_top", [] { return Gift({44, 140, 64, 255}, true); }},
        {"gift_red_side", [] { return Gift({196, 38, 46, 255}, false); }},
        {"gift_red_top", [] { return Gift({196, 38, 46, 255}, true); }},
        {"gingerbread", Gingerbread},
        {"xmas_bark", [] { return LogSide({{58, 34, 24, 255}, {72, 44, 30, 255}, {86, 54, 36, 255}, {98, 64, 42, 255}}, 218); }},
        {"xmas_leaves", [] { return ChristmasLeaves({214, 40, 44, 255}, 219); }},
        {"xmas_top_a", [] { return ChristmasLeaves({214, 40, 44, 255}, 220); }},
        {"xmas_top_b", [] { return ChristmasLeaves({240, 196, 50, 255}, 221); }},
        {"xmas_top_c", [] { return ChristmasLeaves({70, 140, 240, 255}, 222); }},
    };
    return table;
}

} // namespace

// The map is sorted by key, so names come out in alphabetical order, not in the order written in
// the table.
std::vector<std::string> TilePainter::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, paint] : Table())
        names.push_back(name);
    return names;
}

// An unknown name gives a default-constructed Image instead of an error, so callers have to check
// for that. Nothing is cached: every call paints the tile again.
Image TilePainter::Paint(const std::string& name)
{
    const auto it = Table().find(name);
    return it == Table().end() ? Image() : it->second();
}

} // namespace AssetGen
