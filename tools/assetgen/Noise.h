#pragma once
// Integer noise for 16 x 16 tiles: the same bytes on every machine, seamless across tile edges.
// Nothing here keeps shared mutable state: callable from any thread.
#include <cstdint>

namespace AssetGen {

class Noise {
public:
    // A well-mixed 32-bit hash of a lattice point and a seed.
    static uint32_t Hash(int x, int y, uint32_t seed);
    // Hash reduced to 0..255.
    static int Value(int x, int y, uint32_t seed);
    // Smooth value noise 0..255 with lattice spacing cell (a divisor of 16), wrapping every 16 pixels.
    static int Smooth(int x, int y, int cell, uint32_t seed);
    // Sum of Smooth at spacings 8, 4 and 2 (weights 4, 2, 1), 0..255, wrapping every 16 pixels.
    static int Fractal(int x, int y, uint32_t seed);

    struct Cell {
        int id;   // index of the nearest feature point
        int edge; // squared-distance gap to the second nearest point (small at borders), in quarter pixels
    };
    // Cellular noise over a grid x grid lattice of jittered points covering one wrapping 16 x 16 tile.
    static Cell Cells(int x, int y, int grid, uint32_t seed);
};

} // namespace AssetGen
