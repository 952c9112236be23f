/*
 * Turns integer coordinates and a seed into repeatable noise with integer arithmetic alone. Hash
 * is the one source of variation: Value keeps its low byte, Smooth blends four Values, Fractal
 * mixes three Smooths, and Cells places feature points straight from hashes. Tiling comes from
 * wrapping coordinates before they are hashed, because Hash and Value do not wrap by themselves.
 */
#include "Noise.h"

#include <climits>

namespace AssetGen {

// C++ % keeps the sign of v, so n is added back: Wrap(-1, 16) is (-1 + 16) % 16 = 15.
static int Wrap(int v, int n) { return ((v % n) + n) % n; }

uint32_t Noise::Hash(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

int Noise::Value(int x, int y, uint32_t seed) { return static_cast<int>(Hash(x, y, seed) & 255u); }

int Noise::Smooth(int x, int y, int cell, uint32_t seed)
{
    const int n = 16 / cell;
    const int cx = Wrap(x, 16) / cell, cy = Wrap(y, 16) / cell;
    const int fx = Wrap(x, 16) % cell, fy = Wrap(y, 16) % cell;
    // Corner indices wrap at n, so the last cell blends back into the first and the tile joins
    // itself.
    auto corner = [&](int i, int j) { return Value(Wrap(cx + i, n), Wrap(cy + j, n), seed); };
    // Smoothstep weights on an integer grid (scaled by cell^3 to stay exact).
    auto weight = [cell](int f) { return f * f * (3 * cell - 2 * f); };
    const int c3 = cell * cell * cell;
    // With cell 8, fx = 4 weighs 4 * 4 * (24 - 8) = 256, half of c3 = 512.
    const int wx = weight(fx), wy = weight(fy);
    const int top = corner(0, 0) * (c3 - wx) + corner(1, 0) * wx;
    const int bottom = corner(0, 1) * (c3 - wx) + corner(1, 1) * wx;
    // At cell 16 the product can reach 255 * 4096 * 4096, beyond a 32-bit int, hence long long.
    return static_cast<int>((static_cast<long long>(top) * (c3 - wy) + static_cast<long long>(bottom) * wy) / (static_cast<long long>(c3) * c3));
}

int Noise::Fractal(int x, int y, uint32_t seed)
{
    return (Smooth(x, y, 8, seed) * 4 + Smooth(x, y, 4, seed + 1) * 2 + Smooth(x, y, 2, seed + 2)) / 7;
}

Noise::Cell Noise::Cells(int x, int y, int grid, uint32_t seed)
{
    const int span = 64 / grid; // cell size in quarter pixels
    // Quarter-pixel units; the + 2 samples the middle of the pixel.
    const int px = Wrap(x, 16) * 4 + 2, py = Wrap(y, 16) * 4 + 2;
    // grid must be at least 2 for a meaningful edge: with a single point, second stays INT_MAX.
    int best = INT_MAX, second = INT_MAX, bestId = 0;
    for (int j = 0; j < grid; ++j) {
        for (int i = 0; i < grid; ++i) {
            const uint32_t h = Hash(i, j, seed);
            const int fx = i * span + static_cast<int>(h % static_cast<uint32_t>(span));
            const int fy = j * span + static_cast<int>((h >> 8) % static_cast<uint32_t>(span));
            // Nearest image of the point on the 64 x 64 torus.
            int dx = px - fx, dy = py - fy;
            dx = dx > 32 ? dx - 64 : (dx < -32 ? dx + 64 : dx);
            dy = dy > 32 ? dy - 64 : (dy < -32 ? dy + 64 : dy);
            const int d = dx * dx + dy * dy;
            if (d < best) {
                second = best;
                best = d;
                bestId = j * grid + i;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {bestId, second - best};
}

} // namespace AssetGen
