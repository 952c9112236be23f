/*
 * Stores pixels row by row from the top and does all colour arithmetic in integers. Get and Set do
 * the bounds checks, and the drawing methods go through them, so pictures may hang over any edge
 * and are simply clipped.
 */
#include "Image.h"

#include <algorithm>
#include <cstdio>

#include <stb_image_write.h>

namespace AssetGen {

static uint8_t Clamp255(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

Rgba Shade(Rgba c, int percent)
{
    // Multiplying before dividing keeps precision: 44 at 80 percent is 3520 / 100 = 35.
    return {Clamp255(c.r * percent / 100), Clamp255(c.g * percent / 100), Clamp255(c.b * percent / 100), c.a};
}

Rgba Mix(Rgba a, Rgba b, int t)
{
    // t = 0 gives a and t = 255 gives b exactly.
    auto lerp = [t](int x, int y) { return Clamp255(x + (y - x) * t / 255); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Image::Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

Rgba Image::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    return pixels[static_cast<size_t>(y) * width + x];
}

void Image::Set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    pixels[static_cast<size_t>(y) * width + x] = c;
}

void Image::Blend(int x, int y, Rgba c)
{
    // Off-picture pixels also read as alpha 0 and end here, where Set drops them.
    if (c.a == 255 || Get(x, y).a == 0) {
        if (c.a > 0)
            Set(x, y, c);
        return;
    }
    const Rgba d = Get(x, y);
    // Integer source-over keeps the output identical on every machine.
    const int outA = c.a + d.a * (255 - c.a) / 255;
    // White at alpha 128 over opaque black gives outA = 255 and channels of 128.
    auto channel = [&](int s, int t) { return Clamp255((s * c.a + t * d.a * (255 - c.a) / 255) / std::max(outA, 1)); };
    Set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), Clamp255(outA)});
}

void Image::Paste(const Image& src, int x, int y)
{
    // Transparent source pixels are copied too and erase what was below, unlike in Over.
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i)
            Set(x + i, y + j, src.Get(i, j));
}

void Image::Over(const Image& src, int x, int y)
{
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i)
            Blend(x + i, y + j, src.Get(i, j));
}

bool Image::AnyOpaque(int x, int y, int w, int h) const
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (Get(i, j).a > 0)
                return true;
    return false;
}

bool Image::SavePng(const std::string& path) const
{
    // The stride of width * 4 bytes relies on Rgba being four packed bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace AssetGen
