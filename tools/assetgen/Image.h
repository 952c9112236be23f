#pragma once
// RGBA8 picture with the few drawing operations the painters need.
// Nothing here keeps shared mutable state: callable from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Scales the colour channels by percent (100 keeps them), clamped; alpha is kept.
Rgba Shade(Rgba c, int percent);
// Mixes b over a by t out of 255, alpha included.
Rgba Mix(Rgba a, Rgba b, int t);

class Image {
public:
    Image() = default;
    // A fully transparent picture of w x h pixels.
    Image(int w, int h);

    int Width() const { return width; }
    int Height() const { return height; }
    // Pixel (x, y), y counted from the top; out-of-range reads give transparent black.
    Rgba Get(int x, int y) const;
    // Sets pixel (x, y); out-of-range writes are ignored.
    void Set(int x, int y, Rgba c);
    // Draws c over pixel (x, y) with source-over alpha blending.
    void Blend(int x, int y, Rgba c);
    // Copies src with its top-left corner at (x, y), replacing pixels.
    void Paste(const Image& src, int x, int y);
    // Draws src over this picture with its top-left corner at (x, y).
    void Over(const Image& src, int x, int y);
    // True when at least one pixel has alpha above 0 inside the rectangle.
    bool AnyOpaque(int x, int y, int w, int h) const;
    // Writes the picture as a PNG file (parent folders must exist); false and a message on stderr on failure.
    bool SavePng(const std::string& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

} // namespace AssetGen
